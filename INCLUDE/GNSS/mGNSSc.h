// Signal constants of four satellite navigation systems: carrier frequencies
// (Hz), wavelengths (m), wide-lane and narrow-lane wavelengths and the factors
// of the ionosphere-free, wide-lane and narrow-lane combinations of each
// system's dual-frequency pair F1, F2.  GLONASS adds per-slot tables for its
// frequency-division channels.
#pragma once

#include "matrix/matrix.h"

// The rules of the derived values, for a dual-frequency pair f1, f2 (Hz).
namespace gnssrule {
constexpr long double Wavelength(long double c, long double f) { return c / f; }
constexpr long double WideLane(long double c, long double f1, long double f2) { return c / (f1 - f2); }
constexpr long double NarrowLane(long double c, long double f1, long double f2) { return c / (f1 + f2); }
constexpr long double Ion(long double fa, long double f1, long double f2)
{
  return fa * fa / (f1 * f1 - f2 * f2);
}
constexpr long double Wl(long double fa, long double f1, long double f2) { return fa / (f1 - f2); }
constexpr long double Nl(long double fa, long double f1, long double f2) { return fa / (f1 + f2); }
constexpr long double Ratio(long double f1, long double f2) { return f1 / f2; }
constexpr long double Alpha(long double f1, long double f2) { return (f1 / f2) * (f1 / f2); }
}  // namespace gnssrule

namespace GPSc {
inline constexpr long double c = 299792458;
inline constexpr long double freq0 = 10.23e6;
inline constexpr long double freq1 = 1575.42e6;
inline constexpr long double freq2 = 1227.60e6;
inline constexpr long double freq5 = 1176.45e6;

inline constexpr long double lamb0 = gnssrule::Wavelength(c, freq0);
inline constexpr long double lamb1 = gnssrule::Wavelength(c, freq1);
inline constexpr long double lamb2 = gnssrule::Wavelength(c, freq2);
inline constexpr long double lamb5 = gnssrule::Wavelength(c, freq5);
inline constexpr long double lamWL = gnssrule::WideLane(c, freq1, freq2);
inline constexpr long double lamNL = gnssrule::NarrowLane(c, freq1, freq2);
inline constexpr long double LCion1 = gnssrule::Ion(freq1, freq1, freq2);
inline constexpr long double LCion2 = gnssrule::Ion(freq2, freq1, freq2);
inline constexpr long double LCwl1 = gnssrule::Wl(freq1, freq1, freq2);
inline constexpr long double LCwl2 = gnssrule::Wl(freq2, freq1, freq2);
inline constexpr long double LCnl1 = gnssrule::Nl(freq1, freq1, freq2);
inline constexpr long double LCnl2 = gnssrule::Nl(freq2, freq1, freq2);
inline constexpr long double alpha = gnssrule::Alpha(freq1, freq2);
inline constexpr long double f1_f2 = gnssrule::Ratio(freq1, freq2);
}  // namespace GPSc

namespace GLONASSc {
inline constexpr long double c = 299792458;
inline constexpr long double freq0 = 178e6;
inline constexpr long double freq10 = 1602e6;
inline constexpr long double freq20 = 1246e6;
inline constexpr long double freq3 = 1202.025e6;
// Channel spacings of the two bands.
inline constexpr long double dfreq10 = 562500;
inline constexpr long double dfreq20 = 437500;

inline constexpr long double lamb10 = gnssrule::Wavelength(c, freq10);
inline constexpr long double lamb20 = gnssrule::Wavelength(c, freq20);
inline constexpr long double lamb3 = gnssrule::Wavelength(c, freq3);

// One row per satellite slot 0 to 31; column 0 the first band, column 1 the
// second.  All zero until SetFrequency fills a row.
extern matrix<long double> freq;    // 32 x 2 carrier frequencies
extern matrix<long double> lamb;    // 32 x 2 wavelengths
extern matrix<long double> lambWL;  // 32 x 1 wide-lane wavelength
extern matrix<long double> lambNL;  // 32 x 1 narrow-lane wavelength
extern matrix<long double> alphaG;  // 32 x 2 (GPS L1 frequency / band frequency)^2

inline constexpr long double LCion1 = gnssrule::Ion(freq10, freq10, freq20);
inline constexpr long double LCion2 = gnssrule::Ion(freq20, freq10, freq20);
inline constexpr long double LCwl1 = gnssrule::Wl(freq10, freq10, freq20);
inline constexpr long double LCwl2 = gnssrule::Wl(freq20, freq10, freq20);
inline constexpr long double LCnl1 = gnssrule::Nl(freq10, freq10, freq20);
inline constexpr long double LCnl2 = gnssrule::Nl(freq20, freq10, freq20);
inline constexpr long double alpha = gnssrule::Alpha(freq10, freq20);
inline constexpr long double f1_f2 = gnssrule::Ratio(freq10, freq20);

// Fills row `prn` of the five tables for frequency channel `k`; a row outside
// the tables ends the run in the matrix index fault before anything is written.
void SetFrequency(long double k, short prn);
}  // namespace GLONASSc

