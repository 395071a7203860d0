# Exact rational values of the derived GNSS constants and of GLONASS channel
# rows, printed as "name value" with 30 significant digits.
from decimal import Decimal, getcontext
from fractions import Fraction as F

getcontext().prec = 40
c = F(299792458)


def out(name, value):
    print(name, format(Decimal(value.numerator) / Decimal(value.denominator), '.30e'))


def pair(ns, f1, f2, wide_narrow=True):
    if wide_narrow:
        out(ns + 'lamWL', c / (f1 - f2))
        out(ns + 'lamNL', c / (f1 + f2))
    out(ns + 'LCion1', f1 * f1 / (f1 * f1 - f2 * f2))
    out(ns + 'LCion2', f2 * f2 / (f1 * f1 - f2 * f2))
    out(ns + 'LCwl1', f1 / (f1 - f2))
    out(ns + 'LCwl2', f2 / (f1 - f2))
    out(ns + 'LCnl1', f1 / (f1 + f2))
    out(ns + 'LCnl2', f2 / (f1 + f2))
    out(ns + 'alpha', (f1 / f2) ** 2)
    out(ns + 'f1_f2', f1 / f2)


systems = {
    'GPSc': {'0': '10.23e6', '1': '1575.42e6', '2': '1227.60e6', '5': '1176.45e6'},
    'GLONASSc': {'10': '1602e6', '20': '1246e6', '3': '1202.025e6'},
    'GALILEOc': {'0': '10.23e6', '1': '1575.42e6', '2': '1207.14e6', '5': '1176.45e6',
                 '8': '1191.795e6'},
    'BDSc': {'1': '1575.42e6', '2': '1561.098e6', '5': '1176.45e6', '6': '1268.52e6',
             '7': '1207.14e6', '8': '1191.795e6'},
}
pairs = {'GPSc': ('1', '2'), 'GLONASSc': ('10', '20'), 'GALILEOc': ('1', '2'), 'BDSc': ('2', '6')}
gpsL1 = F('1575.42e6')

for ns, freqs in systems.items():
    f = {k: F(v) for k, v in freqs.items()}
    for k, v in f.items():
        out(ns + '::lamb' + k, c / v)
    a, b = pairs[ns]
    pair(ns + '::', f[a], f[b], ns != 'GLONASSc')
    if ns == 'BDSc':
        out('BDSc::alphaG1', (gpsL1 / f['2']) ** 2)
        out('BDSc::alphaG2', (gpsL1 / f['6']) ** 2)

for k in range(-7, 7):
    f1 = k * F(562500) + F(1602e6)
    f2 = k * F(437500) + F(1246e6)
    l1, l2 = c / f1, c / f2
    row = 'ch%d:' % k
    out(row + 'freq0', f1)
    out(row + 'freq1', f2)
    out(row + 'lamb0', l1)
    out(row + 'lamb1', l2)
    out(row + 'lambWL', l1 * l2 / (l2 - l1))
    out(row + 'lambNL', l1 * l2 / (l2 + l1))
    out(row + 'alphaG0', (gpsL1 / f1) ** 2)
    out(row + 'alphaG1', (gpsL1 / f2) ** 2)
