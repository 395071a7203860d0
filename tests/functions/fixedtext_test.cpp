// The fast fixed-point text must be byte for byte the stream's own.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <limits>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "functions/FixedText.h"

namespace {

std::string ByStream(std::ostringstream& ref, long double v, int w, int p) {
  ref.str("");
  ref << std::setw(w) << std::setprecision(p) << v << '|' << 1.25L;
  return ref.str();
}

std::string ByPutFixed(std::ostringstream& out, long double v, int w, int p) {
  out.str("");
  PutFixed(out, v, w, p);
  out << '|' << 1.25L;
  return out.str();
}

void Compare(long double v, int w, int p, std::ios_base::fmtflags adjust = std::ios_base::right,
             char fill = ' ') {
  std::ostringstream ref, fast;
  for (auto* s : {&ref, &fast}) {
    *s << std::fixed;
    s->setf(adjust, std::ios_base::adjustfield);
    s->fill(fill);
  }
  ASSERT_EQ(ByStream(ref, v, w, p), ByPutFixed(fast, v, w, p))
      << std::setprecision(21) << std::scientific << v << " w " << w << " p " << p;
}

TEST(FixedText, EdgeValuesMatchTheStream) {
  const long double lmax = std::numeric_limits<long double>::max();
  const long double values[] = {0.0L, -0.0L, 0.5L, 1.5L, 2.5L, -2.5L, 0.125L, 0.0625L,
                                1e-5L, -1e-9L, 4.9999999999999e-6L, 5e-6L, 0.000005L,
                                6378137.0L, 4194423.97L, -1162702.4999999L, 9.999995L,
                                99999.999995L, 1e18L, 1.8446744073709551615e19L, 1e25L, lmax,
                                std::numeric_limits<long double>::denorm_min(),
                                std::numeric_limits<long double>::min(), 1e-4940L,
                                std::numeric_limits<long double>::infinity(),
                                -std::numeric_limits<long double>::infinity(),
                                std::numeric_limits<long double>::quiet_NaN()};
  for (long double v : values)
    for (int p : {0, 1, 3, 4, 5, 6, 11, 15, 19, 20, 25})
      for (int w : {0, 1, 8, 14, 21, 40, 200}) Compare(v, w, p);
}

TEST(FixedText, FillAndAdjustmentFollowTheStream) {
  for (auto adjust : {std::ios_base::left, std::ios_base::right, std::ios_base::internal})
    for (long double v : {-3.25L, 7.0L, -0.0001L}) {
      Compare(v, 12, 2, adjust, '*');
      Compare(v, 3, 2, adjust, '0');
    }
}

TEST(FixedText, OtherNotationsGoThroughTheStream) {
  for (auto field : {std::ios_base::scientific, std::ios_base::fmtflags{},
                     std::ios_base::fixed | std::ios_base::scientific}) {
    std::ostringstream ref, fast;
    ref.setf(field, std::ios_base::floatfield);
    fast.setf(field, std::ios_base::floatfield);
    EXPECT_EQ(ByStream(ref, 12.5L, 24, 15), ByPutFixed(fast, 12.5L, 24, 15));
  }
  std::ostringstream ref, fast;
  ref << std::fixed << std::showpos;
  fast << std::fixed << std::showpos;
  EXPECT_EQ(ByStream(ref, 12.5L, 10, 2), ByPutFixed(fast, 12.5L, 10, 2));
}

// Random values of the magnitudes the coordinate files hold, and random bit
// patterns, at every precision the writers use; ties of the rounding are
// forced by values with few mantissa bits.
TEST(FixedText, RandomValuesMatchTheStream) {
  std::mt19937_64 rng(20260101);
  std::uniform_real_distribution<double> mag(-12.0, 12.0);
  for (int k = 0; k < 60000; ++k) {
    long double v;
    switch (k % 3) {
      case 0:
        v = std::pow(10.0L, static_cast<long double>(mag(rng))) * ((rng() & 1) ? 1 : -1);
        break;
      case 1: {
        unsigned char raw[sizeof(long double)] = {};
        const std::uint64_t m = rng() | (1ULL << 63);
        std::memcpy(raw, &m, 8);
        const unsigned se = static_cast<unsigned>(16383 - 70 + rng() % 140) | ((rng() & 1) << 15);
        raw[8] = static_cast<unsigned char>(se & 0xff);
        raw[9] = static_cast<unsigned char>(se >> 8);
        std::memcpy(&v, raw, sizeof raw);
        break;
      }
      default:
        v = std::ldexp(static_cast<long double>(rng() % 100000), -static_cast<int>(rng() % 20));
        if (rng() & 1) v = -v;
    }
    Compare(v, static_cast<int>(rng() % 24), static_cast<int>(rng() % 20));
  }
}

// The digits alone, against the C library's own fixed conversion (the one the
// stream's inserter calls), over two million values: random bit patterns at
// the magnitudes of coordinates, sigmas and epochs, exact ties at the last
// printed decimal (odd multiples of 2^-(p+1)), and values one unit of the last
// place either side of a tie below a carry (59.95, 86399.95, 9.9995, ...).
TEST(FixedText, DigitsMatchTheCLibraryOverMillions) {
  std::mt19937_64 rng(16);
  char got[80], want[96];
  auto check = [&](long double v, int p) {
    const int n = FixedDigits(v, p, got);
    // Only digits beyond 2^64 are left to the stream.
    if (n < 0 && std::fabs(v) * std::pow(10.0L, p) >= 0x1p64L) return;
    ASSERT_GT(n, 0) << std::scientific << std::setprecision(21) << v << " p " << p;
    std::snprintf(want, sizeof want, "%.*Lf", p, v);
    ASSERT_EQ(std::string(got, static_cast<std::size_t>(n)), std::string(want))
        << std::scientific << std::setprecision(21) << v << " p " << p;
  };
  // Every third value also as a field of a composed line, padded in place: of
  // any width up to beyond the longest usual one (32), or of one next to the
  // length of its text, where a field just fits or just overflows.
  std::ostringstream line;
  line << std::fixed;
  FieldLine f(line);
  std::string wantLine;
  auto field = [&](long double v, int p) {
    const int n = std::snprintf(nullptr, 0, "%.*Lf", p, v);
    const int w = rng() % 2 ? static_cast<int>(rng() % 36) : n - 1 + static_cast<int>(rng() % 3);
    f.Fixed(v, w, p);
    std::snprintf(want, sizeof want, "%*.*Lf", w, p, v);
    wantLine += want;
    if (wantLine.size() > 4096) {
      f.Flush();
      ASSERT_EQ(line.str(), wantLine);
      line.str("");
      wantLine.clear();
    }
  };
  const long double carries[] = {60, 86400, 10, 1, 100000, 4194424, 1e15L};
  for (int k = 0; k < 2000000; ++k) {
    const int p = static_cast<int>(rng() % 20);
    long double v;
    switch (k % 4) {
      case 0: {  // any mantissa, 2^-40 to 2^50
        unsigned char raw[sizeof(long double)] = {};
        const std::uint64_t m = rng() | (1ULL << 63);
        std::memcpy(raw, &m, 8);
        const unsigned se = static_cast<unsigned>(16383 - 40 + rng() % 90) | ((rng() & 1) << 15);
        raw[8] = static_cast<unsigned char>(se & 0xff);
        raw[9] = static_cast<unsigned char>(se >> 8);
        std::memcpy(&v, raw, sizeof raw);
        break;
      }
      case 1:  // a tie: an odd multiple of 2^-(p+1), up to about 2^40
        v = std::ldexp(static_cast<long double>((rng() >> (24 - p)) | 1), -(p + 1));
        break;
      case 2: {  // one unit of the last place beside a tie below a carry
        const long double tie = carries[rng() % 7] - 0.5L * std::pow(10.0L, -p);
        v = std::nextafter(tie, (rng() & 1) ? 1e30L : -1e30L);
        if (rng() & 1) v = tie;
        break;
      }
      default:  // decimal values as the files hold them
        v = static_cast<long double>(static_cast<std::int64_t>(rng() % 100000000000000ULL)) /
            std::pow(10.0L, static_cast<int>(rng() % 16));
    }
    if (k % 4 != 0 && (rng() & 1)) v = -v;
    check(v, p);
    if (k % 3 == 0) field(v, p);
    if (HasFatalFailure()) return;  // the first fault only
  }
  f.Flush();
  EXPECT_EQ(line.str(), wantLine);
}

TEST(FixedText, IntegersMatchTheStream) {
  std::mt19937_64 rng(7);
  const long edge[] = {0, -1, 7, -42, 99999, 1000000, std::numeric_limits<long>::max(),
                       std::numeric_limits<long>::min()};
  for (int k = 0; k < 4000; ++k) {
    const long v = k < 8 ? edge[k] : static_cast<long>(rng()) >> (rng() % 63);
    const int w = static_cast<int>(rng() % 24);
    const auto adjust = k % 3 == 0 ? std::ios_base::left
                                   : (k % 3 == 1 ? std::ios_base::right : std::ios_base::internal);
    std::ostringstream ref, fast;
    for (auto* s : {&ref, &fast}) {
      s->setf(adjust, std::ios_base::adjustfield);
      s->fill(k % 5 == 0 ? '*' : ' ');
      if (k % 7 == 0) *s << std::hex;
    }
    ref << std::setw(w) << v << '|' << 12;
    PutInt(fast, v, w);
    fast << '|' << 12;
    ASSERT_EQ(ref.str(), fast.str()) << v << " w " << w;
  }
}

// Integer fields of a composed line, edge values and every digit count.
TEST(FixedText, FieldLineIntegersMatchTheStream) {
  std::mt19937_64 rng(11);
  std::ostringstream ref, got;
  ref << std::fixed;
  got << std::fixed;
  FieldLine f(got);
  for (int k = 0; k < 20000; ++k) {
    const long edge[] = {0, -1, 9, 10, -10, 99, 100, std::numeric_limits<long>::max(),
                         std::numeric_limits<long>::min()};
    const long v = k < 9 ? edge[k] : static_cast<long>(rng()) >> (rng() % 64);
    const int w = static_cast<int>(rng() % 24);
    ref << std::setw(w) << v << ' ';
    f.Int(v, w);
    f.Char(' ');
  }
  f.Flush();
  EXPECT_EQ(ref.str(), got.str());
}

// A composed line is what the inserters write field by field, in every stream
// state, and leaves the stream's precision as they do.
TEST(FixedText, FieldLineWritesAsTheInserters) {
  using F = std::ios_base;
  const F::fmtflags states[] = {F::fixed | F::right, F::fixed, F::fixed | F::left,
                                F::scientific, F::fmtflags{}, F::fixed | F::scientific,
                                F::fixed | F::showpos | F::right};
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  for (F::fmtflags st : states)
    for (char fill : {' ', '*'}) {
      std::ostringstream ref, got;
      for (auto* s : {&ref, &got}) {
        s->flags(st | F::dec | F::skipws);
        s->fill(fill);
        s->precision(9);
      }
      ref << std::setw(6) << 42L << std::setw(9) << std::string("GRAZ") << ' ' << std::setw(20)
          << std::setprecision(5) << 4194423.834L << std::setw(14) << std::setprecision(3)
          << nan << std::setw(3) << "VX" << std::setw(8) << -7L << '\n';
      FieldLine f(got);
      f.Int(42, 6);
      f.Text(std::string("GRAZ"), 9);
      f.Char(' ');
      f.Fixed(4194423.834L, 20, 5);
      f.Fixed(nan, 14, 3);
      f.Text("VX", 3);
      f.Int(-7, 8);
      f.End();
      f.Flush();
      ASSERT_EQ(ref.str(), got.str()) << std::hex << st << " fill " << fill;
      EXPECT_EQ(ref.precision(), got.precision());
      ref << 0.5L;
      got << 0.5L;
      EXPECT_EQ(ref.str(), got.str());
    }
}

TEST(FixedText, DigitsWithoutField) {
  char buf[64];
  ASSERT_EQ(FixedDigits(-0.00001L, 3, buf), 6);
  EXPECT_EQ(std::string(buf, 6), "-0.000");
  ASSERT_EQ(FixedDigits(2014.9383556L, 3, buf), 8);
  EXPECT_EQ(std::string(buf, 8), "2014.938");
  EXPECT_EQ(FixedDigits(std::numeric_limits<long double>::quiet_NaN(), 3, buf), -1);
}

}  // namespace
