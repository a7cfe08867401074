#pragma once
// The F and t tests from entered parameters: the F test for equal variances
// and the t tests for equal means (pooled variance and Welch's unequal
// variances) on a mean, a variance and a size typed for each of two samples.

#include <QChar>
#include <QString>

namespace vemra {

// The six inputs as typed: means and variances as numbers with either
// decimal mark, sizes as whole numbers.
struct Tfandtinput {
  QString mean1, var1, n1, mean2, var2, n2;
};

// The result text, or the one message of the first invalid input (read in
// the order mean 1, variance 1, N 1, mean 2, variance 2, N 2; then a variance
// zero or negative; then a size below 2). F is the larger variance over the
// smaller with its two-tailed p (ftest); t (ttestpooled) and the unequal
// variance t (ttestwelch) are sample 1 minus sample 2, as SciPy's
// ttest_ind_from_stats.
QString fandttests(const Tfandtinput& in, QChar decimalseparator);

}  // namespace vemra
