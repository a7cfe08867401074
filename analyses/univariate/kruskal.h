#pragma once
// The rank tests of the several-sample tests: the Kruskal-Wallis test of k
// samples with its tie correction, Dunn's pairwise z tests on the mean ranks
// and pairwise Mann-Whitney tests, each pairwise family with its Bonferroni
// and sequential Bonferroni corrections.

#include <QString>

#include <cstdint>

#include <numerics/pairwise.h>

#include "oneway.h"

namespace vemra {

struct Tkruskal {
  std::int32_t k = 0;       // samples, as in the grids
  std::int32_t tested = 0;  // samples with values: those the tests compare
  std::int32_t N = 0;       // values over all samples
  double h = 0, hc = 0, p = 1;
  Tpairwise dunn;           // statistic: Dunn's z
  Tpairwise mannwhitney;    // statistic: the smaller U
};

// The values of all samples pooled and ranked, ties by their mean rank, T the
// tie sum sum (t^3 - t); rbar_i = R_i/n_i the mean rank of sample i.
// Kruskal-Wallis (1952): H = 12/(N(N + 1)) sum n_i (rbar_i - (N + 1)/2)^2,
// which is 12/(N(N + 1)) sum R_i^2/n_i - 3(N + 1) without its rounding,
// Hc = H/(1 - T/(N^3 - N)), p = gammq((k - 1)/2, Hc/2), or 1 when Hc < 0.
// Dunn (1964): z = |rbar_i - rbar_j| / sqrt((N(N + 1)/12 - T/(12(N - 1)))
// (1/n_i + 1/n_j)), p = erfcomp(z/sqrt 2). Mann-Whitney by mannwhit of
// numerics/twosample.h. The Bonferroni p is min(1, p k(k - 1)/2).
// A sample without values is left out: its pairs are not computed and k
// counts the others (tested). All values equal (within rounding, as rankties
// ties them): H = Hc = 0 and p = 1, every Dunn z 0 with p 1. Fewer than two
// samples with values leave H, Hc and p NaN (no test).
Tkruskal kruskal(const Tsamplevalues& samples);

}  // namespace vemra
