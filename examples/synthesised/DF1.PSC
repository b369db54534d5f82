IN    1    0
OUT  11    0
B0    1    6
D     1    2
B1    2    6
D     2    3
B2    3    6
D     3    4
B3    4    6
D     4    5
B4    5    6
M     6   11   +1.00000000E+00
D    11    7
A1    7    6
D     7    8
A2    8    6
D     8    9
A3    9    6
D     9   10
A4   10    6

* Drawing  ( 1, 1)
*  2  2 [0001L:I               R:MB0             U:                D:D               ]
*  2  3 [0002L:                R:MB1             U:                D:D               ]
*  2  4 [0003L:                R:MB2             U:                D:D               ]
*  2  5 [0004L:                R:MB3             U:                D:D               ]
*  2  6 [0005L:                R:MB4             U:                D:                ]
*  3  2 [0006L:                R:A               U:                D:                ]
*  3  3 [    L:                R:                U:A               D:                ]
*  3  4 [    L:                R:                U:A               D:                ]
*  3  5 [    L:                R:                U:A               D:                ]
*  3  6 [    L:                R:                U:A               D:                ]
*  4  2 [0011L:                R:O               U:                D:D               ]
*  4  3 [0007L:MA1             R:                U:                D:D               ]
*  4  4 [0008L:MA2             R:                U:                D:D               ]
*  4  5 [0009L:MA3             R:                U:                D:D               ]
*  4  6 [0010L:MA4             R:                U:                D:                ]
