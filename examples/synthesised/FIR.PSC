IN    1    0
OUT   6    0
D     1    2
B0    1    6
D     2    3
B1    2    6
D     3    4
B2    3    6
D     4    5
B3    4    6
B4    5    6

* Drawing  ( 1, 1)
*  2  2 [0001L:I               R:D               U:                D:MB0             ]
*  2  3 [    L:                R:A               U:                D:                ]
*  3  2 [0002L:                R:D               U:                D:MB1             ]
*  3  3 [    L:                R:A               U:                D:                ]
*  4  2 [0003L:                R:D               U:                D:MB2             ]
*  4  3 [    L:                R:A               U:                D:                ]
*  5  2 [0004L:                R:D               U:                D:MB3             ]
*  5  3 [    L:                R:A               U:                D:                ]
*  6  2 [0005L:                R:                U:                D:MB4             ]
*  6  3 [    L:                R:A               U:                D:                ]
*  7  3 [0006L:                R:O               U:                D:                ]
