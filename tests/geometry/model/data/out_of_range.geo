I
 1             1.5                        2                           -3                          Circle
 2             1E999                       0                          Point
