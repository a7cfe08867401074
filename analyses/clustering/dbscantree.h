#pragma once
// Euclidean distances between the rows of a data matrix without missing
// cells, searched in a kd-tree (Bentley 1975) instead of held as an m x m
// matrix. Every distance is the value the Euclidean builder puts in the
// matrix, sqrt(n s / n) with s the squared differences summed in column
// order (0 for cells equal within rounding, valuedifference), in
// the builder's power-of-two unit of the data (Tunitmatrix) and brought back
// to the data's unit, so the clustering, the k-distances and the largest
// distance are those of the matrix to the last digit.
//
// The tree prunes exactly: rounding is monotone, so the bounds that a node's
// box gives for s, summed the same way (the least difference 0 where a cell
// of the box could be within rounding), never pass the sum of a row in the
// box, and a node is passed over only when no row in it can qualify.

#include <cmath>
#include <cstdint>
#include <vector>

#include "dbscan.h"

namespace vemra {

class Tdbscantree final : public Tdbscandistances {
 public:
  // Rows 1..m of data over columns 1..n (n >= 1, no cell missing).
  Tdbscantree(const TarrayDD& data, std::int32_t m, std::int32_t n);

  std::int32_t rows() const override { return m_; }
  double maxdist() const override;
  void within(std::int32_t p, double eps, std::vector<std::int32_t>& found) const override;
  double kthnearest(std::int32_t p, std::int32_t k) const override;

 private:
  // The rows at positions first..last - 1 of the tree order; a leaf has no
  // children (-1).
  struct Tnode {
    std::int32_t first, last;
    std::int32_t below = -1, above = -1;
  };

  // The node of the rows order[first..last - 1], split until the leaves are
  // small; order is rearranged into tree order.
  std::int32_t build(const TarrayDD& data, std::vector<std::int32_t>& order, std::int32_t first, std::int32_t last);
  // The node's box: the smallest and largest value of each column.
  void setbox(const TarrayDD& data, std::int32_t node, const std::vector<std::int32_t>& order);
  const double* point(std::int32_t position) const { return &points_[static_cast<std::size_t>(position) * n_]; }
  const double* lows(std::int32_t node) const { return &boxes_[static_cast<std::size_t>(node) * 2 * n_]; }
  const double* highs(std::int32_t node) const { return lows(node) + n_; }
  // The builder's distance of a sum of squares, in the data's unit.
  double distance(double s) const { return std::sqrt(n_ * s / static_cast<double>(n_)) / unit_; }
  double squares(const double* a, const double* b) const;
  // The least or the largest sum of squares from x to any row in the node.
  enum class Tboxbound { least, largest };
  double boxsquares(const double* x, std::int32_t node, Tboxbound bound) const;
  // The largest sum of squares from the row at position p to any row.
  double farthestsquares(std::int32_t p, double best) const;

  std::int32_t m_, n_;
  double unit_ = 1;                   // the power of two the rows are held times
  std::vector<double> points_;        // the rows in tree order, n_ values each
  std::vector<std::int32_t> rowat_;   // the row at each position
  std::vector<std::int32_t> placeof_; // [row] the row's position
  std::vector<Tnode> nodes_;          // node 0 the root
  std::vector<double> boxes_;         // per node its n_ lows, then its n_ highs
  // [c] column c + 1 holds values equal within rounding but not in binary
  // (roundingtiecolumns): the only columns whose differences take the test
  std::vector<char> ties_;
};

}  // namespace vemra
