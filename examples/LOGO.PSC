IN    1    0
OUT   3    0
B0    1    2
M     2    3   +1.00000000E+00
D     2    4
A1    4    2

* Drawing  ( 5, 4)
*  6  6 [0001L:I               R:MB0             U:                D:                ]
*  7  5 [0003L:                R:O               U:                D:                ]
*  7  6 [0002L:                R:                U:A               D:D               ]
*  7  7 [0004L:                R:MA1             U:                D:                ]
*  8  6 [    L:A               R:                U:                D:                ]
*  8  7 [    L:                R:                U:A               D:                ]
