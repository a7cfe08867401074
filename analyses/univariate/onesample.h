#pragma once
// The tests of the one-sample tests window, one per tab: each takes the
// column's non-missing values x[1..N] (N >= 2), the text typed into the tab's
// edit (a number with either decimal mark) and the decimal separator of the
// result, and returns the tab's result text, or the tab's message when the
// typed text is not a valid number.

#include <QChar>
#include <QString>

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

// The Wilcoxon tab's exact test runs up to this many non-zero differences.
inline constexpr std::int32_t onesampleexactmaxn = 12;

// Student's t test of the mean against the typed mean, with the 95 %
// intervals of the mean and of the absolute difference (as R's
// t.test(x, mu = m0)).
QString onesamplettest(const TarrayD& x, const QString& typed, QChar decimalseparator);
// Wilcoxon's signed-rank test of the typed median: the values equal to it are
// dropped, W is the larger signed-rank sum, with its tie-corrected normal
// approximation and, up to onesampleexactmaxn differences, the exact p over
// the sign patterns (as R's wilcox.test(x, mu = m0, correct = FALSE)).
QString onesamplewilcoxon(const TarrayD& x, const QString& typed, QChar decimalseparator);
// A single case x0 against the sample: Z = (x0 - mean)/s with its normal p,
// and t = (x0 - mean)/(s sqrt((N + 1)/N)) with N - 1 degrees of freedom
// (Sokal and Rohlf, the prediction of one new observation).
QString singlecasetest(const TarrayD& x, const QString& typed, QChar decimalseparator);
// The share of non-zero values as a binomial proportion against the typed
// proportion (strictly between 0 and 1): proportiontest with k = the number
// of non-zero values.
QString onesamplebinomial(const TarrayD& x, const QString& typed, QChar decimalseparator);

}  // namespace vemra
