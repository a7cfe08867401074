#include "indval.h"

#include <algorithm>
#include <vector>

#include <numerics/parallel.h>
#include <numerics/permutation.h>
#include <numerics/truncate.h>

namespace vemra {

namespace {

// The values of one labelling of the rows. The group sums run row by row
// over whole rows (contiguous and vectorised), each column's sum in row
// order, so that every labelling is summed the same way.
class Tindvalvalues {
 public:
  Tindvalvalues(const Tmyarray& selection, const TarrayI& sizes)
      : M_(selection.numrows), N_(selection.numcolumns), g_(selection.numgroups1), n_(sizes.begin(), sizes.end()),
        x_(static_cast<std::size_t>(M_) * N_), present_(x_.size()) {
    for (std::int32_t i = 1; i <= M_; ++i)
      for (std::int32_t j = 1; j <= N_; ++j) {
        const std::size_t at = static_cast<std::size_t>(i - 1) * N_ + j - 1;
        x_[at] = selection.arr[i][j];
        present_[at] = x_[at] > 0 ? 1.0 : 0.0;
      }
  }

  std::size_t cells() const { return static_cast<std::size_t>(g_) * N_; }

  // A, B and IV of group k and column j at [(k - 1) N + j - 1] for labels[1..M];
  // sum and present are scratch of cells() values.
  void values(const std::int32_t* labels, double* sum, double* present, double* A, double* B, double* IV) const {
    std::fill_n(sum, cells(), 0.0);
    std::fill_n(present, cells(), 0.0);
    for (std::int32_t i = 1; i <= M_; ++i) {
      double* s = sum + static_cast<std::size_t>(labels[i] - 1) * N_;
      double* c = present + static_cast<std::size_t>(labels[i] - 1) * N_;
      const double* xi = x_.data() + static_cast<std::size_t>(i - 1) * N_;
      const double* pi = present_.data() + static_cast<std::size_t>(i - 1) * N_;
      for (std::int32_t j = 0; j < N_; ++j) {
        s[j] += xi[j];
        c[j] += pi[j];
      }
    }
    for (std::int32_t j = 0; j < N_; ++j) {
      double total = 0;
      for (std::int32_t k = 0; k < g_; ++k) total += sum[k * N_ + j] /= n_[k + 1];
      for (std::int32_t k = 0; k < g_; ++k) {
        const std::size_t at = static_cast<std::size_t>(k) * N_ + j;
        A[at] = total == 0 ? 0.0 : sum[at] / total;
        B[at] = present[at] / n_[k + 1];
        IV[at] = 100.0 * A[at] * B[at];
      }
    }
  }

 private:
  std::int32_t M_, N_, g_;
  std::vector<double> n_;  // group sizes, n_[1..g]
  std::vector<double> x_, present_;  // row by row; present_ 1 where x > 0
};

}  // namespace

Tindval indval(const Tmyarray& selection, std::int32_t permutations, const std::function<void(int percent)>& progress) {
  const std::int32_t N = selection.numcolumns, g = selection.numgroups1;
  const Tindvalvalues values(selection, groupsizes(selection));
  const std::size_t cells = values.cells();
  std::vector<double> sum(cells), present(cells), A(cells), B(cells), observed(cells);
  values.values(selection.group1nums.data(), sum.data(), present.data(), A.data(), B.data(), observed.data());

  // Each permutation of a block marks the cells it reaches, in parallel; the
  // marks are counted afterwards.
  std::vector<std::int64_t> reached(cells, 0);
  std::vector<char> marks;
  TarrayI labels = selection.group1nums;
  Tpermutationrun run;
  run.N = permutations;
  if (progress)
    run.tick = [&](std::int64_t k) { progress(static_cast<int>(truncate(k * 100.0 / permutations))); };
  permuteinblocks(labels, fisheryates(selection.numrows), run, [&](const Tpermutationblock& block) {
    marks.resize(static_cast<std::size_t>(block.count) * cells);
    parallelfor(
        0, block.count - 1,
        [&](std::int64_t q) {
          std::vector<double> s(cells), c(cells), a(cells), b(cells), iv(cells);
          values.values(block.labels(q), s.data(), c.data(), a.data(), b.data(), iv.data());
          char* mark = marks.data() + q * cells;
          // The group means and their total are sums of different rows, so two
          // splits with the same IndVal rarely give the same bits: ties within
          // rounding count.
          for (std::size_t at = 0; at < cells; ++at) mark[at] = reacheswithinrounding(iv[at], observed[at]);
        },
        run.parallel);
    for (std::int64_t q = 0; q < block.count; ++q)
      for (std::size_t at = 0; at < cells; ++at) reached[at] += marks[q * cells + at];
  });

  Tindval r;
  r.g = g;
  r.N = N;
  r.A = TarrayDD(g + 1, N + 1);
  r.B = TarrayDD(g + 1, N + 1);
  r.IV = TarrayDD(g + 1, N + 1);
  r.p = TarrayDD(g + 1, N + 1);
  for (std::int32_t k = 1; k <= g; ++k)
    for (std::int32_t j = 1; j <= N; ++j) {
      const std::size_t at = static_cast<std::size_t>(k - 1) * N + j - 1;
      r.A[k][j] = A[at];
      r.B[k][j] = B[at];
      r.IV[k][j] = observed[at];
      r.p[k][j] = permutationp(reached[at], permutations);
    }
  return r;
}

}  // namespace vemra
