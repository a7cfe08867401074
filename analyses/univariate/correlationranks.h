#pragma once
// Rank correlations of x[1..n] against the reordered y[labels[1..n]], for
// the permutation tests of the correlation window: what no reordering
// changes (mid-ranks, tie sums, the order of x) is worked out once, so that
// each permutation costs O(n) for Spearman and O(n log n) for Kendall. The
// values equal those of spearman and kendalltau (rankcorr.h) on the
// reordered data digit for digit: the sums involved are exact.

#include <cstdint>
#include <vector>

#include <numerics/arrays.h>

namespace vemra {

class Tspearmanperm {
 public:
  Tspearmanperm(const TarrayD& x, const TarrayD& y, std::int32_t n);
  // D = sum (rank x_i - rank y_labels[i])^2.
  double d(const std::int32_t* labels) const;
  // The tie-corrected rs of a D, as spearman gives it (0 when a variable is
  // all ties).
  double rs(double d) const;
  // E[D] = (n^3 - n)/6 - (sf + sg)/12 under independence.
  double expectedd() const { return en3n_ / 6.0 - (sf_ + sg_) / 12.0; }

 private:
  std::int32_t n_;
  double sf_ = 0.0, sg_ = 0.0;  // before the ranks, whose making sets them
  TarrayD rx_, ry_;
  double en3n_ = 0.0, fac_ = 0.0;
};

class Tkendallperm {
 public:
  Tkendallperm(const TarrayD& x, const TarrayD& y, std::int32_t n);
  // Kendall's tau-b, S / sqrt(n_x n_y), S counted by a merge sort (Knight
  // 1966); the missing value when a variable is constant.
  double tau(const std::int32_t* labels) const;

 private:
  std::int32_t n_;
  std::vector<double> y_;                   // the ranks of y by row, from index 1
  std::vector<std::int32_t> xorder_;        // rows in ascending x
  std::vector<std::int32_t> xblockend_;     // per sorted position: end of its x-tie block
  double pairs_ = 0.0, xties_ = 0.0, yties_ = 0.0;
};

}  // namespace vemra
