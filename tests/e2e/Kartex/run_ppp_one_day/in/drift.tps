# A frame that drifts fast against ITRF2014 (millimetres an hour), so that
# the records of one day at different times of day are transformed apart.
#FROM     TO           EPH     TX     TY     TZ     D       RX      RY      RZ     dTX     dTY     dTZ   dD      dRX     dRY     dRZ
ITRF2014  DRIFT     2024.0    0.0    0.0    0.0  0.00    0.000   0.000   0.000  9000.0 -7000.0  5000.0  0.00   40.000 -25.000  30.000
