# the rates written with decimal commas
ITRF2014  ETRF2014  1989.0    0.0    0.0    0.0  0.00    0.000   0.000   0.000   0.0  0.0   0.0  0.00    0,085   0,531  -0,770
