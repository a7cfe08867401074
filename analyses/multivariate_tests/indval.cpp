#include "indval.h"

#include <vector>

#include <numerics/parallel.h>
#include <numerics/truncate.h>

#include "permutation.h"

namespace vemra {

namespace {

// One column's values over the groups: the column x[0..M - 1] (row r at
// x[r - 1]) grouped by labels[1..M], with the group sizes n[1..g]; A, B and
// IV receive g values each (group k at index k - 1).
struct Tindvalcolumn {
  std::int32_t M, g;
  const double* n;

  void values(const double* x, const std::int32_t* labels, double* sum, double* present, double* A, double* B,
              double* IV) const {
    std::fill_n(sum, g, 0.0);
    std::fill_n(present, g, 0.0);
    for (std::int32_t r = 1; r <= M; ++r) {
      sum[labels[r] - 1] += x[r - 1];
      if (x[r - 1] > 0) present[labels[r] - 1] += 1;
    }
    double s = 0;
    for (std::int32_t k = 0; k < g; ++k) s += sum[k] /= n[k + 1];
    for (std::int32_t k = 0; k < g; ++k) {
      A[k] = s == 0 ? 0.0 : sum[k] / s;
      B[k] = present[k] / n[k + 1];
      IV[k] = 100.0 * A[k] * B[k];
    }
  }
};

// Whether a permuted IndVal reaches the observed one. Values that differ
// only by rounding tie (the group means and their total are sums of
// different rows, so two splits with the same IndVal rarely give the same
// bits); ties count.
bool indvalreaches(double permuted, double observed) { return permuted >= observed - 1e-12 * observed; }

}  // namespace

Tindval indval(const Tmyarray& selection, std::int32_t permutations, const std::function<void(int percent)>& progress) {
  const std::int32_t M = selection.numrows, N = selection.numcolumns, g = selection.numgroups1;
  Tindval r;
  r.g = g;
  r.N = N;
  r.A = TarrayDD(g + 1, N + 1);
  r.B = TarrayDD(g + 1, N + 1);
  r.IV = TarrayDD(g + 1, N + 1);
  r.p = TarrayDD(g + 1, N + 1);
  const TarrayI sizes = groupsizes(selection);
  std::vector<double> n(sizes.begin(), sizes.end());
  const Tindvalcolumn column{M, g, n.data()};
  // The data column by column, each contiguous.
  std::vector<double> x(static_cast<std::size_t>(M) * N);
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= N; ++j) x[(j - 1) * static_cast<std::size_t>(M) + i - 1] = selection.arr[i][j];

  // Observed values and, per column, how many permutations reach them.
  std::vector<double> observed(static_cast<std::size_t>(g) * N);
  std::vector<std::int64_t> reached(static_cast<std::size_t>(g) * N, 0);
  {
    std::vector<double> sum(g), present(g), A(g), B(g);
    for (std::int32_t j = 1; j <= N; ++j) {
      column.values(x.data() + (j - 1) * static_cast<std::size_t>(M), selection.group1nums.data(), sum.data(),
                    present.data(), A.data(), B.data(), observed.data() + (j - 1) * static_cast<std::size_t>(g));
      for (std::int32_t k = 1; k <= g; ++k) {
        r.A[k][j] = A[k - 1];
        r.B[k][j] = B[k - 1];
        r.IV[k][j] = observed[(j - 1) * static_cast<std::size_t>(g) + k - 1];
      }
    }
  }
  TarrayI labels = selection.group1nums;
  Tpermutationrun run;
  run.N = permutations;
  if (progress)
    run.tick = [&](std::int64_t k) { progress(static_cast<int>(truncate(k * 100.0 / permutations))); };
  permuteinblocks(labels, fisheryates(M), run, [&](const Tpermutationblock& block) {
    parallelfor(1, N, [&](std::int64_t j) {
      std::vector<double> sum(g), present(g), A(g), B(g), IV(g);
      const double* xj = x.data() + (j - 1) * static_cast<std::size_t>(M);
      const double* ivj = observed.data() + (j - 1) * static_cast<std::size_t>(g);
      std::int64_t* count = reached.data() + (j - 1) * static_cast<std::size_t>(g);
      for (std::int64_t q = 0; q < block.count; ++q) {
        column.values(xj, block.labels(q), sum.data(), present.data(), A.data(), B.data(), IV.data());
        for (std::int32_t k = 0; k < g; ++k) count[k] += indvalreaches(IV[k], ivj[k]);
      }
    }, run.parallel);
  });
  for (std::int32_t j = 1; j <= N; ++j)
    for (std::int32_t k = 1; k <= g; ++k)
      r.p[k][j] = permutationp(reached[(j - 1) * static_cast<std::size_t>(g) + k - 1], permutations);
  return r;
}

}  // namespace vemra
