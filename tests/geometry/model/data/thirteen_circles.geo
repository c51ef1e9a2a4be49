I
 1             1                           0                           0                          Circle
 2             1                           0                           0                          Circle
 3             1                           0                           0                          Circle
 4             1                           0                           0                          Circle
 5             1                           0                           0                          Circle
 6             1                           0                           0                          Circle
 7             1                           0                           0                          Circle
 8             1                           0                           0                          Circle
 9             1                           0                           0                          Circle
 10            1                           0                           0                          Circle
 11            1                           0                           0                          Circle
 12            1                           0                           0                          Circle
 13            1                           0                           0                          Circle