namespace GALILEOc {
inline constexpr long double c = 299792458;
inline constexpr long double freq0 = 10.23e6;
inline constexpr long double freq1 = 1575.42e6;
inline constexpr long double freq2 = 1207.14e6;
inline constexpr long double freq5 = 1176.45e6;
inline constexpr long double freq8 = 1191.795e6;

inline constexpr long double lamb0 = gnssrule::Wavelength(c, freq0);
inline constexpr long double lamb1 = gnssrule::Wavelength(c, freq1);
inline constexpr long double lamb2 = gnssrule::Wavelength(c, freq2);
inline constexpr long double lamb5 = gnssrule::Wavelength(c, freq5);
inline constexpr long double lamb8 = gnssrule::Wavelength(c, freq8);
inline constexpr long double lamWL = gnssrule::WideLane(c, freq1, freq2);
inline constexpr long double lamNL = gnssrule::NarrowLane(c, freq1, freq2);
inline constexpr long double LCion1 = gnssrule::Ion(freq1, freq1, freq2);
inline constexpr long double LCion2 = gnssrule::Ion(freq2, freq1, freq2);
inline constexpr long double LCwl1 = gnssrule::Wl(freq1, freq1, freq2);
inline constexpr long double LCwl2 = gnssrule::Wl(freq2, freq1, freq2);
inline constexpr long double LCnl1 = gnssrule::Nl(freq1, freq1, freq2);
inline constexpr long double LCnl2 = gnssrule::Nl(freq2, freq1, freq2);
inline constexpr long double f1_f2 = gnssrule::Ratio(freq1, freq2);
inline constexpr long double alpha = gnssrule::Alpha(freq1, freq2);
}  // namespace GALILEOc

// The BeiDou pair is B1 (freq2) and B3 (freq6).
namespace BDSc {
inline constexpr long double c = 299792458;
inline constexpr long double freq1 = 1575.42e6;
inline constexpr long double freq2 = 1561.098e6;
inline constexpr long double freq5 = 1176.45e6;
inline constexpr long double freq6 = 1268.52e6;
inline constexpr long double freq7 = 1207.14e6;
inline constexpr long double freq8 = 1191.795e6;

inline constexpr long double lamb1 = gnssrule::Wavelength(c, freq1);
inline constexpr long double lamb2 = gnssrule::Wavelength(c, freq2);
inline constexpr long double lamb5 = gnssrule::Wavelength(c, freq5);
inline constexpr long double lamb6 = gnssrule::Wavelength(c, freq6);
inline constexpr long double lamb7 = gnssrule::Wavelength(c, freq7);
inline constexpr long double lamb8 = gnssrule::Wavelength(c, freq8);
inline constexpr long double lamWL = gnssrule::WideLane(c, freq2, freq6);
inline constexpr long double lamNL = gnssrule::NarrowLane(c, freq2, freq6);
inline constexpr long double LCion1 = gnssrule::Ion(freq2, freq2, freq6);
inline constexpr long double LCion2 = gnssrule::Ion(freq6, freq2, freq6);
inline constexpr long double LCwl1 = gnssrule::Wl(freq2, freq2, freq6);
inline constexpr long double LCwl2 = gnssrule::Wl(freq6, freq2, freq6);
inline constexpr long double LCnl1 = gnssrule::Nl(freq2, freq2, freq6);
inline constexpr long double LCnl2 = gnssrule::Nl(freq6, freq2, freq6);
inline constexpr long double f1_f2 = gnssrule::Ratio(freq2, freq6);
inline constexpr long double alpha = gnssrule::Alpha(freq2, freq6);
// The GPS L1 frequency over each band of the pair, squared.
inline constexpr long double alphaG1 = gnssrule::Alpha(1575.42e6L, freq2);
inline constexpr long double alphaG2 = gnssrule::Alpha(1575.42e6L, freq6);
}  // namespace BDSc
