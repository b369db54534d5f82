IN    1    0
OUT   7    0
B0    1    2
D     1    3
B1    3    2
D     3    4
B2    4    2
M     2    7   +1.00000000E+00
D     7    5
A1    5    2
D     5    6
A2    6    2

* Drawing  ( 2, 1)
*  3  2 [0001L:I               R:MB0             U:                D:D               ]
*  3  3 [0003L:                R:MB1             U:                D:D               ]
*  3  4 [0004L:                R:MB2             U:                D:                ]
*  4  2 [0002L:                R:A               U:                D:                ]
*  4  3 [    L:                R:                U:A               D:                ]
*  4  4 [    L:                R:                U:A               D:                ]
*  5  2 [0007L:                R:O               U:                D:D               ]
*  5  3 [0005L:MA1             R:                U:                D:D               ]
*  5  4 [0006L:MA2             R:                U:                D:                ]
