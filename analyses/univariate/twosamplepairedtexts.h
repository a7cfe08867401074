#pragma once
// The result text of the two-sample paired tests window.

#include <QChar>
#include <QString>

namespace vemra {

struct Tpairedtests;

// The header with the samples' names, size, means and medians, then the t
// test (or its refusal) with the permutation test and the Bayes factor's
// verdict, the sign test and the Wilcoxon test with the Vargha-Delaney A's
// size; numbers at precision 5 (the Bayes factor and A at 4), digits 2, the
// given decimal separator.
QString pairedtext(const Tpairedtests& r, QChar decimalseparator);

}  // namespace vemra
