# 14-parameter sets: translations TX TY TZ [mm], scale difference D [ppb],
# rotations RX RY RZ [mas] at the reference epoch EPH [year], then their
# rates per year in the same order and units.  A set also serves the
# opposite direction, with all fourteen values negated.
#
#FROM     TO           EPH     TX     TY     TZ     D       RX      RY      RZ    dTX  dTY   dTZ   dD      dRX     dRY     dRZ
ITRF2014  ETRF2014  1989.0    0.0    0.0    0.0  0.00    0.000   0.000   0.000   0.0  0.0   0.0  0.00    0,085   0,531  -0,770
ITRF2014  ETRF2014  1989.0    0.0    0.0    0.0  0.00    0.000   0.000   0.000   0.0  0.0   0.0  0.00    0.085   0.531  -0,770
ITRF2014  ETRF2014  1989.0    0.0    0.0    0.0  0.00    0.000   0.000   0.000   0.0  0.0   0.0  0.00    0.085   0.531  -0.770
ITRF2014  ETRF2000  2010.0   54.7   52.2  -74.1  2.12    1.701  10.290 -16.632   0.1  0.1  -1.9  0.11    0.081   0.490  -0.792
ITRF2008  ETRF2000  2000.0   52.1   49.3  -58.5  1.34    0.891   5.390  -8.712   0.1  0.1  -1.8  0.08    0.081   0.490  -0.792
