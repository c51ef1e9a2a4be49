M
 4             25.4                        50.8                       -76.2                       Circle
 3             2.6                         .3                         Point
