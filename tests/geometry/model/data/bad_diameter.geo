I
 1             1.5                        2                           -3                          Circle
 2             1.5x                        0                           0                          Circle
