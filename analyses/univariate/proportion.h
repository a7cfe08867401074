#pragma once
// The test of one proportion against a hypothetical one, with its exact and
// normal 95 % intervals: the computation of the single proportion window,
// which reads the values typed into its edits, and of the one-sample tests'
// binomial tab, which counts the column's non-zero values.

#include <QChar>
#include <QString>

#include <cstdint>

namespace vemra {

struct Tproportiontest {
  double phat = 0;   // the observed proportion
  std::int32_t n = 0;
  double p0 = 0.5;   // the hypothetical proportion
  double z = 0, p = 1;                              // the normal test of phat = p0
  double normallower = 0, normalupper = 0;          // phat -+ 1.96 sqrt(phat (1 - phat)/n), not clipped
  double exactlower = 0, exactupper = 1;            // Clopper-Pearson of x out of n
};

// z = (phat - p0)/sqrt(p0 (1 - p0)/n) with its two-tailed normal p
// (erfcomp(|z|/sqrt 2)), the normal interval of phat and the exact interval
// (clopperpearson) of the count x (0 <= x <= n). 0 < p0 < 1, n >= 1.
Tproportiontest proportiontest(double phat, std::int32_t x, std::int32_t n, double p0);

// The result text of a proportion test, every label line in bold ending at
// the tab stop `tab`: the observed proportion (its label `observedlabel`),
// N, the exact and normal intervals (labelled `intervallabel` followed by
// " (exact):" and " (normal):") at precision 4, the hypothetical proportion,
// Z and p at precision 5 (digits 2, the given decimal separator).
QString proportionreport(const Tproportiontest& r, const char* observedlabel, const char* intervallabel, int tab,
                         QChar decimalseparator);

// What the single proportion window shows after "Compute": the result text,
// or one message when an edit is invalid, and the persona's note on success.
struct Tsingleproportion {
  QString text;
  bool hasnote = false;
  QString note;
};

// Reads the observed proportion, the hypothetical proportion (numbers with
// either decimal mark) and the sample size N (a whole number) as typed, in that
// order, refuses the first invalid or out-of-range one (observed outside
// 0..1, hypothetical not strictly between 0 and 1, N below 2), and tests
// x = phat N rounded half to even out of N against the hypothetical
// proportion.
Tsingleproportion singleproportion(const QString& observed, const QString& size, const QString& hypothetical,
                                   QChar decimalseparator);

}  // namespace vemra
