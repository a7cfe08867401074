#pragma once
// Survival analysis: Kaplan-Meier curves of groups of right-censored times
// and the comparison of the first two groups by the log-rank, Wilcoxon and
// Tarone-Ware tests. Each group is a pair of columns: the times and the
// censoring codes (1 an observed event, 0 a censored time).

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

// One group: its observations sorted by time (codes carried along) and the
// steps of its curve.
struct Tsurvivalgroup {
  QString name;                 // the name of the time column
  std::int32_t n = 0;           // observations with both time and code present
  TarrayD times, codes;         // [1..n], ascending times
  double maxt = 0;              // the largest time (0 without observations)
  std::int32_t nt = 1;          // steps: distinct event times + 1
  TarrayD t, S;                 // [1..nt]; t[1] = 0, S[1] = 1
};

// A test of group 1 against group 2: chi-square with 1 degree of freedom,
// or, when its variance sum is 0, its refusal ("Log rank test failed",
// "Wilcoxon test failed", "Tarone-Ware test failed"), which the result text
// shows in the test's place.
struct Tsurvivaltest {
  QString refusal;  // empty when the test ran
  double chi2 = 0, p = 1;
};

struct Tsurvival {
  QString refusal;                     // why the selection was refused; empty when accepted
  QStringList warnings;                // none: a refusal is the only box
  std::vector<Tsurvivalgroup> groups;  // group m at element m - 1
  Tsurvivaltest logrank, wilcoxon, taroneware;  // with two groups or more
};

// The groups of the columns (times in column 2m - 1, codes in column 2m,
// lined up row by row: lineuprows with width 2) and their curves, or the
// refusal: "No data selected", "Even number of columns must be selected",
// "More than one value must be given" (a group spanning fewer than 2 rows),
// "Error in input data for group m" (a code other than 0 or 1, or a negative
// time: such an observation would stay at risk to the end).
// Kaplan-Meier: S(t_k) = S(t_{k-1}) (n_k - d_k) / n_k over the distinct event
// times t_k, n_k the observations with time >= t_k and d_k the events at t_k;
// censored times tied with an event time stay at risk there.
Tsurvival survival(const Tcolumns& columns);

// The tests of group 1 against group 2 over the pooled distinct event times
// u_F, with n = n_1 + n_2 at risk, d = d_1 + d_2 events, e = d n_2 / n and,
// when n >= 2, v = n_1 n_2 d (n - d) / (n^2 (n - 1)): U = sum w (d_2 - e),
// V = sum w^2 v with weights w = 1 (log rank), n (Wilcoxon, Gehan-Breslow)
// and sqrt(n) (Tarone-Ware); chi2 = U^2 / V, p = gammq(1/2, chi2 / 2).
void survivaltests(const Tsurvivalgroup& g1, const Tsurvivalgroup& g2, Tsurvival& result);

// The curve's level at time w: S_k for t_k <= w < t_{k+1}, S_nt from t_nt on.
double survivallevel(const Tsurvivalgroup& g, double w);

}  // namespace vemra
