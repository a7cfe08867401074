#pragma once
// The Mantel-Haenszel test for a common effect over a stack of 2 x 2 tables
// (two columns, rows 2t - 1 and 2t forming table t) and the pooled odds ratio.

#include <QString>

#include <numerics/records.h>

namespace vemra {

// NaN marks a value that is undefined for the tables ("N/A").
struct Tmantelcochran {
  double chi2 = 0, p = 0;              // NaN when V = 0
  double oddsratio = 0;                // R / S: 0 when R = 0, NaN when S = 0
  double lower = 0, upper = 0;         // NaN when R = 0 or S = 0
  QString refusal;                     // why there is no test; empty after success
};

// Per table (a b / c d, n = a + b + c + d; tables with n < 2 add nothing):
// D = sum (a - (a+b)(a+c)/n), V = sum (a+b)(a+c)(b+d)(c+d)/(n^3 - n^2),
// chi2 = max(|D| - 0.5, 0)^2 / V (the continuity correction clamped at 0),
// p = gammq(0.5, chi2/2). R = sum ad/n, S = sum bc/n, OR = R/S, and the
// variance of ln OR of Robins, Breslow and Greenland (Biometrics 42, 1986):
// sum P r/(2R^2) + sum (P s + Q r)/(2RS) + sum Q s/(2S^2) with P = (a+d)/n,
// Q = (b+c)/n, r = ad/n, s = bc/n; limits exp(ln OR -+ 1.96 sqrt var).
// The refusal for a selection that is not two columns with an even number of
// rows ("Two columns, and even number of rows required") or holds a missing
// cell ("Missing values not supported") or a negative count.
Tmantelcochran mantelcochran(const Tmyarray& arr);

}  // namespace vemra
