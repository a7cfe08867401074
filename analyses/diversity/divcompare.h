#pragma once
// The diversity permutation test: eleven indices of two samples and, for each,
// the probability of an equal or larger difference between the two columns of
// random tables that keep every taxon's and every sample's total.

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>

namespace vemra {

inline constexpr std::int32_t divcomparereplicates = 9999;
inline constexpr int divcompareindices = 11;

// The indices of one sample in the order of the table's rows: S, N, D, H,
// e^H/S, 1 - D, Menhinick, Margalef, J, Fisher's alpha, Berger-Parker.
struct Tdivcompareindices {
  double value[divcompareindices] = {};
  bool defined[divcompareindices] = {true, true, true, true, true, true, true, true, true, true, true};
};

struct Tdivcompare {
  // The samples whose indices were formed: 2, or the first with N = 0 (its S
  // and N only; nothing is tested then).
  int samples = 0;
  Tdivcompareindices observed[2];
  std::int32_t fault = 0;  // of the random tables; no p then
  bool tested = false;
  // p per row (row 1, "Individuals", holds 1 when N_1 = N_2 else 0);
  // undefined rows have no p.
  double p[divcompareindices] = {};
  bool pdefined[divcompareindices] = {};
};

// The observed indices of sample column c of table[1..m][1..2], each cell
// taken as its count (divcount: missing, zero and negative cells as 0):
// S the cells above 0, N the sum of the truncated cells, p = cell / N;
// D = sum p^2, or sum n(n-1) / N(N-1) when unbiased; H = -sum p ln p, plus
// (S-1)/2N when unbiased; Margalef (S-1)/ln N for N > 1; J = H / ln S for
// S > 1; Fisher's alpha by bisection; Berger-Parker n_max / N.
Tdivcompareindices divcompareobserved(const TarrayDD& table, std::int32_t m, std::int32_t c, bool unbiased);

// The test of the two samples of table[1..m][1..2] with `replicates` random
// tables (Patefield's algorithm on the taxa with a truncated count of at least
// one, drawn from the runtime's generator in order): p = (count of
// |x'_1 - x'_2| >= |x_1 - x_2| + 1) / (replicates + 1). Tables are drawn in
// blocks of 1000 on the calling thread, which calls progress(percent) before
// each later block; their indices are formed on all cores unless parallel is
// false. A fault of the random tables leaves every p undefined.
Tdivcompare divcompare(const TarrayDD& table, std::int32_t m, bool unbiased,
                       std::int32_t replicates = divcomparereplicates,
                       const std::function<void(int)>& progress = {}, bool parallel = true);

}  // namespace vemra
