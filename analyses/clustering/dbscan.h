#pragma once
// Density-based clustering of rows (DBSCAN; Ester, Kriegel, Sander and Xu
// 1996) on the distances between rows, and the sorted k-distances that help
// to choose its radius. The distances come from a full matrix (any index) or
// from a kd-tree over the rows (Euclidean distance, dbscantree.h), which
// gives the same values without the matrix's m x m memory.

#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

#include <numerics/arrays.h>
#include <numerics/distancechoices.h>
#include <numerics/distancelist.h>
#include <numerics/records.h>

namespace vemra {

// The k-distance of a row with fewer than k rows to count.
inline constexpr double dbscanfar = 2147483647.0;

// What the clustering reads of the distances d(p, q) between rows 1..m.
class Tdbscandistances {
 public:
  virtual ~Tdbscandistances() = default;
  virtual std::int32_t rows() const = 0;
  // The largest d(i, j) over rows i = 1..m and columns j = 1..m - 1 (0
  // for one row): for a symmetric matrix its largest entry.
  virtual double maxdist() const = 0;
  // found := the rows q with d(p, q) <= eps, in any order.
  virtual void within(std::int32_t p, double eps, std::vector<std::int32_t>& found) const = 0;
  // The k-th smallest of d(p, 1..m) (k >= 1), its zero distance to itself
  // counted as the first, whatever its size; dbscanfar when k > m.
  virtual double kthnearest(std::int32_t p, std::int32_t k) const = 0;
};

// The distances held as a full matrix d[1..m][1..m].
class Tdbscanmatrix final : public Tdbscandistances {
 public:
  Tdbscanmatrix(TarrayDD d, std::int32_t m) : d_(std::move(d)), m_(m) {}
  std::int32_t rows() const override { return m_; }
  double maxdist() const override;
  void within(std::int32_t p, double eps, std::vector<std::int32_t>& found) const override;
  double kthnearest(std::int32_t p, std::int32_t k) const override;

 private:
  TarrayDD d_;
  std::int32_t m_;
};

// The distances of the chosen index between the rows of the selection, and
// the words of the boxes their build gives: the groups a "Mixed" build
// dropped, and the refusal of a failed build (distances then nullptr): the
// failure's words, or "Error in distance computation" when it has none.
struct Tdbscanbuild {
  std::unique_ptr<Tdbscandistances> distances;
  QStringList warnings;
  QString refusal;
};
// A kd-tree for Euclidean distances between rows without missing cells, else
// the index's matrix (buildchosen, distance form; "Mixed" as chosen in mixed).
Tdbscanbuild dbscandistances(Tdistanceitem item, const Tmyarray& selection, const Tmixedchoice& mixed);

// The preset of MinPts for m rows and n columns: 2n, or m div 4 when that
// is smaller.
std::int32_t dbscanminpts(std::int32_t m, std::int32_t n);

struct Tdbscanresult {
  TarrayI labels;         // [1..m] -1 noise, else the cluster 1..clusters
  std::int32_t clusters = 0;
  std::int32_t noise = 0;  // rows labelled -1
};

// Rows p = 1..m in order, each not yet labelled: its neighbours are the rows
// q with d(p, q) <= eps (p itself among them); with fewer than minpts it is
// noise for now, otherwise it starts a new cluster, which grows through its
// neighbours: a noise row reached becomes a border row of the cluster, an
// unlabelled row joins it and, when it has at least minpts neighbours
// itself, adds them to the rows still to visit. So a border row within
// reach of two clusters joins the one numbered lower. The rows a cluster
// takes do not depend on the order in which its neighbours are visited.
Tdbscanresult dbscan(const Tdbscandistances& d, double eps, std::int32_t minpts);

// Each row's kthnearest(row, minpts - 1) (2147483647 when minpts < 2),
// sorted ascending: [1..m].
TarrayD kdistances(const Tdbscandistances& d, std::int32_t minpts);

}  // namespace vemra
