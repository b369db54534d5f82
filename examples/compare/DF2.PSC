IN    1    0
OUT   8    0
M     1    2   +1.00000000E+00
M     2    3   +1.00000000E+00
B0    3    8
D     3    4
A1    4    2
B1    4    8
D     4    5
A2    5    2
B2    5    8
D     5    6
A3    6    2
B3    6    8
D     6    7
A4    7    2
B4    7    8

* Drawing  ( 1, 1)
*  2  2 [0001L:I               R:A               U:                D:                ]
*  3  2 [0002L:                R:A               U:                D:                ]
*  3  3 [    L:                R:                U:A               D:                ]
*  3  4 [    L:                R:                U:A               D:                ]
*  3  5 [    L:                R:                U:A               D:                ]
*  3  6 [    L:                R:                U:A               D:                ]
*  4  2 [0003L:                R:MB0             U:                D:D               ]
*  4  3 [0004L:MA1             R:MB1             U:                D:D               ]
*  4  4 [0005L:MA2             R:MB2             U:                D:D               ]
*  4  5 [0006L:MA3             R:MB3             U:                D:D               ]
*  4  6 [0007L:MA4             R:MB4             U:                D:                ]
*  5  2 [0008L:                R:O               U:                D:                ]
*  5  3 [    L:                R:                U:A               D:                ]
*  5  4 [    L:                R:                U:A               D:                ]
*  5  5 [    L:                R:                U:A               D:                ]
*  5  6 [    L:                R:                U:A               D:                ]
