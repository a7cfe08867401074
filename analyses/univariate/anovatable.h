#pragma once
// The lines of the analysis-of-variance tables in the result texts of the
// ANOVA windows: sums of squares and mean squares at 6 significant digits, F,
// p and critical F at 4, degrees of freedom as integers, at the tab stops 100
// (sum of squares), 200 (df), 250 (mean square), 350 (F), 450 (p) and 550
// (critical F). A statistic that does not exist (a test with zero degrees of
// freedom) reads "N/A".

#include <QString>

#include <cstdint>

#include "anovaterms.h"

namespace vemra {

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
