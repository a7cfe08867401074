#pragma once
// The lines of the analysis-of-variance tables in the result texts of the
// ANOVA windows: sums of squares and mean squares at 6 significant digits, F,
// p and critical F at 4, degrees of freedom as integers, at the tab stops 100
// (sum of squares), 200 (df), 250 (mean square), 350 (F), 450 (p) and 550
// (critical F). A statistic that does not exist (a test with zero degrees of
// freedom) reads "N/A".

#include <QString>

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

// The column heads, bold: "Sum of sqrs", "df", "Mean square", F, "p (same)"
// and, with critical, "Critical F"; ends with "<br>".
QString anovaheader(bool critical);
// "<b>label:</b>" then SS, df and MS (label in markup form).
QString anovaterm(const QString& label, const Tanovaterm& t);
// The test columns F and p, and with critical also critical F.
QString anovatest(const Tanovaterm& t, bool critical);
// "<b>label:</b>" with a total SS and its df (no line break).
QString anovatotal(const QString& label, double ss, std::int32_t df);

}  // namespace vemra
