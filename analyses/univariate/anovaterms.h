#pragma once
// The terms of an analysis-of-variance table: sums of squares, degrees of
// freedom, mean squares and the F test of a term against an error term.

#include <cstdint>

namespace vemra {

// One term of an analysis-of-variance table. f, p and fcrit are NaN where the
// term has no test.
struct Tanovaterm {
  double ss = 0, ms = 0;
  std::int32_t df = 0;
  double f = 0, p = 0, fcrit = 0;
  // The power of the data's unit in each field (numerics/dataunit.h).
  template <class F>
  static constexpr void unitfields(F&& field) {
    using T = Tanovaterm;
    field(&T::ss, 2), field(&T::ms, 2), field(&T::df, 0), field(&T::f, 0), field(&T::p, 0), field(&T::fcrit, 0);
  }
};

// MS = SS / df (NaN for df = 0), after an SS within rounding of 0 relative
// to the total SS of the table (withoutresidue) is set to 0: a term that
// vanishes in exact arithmetic (an interaction of additive data, a term
// without degrees of freedom) reads 0 rather than a residue such as 1E-29.
// F = MS / the error term's MS with p = incbeta(df2/2, df1/2, df2/(df2 +
// df1 F)) and, when asked, fcrit = finv(df1, df2, 0.05). The test is left
// out (NaN) when a df is 0 or F is not finite.
void setanovams(Tanovaterm& t, double total);
void testanovaterm(Tanovaterm& t, const Tanovaterm& error, bool critical);

}  // namespace vemra
