// The products of one pair of identical points in the adjustment of condition equations with
// unknowns, with A = -df/dl (NC x NO), Q the diagonal cofactors of the pair's observations,
// B = -df/dx (NC x NU) and f the misclosures:
//
//   Qe    = A Q A^T           cofactors of the pair's conditions
//   Pe    = Qe^-1             their weights
//   N    += B^T Pe B          normal matrix, summed over the pairs
//   t    += B^T Pe f          right-hand side
//   vTPv += f^T Pe f          weighted sum of squares
//
// for NC = 3 conditions, NO = 6 observations and NU = 7 unknowns a pair, or with velocities
// 6, 12 and 14.
//
// Contract: every element of Qe, Pe, N, t and vTPv is bit for bit that of the general matrix
// products ((A Q) A^T, (B^T Pe) B, (B^T Pe) f, (f^T Pe) f, each element summed from +0 over k
// increasing) and of the general inverse (inv). The kernels leave out only terms that are
// exact zeros, which cannot change a sum that starts at +0 and, in the inversion, only
// operations on elements known to be exact zeros; where a fast path's condition does not hold
// the pair takes the next one. The test
// VelmorAdjustment.EveryNumberIsThatOfTheGeneralMatrixProducts holds the whole adjustment,
// number for number, to one in the library's general products and inverse.
//
// The paths, each with what it buys on generated networks of 100,000 points (the whole run,
// that one path switched off; with velocities / positions only):
//   - shaped cofactors: Qe over the places where A has its terms (PlacesOfA below), with
//     loops of fixed length, where all of them are nonzero (the later iterations) or where
//     all parameters are zero (the first iteration); otherwise over the nonzero terms of
//     each row of A, found pair by pair. 21 % / 6 %.
//   - batched normal sums: for a B whose terms are all nonzero (every point off the axes'
//     planes), B^T Pe, t and vTPv over the terms of B's columns (BlockOfB below), the
//     translations' -1 as the subtraction it is, and N summed for up to 32 pairs at a time,
//     each element of N loaded and stored once for them; otherwise over the nonzero terms of
//     each column of B, found pair by pair. 35 % / 30 %.
//   - Pe by GaussJordanEveryStep: inv's elimination in straight code where it exchanges no
//     rows and every step changes every row it may (the dense Qe of the later iterations).
//     6.5 % / under 2 %.
//   - Pe by GaussJordanNoExchange: inv's elimination where it exchanges no rows, less the
//     operations on the inverse's known zeros (the first iteration's Qe, and what
//     GaussJordanEveryStep does not take), in plain loops. 7.5 % / under 2 %.
//   - Pe by inv's own elimination (invns::GaussJordan) on the pair's arrays otherwise.
#pragma once

