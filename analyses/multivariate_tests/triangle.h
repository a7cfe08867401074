#pragma once
// The cells of a symmetric matrix between n objects packed pair by pair
// (i < j, i ascending, then j ascending) in one contiguous block, and the walk
// over the pairs of objects with equal labels that the permutation statistics
// of ANOSIM and PERMANOVA sum over.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <numerics/arrays.h>
#include <numerics/series.h>

namespace vemra {

// Where pair (i, j), 1 <= i < j <= n, lies in a packed triangle.
class Ttriangle {
 public:
  explicit Ttriangle(std::int32_t n) : n_(n), rowstart_(static_cast<std::size_t>(n) + 1) {
    std::int64_t at = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
      rowstart_[i] = at - (i + 1);  // so that index(i, j) = rowstart_[i] + j
      at += n - i;
    }
    pairs_ = at;
  }
  std::int32_t n() const { return n_; }
  std::int64_t pairs() const { return pairs_; }
  std::int64_t index(std::int32_t i, std::int32_t j) const { return rowstart_[i] + j; }

 private:
  std::int32_t n_;
  std::vector<std::int64_t> rowstart_;
  std::int64_t pairs_ = 0;
};

// The squares of the distances d[i][j] above the diagonal (i < j <= n),
// packed by the triangle, in the power-of-two unit of the largest (exact):
// distances near 1E-298 do not square to 0 nor those near 1E160 to
// infinity. unit is that power of two; a sum of the squares is the sum in
// the data's unit times unit^2, and a ratio of two sums the same.
inline std::vector<double> unitsquares(const Ttriangle& triangle, const TarrayDD& d, double& unit) {
  const std::int32_t n = triangle.n();
  double largest = 0;
  for (std::int32_t i = 1; i < n; ++i)
    for (std::int32_t j = i + 1; j <= n; ++j) largest = std::max(largest, std::fabs(d[i][j]));
  unit = unitscalefor(largest);
  std::vector<double> squares(static_cast<std::size_t>(triangle.pairs()));
  for (std::int32_t i = 1; i < n; ++i)
    for (std::int32_t j = i + 1; j <= n; ++j) {
      const double u = d[i][j] * unit;
      squares[triangle.index(i, j)] = u * u;
    }
  return squares;
}

// Calls visit(i, j) for every pair of objects i < j with labels[i] ==
// labels[j], i ascending, then j ascending (the order of a row-by-row pass
// over the upper triangle), touching no other pair. Labels are 1..k.
template <class Visit>
void withinpairs(const std::int32_t* labels, std::int32_t n, std::int32_t k, Visit&& visit) {
  // The objects of each group in ascending order (a counting sort), and each
  // object's place in its group's list.
  std::vector<std::int32_t> start(static_cast<std::size_t>(k) + 2, 0), members(static_cast<std::size_t>(n)),
      place(static_cast<std::size_t>(n) + 1);
  for (std::int32_t i = 1; i <= n; ++i) ++start[labels[i] + 1];
  for (std::int32_t g = 1; g <= k; ++g) start[g + 1] += start[g];
  std::vector<std::int32_t> fill(start.begin(), start.end());
  for (std::int32_t i = 1; i <= n; ++i) {
    place[i] = fill[labels[i]];
    members[fill[labels[i]]++] = i;
  }
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t end = start[labels[i] + 1];
    for (std::int32_t q = place[i] + 1; q < end; ++q) visit(i, members[q]);
  }
}

// The sum over the pairs i < j with equal labels of values[index(i, j)] /
// sizes[labels[i]], in the order of withinpairs (so equal to the row-by-row
// sum over the upper triangle): the within-group sum of squares of
// PERMANOVA when values are the squared distances and sizes the group sizes.
inline double withinsum(const Ttriangle& triangle, const std::vector<double>& values, const std::int32_t* labels,
                        std::int32_t k, const double* sizes) {
  double s = 0;
  withinpairs(labels, triangle.n(), k,
              [&](std::int32_t i, std::int32_t j) { s += values[triangle.index(i, j)] / sizes[labels[i]]; });
  return s;
}

}  // namespace vemra
