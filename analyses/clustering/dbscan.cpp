/*
 * Clusters rows by density through an interface that answers neighbourhood questions, so the same
 * algorithm runs on a kd-tree or on a full matrix. dbscandistances picks one of the two; dbscan
 * and kdistances then only query it. Rows and labels count from 1, and a label of 0 means not yet
 * visited.
 */
#include "dbscan.h"

#include <algorithm>

#include <numerics/distfailures.h>
#include <numerics/parallel.h>
#include <numerics/sorting.h>

#include "dbscantree.h"

namespace vemra {

namespace {

bool completerows(const Tmyarray& selection) {
  for (std::int32_t i = 1; i <= selection.numrows; ++i)
    for (std::int32_t j = 1; j <= selection.numcolumns; ++j)
      if (ismissing(selection.arr[i][j])) return false;
  return true;
}

}  // namespace

double Tdbscanmatrix::maxdist() const {
  if (m_ < 2) return 0;
  double best = d_[1][1];
  for (std::int32_t i = 1; i <= m_; ++i)
    for (std::int32_t j = 1; j <= m_ - 1; ++j)
      if (d_[i][j] > best) best = d_[i][j];
  return best;
}

void Tdbscanmatrix::within(std::int32_t p, double eps, std::vector<std::int32_t>& found) const {
  found.clear();
  for (std::int32_t q = 1; q <= m_; ++q)
    if (d_[p][q] <= eps) found.push_back(q);
}

double Tdbscanmatrix::kthnearest(std::int32_t p, std::int32_t k) const {
  // With fewer than k rows there is no k-th value to select.
  if (k > m_) return dbscanfar;
  TarrayD near(m_ + 1);
  for (std::int32_t q = 1; q <= m_; ++q) near[q] = d_[p][q];
  return selectkth(k, m_, near);
}

Tdbscanbuild dbscandistances(Tdistanceitem item, const Tmyarray& selection, const Tmixedchoice& mixed) {
  const std::int32_t m = selection.numrows, n = selection.numcolumns;
  Tdbscanbuild built;
  // Missing cells, another index or a selection without columns take the matrix route below.
  if (item == Tdistanceitem::euclidean && n >= 1 && completerows(selection)) {
    built.distances = std::make_unique<Tdbscantree>(selection.arr, m, n);
    return built;
  }
  TarrayDD d;
  std::int32_t err = 0;
  if (buildchosen(item, Tdistanceform::distance, selection, d, err, mixed, &built.warnings))
    built.distances = std::make_unique<Tdbscanmatrix>(std::move(d), m);
  else
    built.refusal = distfailuretext(err, QStringLiteral("Error in distance computation"));
  return built;
}

// For 4 columns, 100 rows give min(8, 25) = 8 and 20 rows give min(8, 5) = 5.
std::int32_t dbscanminpts(std::int32_t m, std::int32_t n) { return std::min(2 * n, m / 4); }

Tdbscanresult dbscan(const Tdbscandistances& d, double eps, std::int32_t minpts) {
  const std::int32_t m = d.rows();
  Tdbscanresult r;
  r.labels = TarrayI(m + 1);
  TarrayI& labels = r.labels;
  // A row already waiting in the cluster's list, or labelled by the time its
  // copy would be reached, is not listed again: its second visit would change
  // nothing.
  TarrayI listed(m + 1);
  std::vector<std::int32_t> walk, found;
  for (std::int32_t p = 1; p <= m; ++p) {
    if (labels[p] != 0) continue;
    d.within(p, eps, found);
    if (static_cast<std::int32_t>(found.size()) < minpts) {
      labels[p] = -1;
      continue;
    }
    const std::int32_t c = ++r.clusters;
    // Labelled before its neighbours are listed, so p, which is among them, is not queued again.
    labels[p] = c;
    walk.clear();
    const auto list = [&](const std::vector<std::int32_t>& rows) {
      for (std::int32_t q : rows)
        if (listed[q] != c && labels[q] <= 0) {
          listed[q] = c;
          walk.push_back(q);
        }
    };
    list(found);
    // The list grows inside the loop, so it is walked by index and its size read anew each time.
    for (std::size_t next = 0; next < walk.size(); ++next) {
      const std::int32_t q = walk[next];
      // A noise row was already found to have fewer than minpts neighbours, so it joins without a
      // second query and does not extend the cluster.
      if (labels[q] == -1) {
        labels[q] = c;
      } else if (labels[q] == 0) {
        labels[q] = c;
        d.within(q, eps, found);
        if (static_cast<std::int32_t>(found.size()) >= minpts) list(found);
      }
    }
  }
  for (std::int32_t p = 1; p <= m; ++p)
    if (labels[p] == -1) ++r.noise;
  return r;
}

TarrayD kdistances(const Tdbscandistances& d, std::int32_t minpts) {
  // The row itself counts as the first, so minpts 4 gives k = 3, the distance to the second
  // nearest other row.
  const std::int32_t m = d.rows(), k = minpts - 1;
  TarrayD kdist(m + 1);
  // Each iteration writes only its own row's entry; sorting waits until all are filled.
  parallelfor(1, m, [&](std::int64_t row) {
    const auto i = static_cast<std::int32_t>(row);
    kdist[i] = k >= 1 ? d.kthnearest(i, k) : dbscanfar;
  });
  heapsort(m, kdist);
  return kdist;
}

}  // namespace vemra