namespace pairkernels {

constexpr long kMaxObs = 12, kMaxUnk = 14;

// Where the setters of the adjustment put the terms of A and B (every other element is an
// exact zero), as the condition equations give them:
//
// A, a row i < 3 of the positions:        a row 3 + i of the velocities:
//   pA:  -(1 + D) at i, rotations else      pA:  -dD at i, rotation rates else
//   pB:  1 at i                             vA:  -1 at i
//   vA:  the terms of pA times dtA          vB:  1 at i
//   vB:  dtB at i
// (columns: pA 0..2, pB 3..5, vA 6..8, vB 9..11; without velocities only pA and pB.)
//
// B, a block of three rows and the seven columns of one kind of unknowns (rows 0..2 and
// columns 0..6 for the positions, rows 3..5 and columns 7..13 the same again for the rates):
//   translation c < 3: -1 at row c; rotation 3 + c: the two rows other than c (pA's
//   coordinates over RotScale); scale 6: all three rows (over ScScale).
namespace places {

// What an element of A is made of.
enum class Term {
  None,          // never set
  Fixed,         // 1, -1 or dtB: no parameter in it
  OnePlusScale,  // -(1 + D), alone or times dtA: nonzero while the parameters are zero
  Parameter,     // a rotation, a rotation rate or the scale rate, alone or times dtA: zero
                 // while the parameters are
};

constexpr Term TermOfA(long nc, long i, long k)
{
  const bool vel = nc == 6;
  const long axis = i % 3;
  if (i < 3) {
    const long c = vel && k >= 6 && k < 9 ? k - 6 : k;  // vA's terms are pA's times dtA
    if (c < 3) return c == axis ? Term::OnePlusScale : Term::Parameter;
    if (k == 3 + axis || (vel && k == 9 + axis)) return Term::Fixed;
    return Term::None;
  }
  if (k < 3) return Term::Parameter;
  if (k == 6 + axis || k == 9 + axis) return Term::Fixed;
  return Term::None;
}

// Whether row r of B's block has a term in the block's column c.
constexpr bool BlockOfBHasTerm(long r, long c)
{
  if (c < 3) return r == c;      // translation
  if (c < 6) return r != c - 3;  // rotation
  return true;                   // scale
}

}  // namespace places

// The places of A that a shaped kernel takes: all the places of the setters, or those of
// them that stay nonzero while every parameter is zero.
enum class AShape { All, ZeroParameters };

// The columns k, increasing, of each row of A in a shape.
template <long NC>
struct PlacesOfA {
  static constexpr long kNO = 2 * NC;
  long n[NC] = {};
  long k[NC][kNO] = {};
  constexpr explicit PlacesOfA(AShape shape)
  {
    for (long i = 0; i < NC; ++i)
      for (long c = 0; c < kNO; ++c) {
        const places::Term t = places::TermOfA(NC, i, c);
        if (t == places::Term::None) continue;
        if (shape == AShape::ZeroParameters && t == places::Term::Parameter) continue;
        k[i][n[i]++] = c;
      }
  }
};

// The terms of B's block, listed column by column and within a column by increasing row:
// the form in which the batched sums take a pair's B.
struct BlockOfB {
  long count[7] = {};   // terms of column c
  long first[7] = {};   // place of column c's first term in the list
  long row[7][3] = {};  // their rows
  long terms = 0;       // length of the list
  constexpr BlockOfB()
  {
    for (long c = 0; c < 7; ++c) {
      first[c] = terms;
      for (long r = 0; r < 3; ++r)
        if (places::BlockOfBHasTerm(r, c)) row[c][count[c]++] = r;
      terms += count[c];
    }
  }
};
inline constexpr BlockOfB kBlockOfB;
// The term of each translation column, -1, which the batched sums take as known.
constexpr long double kTranslationTermOfB = -1;

// The list of BlockOfB from the first block of b (row-major, nu columns); true where every
// term is nonzero and those of the translations are kTranslationTermOfB, so that the pair can
// take the batched sums.
bool ListBlockOfB(const long double* b, long nu, long double* list);

// Pe = (A Q A^T)^-1 for a row-major A (NC x NO) and the diagonal q of Q, pe row-major NC x NC,
// as inv(Qe) gives it: invns::IsSingular is cleared, or set where a pivot is too small (with
// inv's warning for the last one), and pe is then of no use.
template <long NC, long NO>
void ConditionWeights(const long double* a, const long double* q, long double* pe);

// The sums of one iteration, element by element as the matrices N, t and vTPv hold them.
struct NormalSums {
  long double N[kMaxUnk][kMaxUnk] = {};
  long double t[kMaxUnk] = {};
  long double vTPv = 0;
};

// N, t and vTPv of one iteration, summed pair by pair in the order the pairs are given. The
// batch of pairs whose terms of N are pending is state of the adjustment (about 43 kB with
// velocities): one object serves all its iterations.
template <long NC, long NU>
class PairSums {
 public:
  // Sums at 0, nothing pending.
  void Start();
  // A pair whose B is the list of ListBlockOfB (in both blocks with velocities): its terms of
  // N wait in the batch. pe and fv are read in the call, bv until Finish (or a general pair).
  void AddListedB(const long double* bv, const long double* pe, const long double* fv);
  // A pair of any B (row-major NC x NU), after the pending ones.
  void AddAnyB(const long double* b, const long double* pe, const long double* fv);
  // The sums of all pairs given since Start.
  const NormalSums& Finish();

 private:
  static constexpr long kPending = 32;
  void AddPending();
  template <long R>
  [[gnu::always_inline]] void AddColumnTerms(long i, long j, long c, long r0);

  NormalSums sums_;
  long double btpe_[kPending][NU][NC];
  const long double* bv_[kPending];
  long n_ = 0;
};

}  // namespace pairkernels
