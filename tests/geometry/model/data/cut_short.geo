I
 1             1.5                        2                           -3                          Circle
 2             0                           0                           1                           1                          Line
 3             2.6            