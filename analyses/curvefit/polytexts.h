#pragma once
// The texts of the polynomial fit window: the fitted equation and the
// "Statistics" markup.

#include <QChar>
#include <QString>

#include "polyfit.h"

namespace vemra {

// The labels' numbers of a fit of n pairs: chi^2, AICc = chi^2 + 2k +
// 2k(k + 1)/(n - k - 1) and AIC = chi^2 + 2k (k = order + 1; "NA" unless
// n - k - 1 > 0), R^2, and F with p the upper tail of F(order, n - order - 1)
// by incbeta ("NA" unless n - order - 1 > 0); all through myfloat (5, 2).
struct Tpolylabels {
  QString chi2, aicc, aic, r2, F, p;
};
Tpolylabels polynomiallabels(const Tpolyfit& fit, std::int32_t n, std::int32_t order, QChar sep);

// a0 with the terms a_j x^j (j = 1..order) put in front, highest power first;
// each term followed by " + " when a_(j-1) >= 0 and " " when it is negative.
QString polynomialequation(const TarrayD& a, std::int32_t order, QChar sep);

// The "Statistics" markup; boot (may be null) adds the reflected intervals
// (2 a_j - hi_j, 2 a_j - lo_j).
QString polynomialstatistics(const Tpolyfit& fit, const Tpolylabels& labels, std::int32_t order,
                             const QString& equation, const Tcurveboot* boot, QChar sep);

}  // namespace vemra
