IN    1    0
OUT   7    0
M     1    2   +1.00000000E+00
D     1    3
K1    3    4
M     3    5   +1.00000000E+00
M     2    4   +1.00000000E+00
K1    2    5
M     4    7   +1.00000000E+00
D     5    6
K2    6    7

* Drawing  ( 0, 1)
*  1  2 [    L:                R:A               U:                D:                ]
*  1  3 [    L:                R:                U:A               D:                ]
*  1  4 [    L:                R:                U:A               D:                ]
*  2  2 [    L:                R:A               U:                D:                ]
*  2  4 [    L:A               R:                U:                D:                ]
*  3  2 [    L:                R:A               U:                D:                ]
*  3  3 [0001L:I               R:A               U:                D:D               ]
*  3  4 [0003L:MK1             R:                U:                D:A               ]
*  3  5 [    L:                R:A               U:                D:                ]
*  4  2 [    L:                R:A               U:                D:                ]
*  4  3 [0002L:                R:A               U:                D:MK1             ]
*  4  4 [    L:                R:                U:                D:A               ]
*  4  5 [    L:                R:A               U:                D:                ]
*  5  2 [    L:                R:                U:                D:A               ]
*  5  3 [0004L:                R:A               U:                D:                ]
*  5  5 [0005L:                R:D               U:                D:                ]
*  6  3 [0007L:                R:O               U:                D:                ]
*  6  4 [    L:                R:                U:A               D:                ]
*  6  5 [0006L:                R:                U:MK2             D:                ]
