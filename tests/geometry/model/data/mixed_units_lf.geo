M
 4             25.4                        50.8                       -76.2                       Circle

I
 2             0                           0                           1                           1                          Line
 3             2.6                         .3                         Point
