#include "GNSS/mGNSSc.h"

namespace GLONASSc {

// Constructed in this order before main and released in the reverse order at exit.
matrix<long double> freq(32, 2, 0.0L);
matrix<long double> lamb(32, 2, 0.0L);
matrix<long double> lambWL(32, 1, 0.0L);
matrix<long double> lambNL(32, 1, 0.0L);
matrix<long double> alphaG(32, 2, 0.0L);

void SetFrequency(long double k, short prn)
{
  freq(prn, 0) = k * dfreq10 + freq10;
  freq(prn, 1) = k * dfreq20 + freq20;
  for (long j = 0; j < 2; ++j) lamb(prn, j) = gnssrule::Wavelength(c, freq(prn, j));
  lambWL(prn) = lamb(prn, 0) * lamb(prn, 1) / (lamb(prn, 1) - lamb(prn, 0));
  lambNL(prn) = lamb(prn, 0) * lamb(prn, 1) / (lamb(prn, 1) + lamb(prn, 0));
  for (long j = 0; j < 2; ++j) alphaG(prn, j) = gnssrule::Alpha(GPSc::freq1, freq(prn, j));
}

}  // namespace GLONASSc
