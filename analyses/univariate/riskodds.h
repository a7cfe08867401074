#pragma once
// Risk difference, risk ratio and odds ratio of one 2 x 2 table of counts
// (rows: two groups, first column the event, second its absence), each with
// its Wald 95 % interval, z statistic and two-tailed normal p value.

#include <QString>

#include <numerics/records.h>

namespace vemra {

// Every value is NaN where its formula is undefined for the table (a zero or
// negative cell under a logarithm or a square root); the text shows "N/A".
struct Triskodds {
  double rd = 0, rdlower = 0, rdupper = 0;       // risk difference p1 - p2
  double zpooled = 0, ppooled = 0;               // with the pooled proportion
  double zunpooled = 0, punpooled = 0;           // with the unpooled standard error
  double rr = 0, rrlower = 0, rrupper = 0, zrr = 0, prr = 0;  // risk ratio
  double odds = 0, orlower = 0, orupper = 0, zor = 0, por = 0;  // odds ratio
};

struct Triskoddstable {
  double a11 = 0, a12 = 0, a21 = 0, a22 = 0;
  QString refusal;  // why the selection is no table; empty when it is one
};

// The table of the selection, or the refusal, checked in this order: "Exactly
// 2 rows and 2 columns required", "Missing values not allowed for risk/odds
// analysis", a negative count, "All-zero rows not allowed" (a row total <=
// 0), "All-zero columns not allowed" (a column total of 0).
Triskoddstable riskoddstable(const Tmyarray& arr);

// p1 = a11/N1, p2 = a21/N2. RD = p1 - p2 with s = sqrt(p1(1-p1)/N1 +
// p2(1-p2)/N2), interval RD -+ 1.96 s, z unpooled = RD/s, z pooled = RD /
// sqrt(P(1-P)(1/N1 + 1/N2)) with P = (a11 + a21)/N. RR = p1/p2 with log
// standard error sqrt(1/a11 - 1/N1 + 1/a21 - 1/N2); OR = a11 a22 / (a21 a12)
// with log standard error sqrt(sum 1/a_ij); ratio intervals R exp(-+1.96 e),
// z = ln R / e. Every p = erfcomp(|z|/sqrt 2). (Rothman & Greenland, Modern
// Epidemiology, ch. 14: the Wald intervals.)
Triskodds riskodds(double a11, double a12, double a21, double a22);

}  // namespace vemra
