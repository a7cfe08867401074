#pragma once
// The tests of the one-sample tests window, one per tab: each takes the
// column's non-missing values x[1..N] (N >= 2) and the text typed into the
// tab's edit (a number with either decimal mark), and returns the test's
// numbers, or the tab's refusal when the typed text is not a valid number
// (or the data do not allow the test).

#include <QString>

#include <cstdint>

#include <numerics/arrays.h>

#include "proportion.h"

namespace vemra {

// The Wilcoxon tab's exact test runs up to this many non-zero differences.
inline constexpr std::int32_t onesampleexactmaxn = 12;

struct Tonesamplettest {
  QString refusal;  // empty when the test ran
  double given = 0;
  double mean = 0, lower = 0, upper = 0;  // the sample mean and its 95 % interval
  // |mean - given| and its 95 % interval (the half width of the mean's).
  double difference = 0, differencelower = 0, differenceupper = 0;
  double t = 0, df = 0, p = 1;
};

struct Tonesamplewilcoxon {
  QString refusal;  // empty when the test ran
  double given = 0, median = 0;
  std::int32_t n = 0;  // the values that differ from the given median
  double w = 0, z = 0, p = 1;
  bool exact = false;  // whether the exact test ran (n <= onesampleexactmaxn)
  double exactp = 1;
};

struct Tsinglecase {
  QString refusal;  // empty when the test ran
  double given = 0, mean = 0;
  double z = 0, pz = 1;
  double t = 0, df = 0, pt = 1;
};

// Student's t test of the mean against the typed mean, with the 95 %
// intervals of the mean and of the absolute difference (as R's
// t.test(x, mu = m0)). Refuses an invalid mean and data without variance.
Tonesamplettest onesamplettest(const TarrayD& x, const QString& typed);
// Wilcoxon's signed-rank test of the typed median: the values equal to it
// within rounding (rangewithinrounding) are dropped, W is the larger
// signed-rank sum, with its tie-corrected normal approximation and, up to
// onesampleexactmaxn differences, the exact p over the sign patterns (as R's
// wilcox.test(x, mu = m0, correct = FALSE)).
Tonesamplewilcoxon onesamplewilcoxon(const TarrayD& x, const QString& typed);
// A single case x0 against the sample: Z = (x0 - mean)/s with its normal p,
// and t = (x0 - mean)/(s sqrt((N + 1)/N)) with N - 1 degrees of freedom
// (Sokal and Rohlf, the prediction of one new observation). Refuses an
// invalid case and data without variance.
Tsinglecase singlecasetest(const TarrayD& x, const QString& typed);
// The share of non-zero values as a binomial proportion against the typed
// proportion (strictly between 0 and 1): proportiontest with k = the number
// of non-zero values.
Tsingleproportion onesamplebinomial(const TarrayD& x, const QString& typed);

}  // namespace vemra
