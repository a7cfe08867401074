#pragma once
// The rank side of the repeated-measures tests on n subjects (rows) under k
// treatments (columns): Friedman's test for equal medians with its exact p
// from tables for small designs, and Wilcoxon signed-rank tests between every
// pair of treatments with Bonferroni and sequential Bonferroni verdicts.

#include <cstdint>
#include <functional>
#include <span>

#include <numerics/arrays.h>
#include <numerics/pairwise.h>

namespace vemra {

struct Tfriedman {
  std::int32_t n = 0, k = 0;
  double chi2 = 0, chi2t = 0, chi2c = 0;  // plain, tie and continuity corrected
  double p = 1;                           // asymptotic, from chi2c
  bool hasexact = false;                  // a table exists for k and n
  double exactp = 1;
};

// Friedman's test of x[1..n][1..k]: ranks within each subject (heapsort2,
// rankties, tied values sharing their mean rank; T the sum of the subjects'
// tie sums), R_j the rank sums, S = sum (R_j - n(k + 1)/2)^2;
// chi2 = 12 S / (n k (k + 1)); chi2t = chi2 / (1 - T/(n k (k^2 - 1)));
// chi2c = 12 n (k - 1)(S - 1) / (n^2 k (k^2 - 1) + 24) / (1 - T/(n k (k^2 - 1))),
// at least 0; p = gammq((k - 1)/2, chi2c/2) (Zar, Biostatistical Analysis,
// 12.7). When every subject's values are all tied the correction divides by
// 0: the three statistics are then 0 and both p are 1. The exact p is
// friedmanexactp of chi2t.
Tfriedman friedman(const TarrayDD& x, std::int32_t n, std::int32_t k);

// A row of an exact table: P(statistic >= x) = p.
struct Tfriedmanrow {
  double x, p;
};
// The exact table of k treatments and n subjects in increasing x (3
// treatments with 2 to 9 subjects, 4 with 2 to 7), empty for other designs.
std::span<const Tfriedmanrow> friedmantable(std::int32_t k, std::int32_t n);

// The exact p of Friedman's statistic for 3 treatments and 2 to 9 subjects or
// 4 treatments and 2 to 7 subjects, from tables of (x, P(statistic >= x)) in
// increasing x: the last row's p at or beyond its x, otherwise linear
// interpolation between the rows about chi2t. False for other designs.
bool friedmanexactp(std::int32_t k, std::int32_t n, double chi2t, double& p);

// The Wilcoxon signed-rank test of treatments a and b over the subjects
// where their values differ beyond rounding (rangewithinrounding; N' of
// them): W, the larger rank sum; p two-tailed by the normal approximation
// without continuity correction, or, for N' < 20, exactly: the share of the
// 2^N' sign patterns whose larger rank sum reaches W (the observed pattern
// counts once, so one difference gives 1 and five of one sign 0.0625). No
// difference: p = 1, W = 0.
void pairwilcoxon(const TarrayDD& x, std::int32_t n, std::int32_t a, std::int32_t b, double& p, double& w);

// Every pair of treatments by pairwilcoxon (statistic W), Bonferroni over the
// k(k - 1)/2 pairs and the sequential Bonferroni verdicts; pairdone(done) is
// told after each pair.
Tpairwise pairwilcoxons(const TarrayDD& x, std::int32_t n, std::int32_t k,
                        const std::function<void(std::int32_t done)>& pairdone = {});

}  // namespace vemra
