IN    1    0
OUT   3    0
B0    1    2
M     2    3   +1.00000000E+00
D     2    4
A1    4    2

* Drawing  ( 2, 0)
*  3  2 [0001L:I               R:MB0             U:                D:                ]
*  4  1 [0003L:                R:O               U:                D:                ]
*  4  2 [0002L:                R:                U:A               D:D               ]
*  4  3 [0004L:                R:MA1             U:                D:                ]
*  5  2 [    L:A               R:                U:                D:                ]
*  5  3 [    L:                R:                U:A               D:                ]
