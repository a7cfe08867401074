#pragma once
// The F and t tests from entered parameters: the F test for equal variances
// and the t tests for equal means (pooled variance and Welch's unequal
// variances) on a mean, a variance and a size typed for each of two samples.

#include <QString>

namespace vemra {

// The six inputs as typed: means and variances as numbers with either
// decimal mark, sizes as whole numbers.
struct Tfandtinput {
  QString mean1, var1, n1, mean2, var2, n2;
};

struct Tfandt {
  QString refusal;  // the message of the first invalid input; empty when the tests ran
  double f = 0, pf = 1, df1 = 0, df2 = 0;  // the larger variance over the smaller
  double t = 0, p = 1, df = 0;             // pooled variance, df = n1 + n2 - 2
  double welcht = 0, welchp = 1, welchdf = 0;  // unequal variances, Welch-Satterthwaite df
};

// The tests, or the refusal of the first invalid input (read in the order
// mean 1, variance 1, N 1, mean 2, variance 2, N 2; then a variance zero or
// negative; then a size below 2). F is the larger variance over the smaller
// with its two-tailed p (ftest); t (ttestpooled) and the unequal variance t
// (ttestwelch) are sample 1 minus sample 2, as SciPy's ttest_ind_from_stats.
Tfandt fandttests(const Tfandtinput& in);

}  // namespace vemra
