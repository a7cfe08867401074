#include <gtest/gtest.h>

#include <algorithm>

#include <analyses/clustering/kmedoids.h>
#include <analyses/clustering/silhouette.h>

#include "clusterfixture.h"

namespace vemra {
namespace {

using test::clustertable;
using test::mat1;

std::vector<int> sortedmedoids(const Tkmedoidsresult& r, int nc) {
  std::vector<int> mm(r.mm.begin() + 1, r.mm.begin() + 1 + nc);
  std::sort(mm.begin(), mm.end());
  return mm;
}

// R: p <- cluster::pam(dist(x), 3, diss = TRUE): medoids 1 6 11, objective
// swap 0.93687557844848324 per row; with Manhattan distances and 4
// clusters: medoids 1 6 11 15, 15.199999999999998 in all;
// cluster::silhouette(p$clustering, dist(x)).
TEST(Kmedoids, PamAsR) {
  const TarrayDD x = clustertable();
  const TarrayDD d = test::euclideanmatrix(x);
  const Tkmedoidsresult r = kmedoids(d, 15, 3);
  EXPECT_EQ(sortedmedoids(r, 3), (std::vector<int>{1, 6, 11}));
  EXPECT_EQ(test::firstseen(r.clustering), (std::vector<int>{1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 2}));
  EXPECT_NEAR(r.totaldeviation, 14.053133676727249, 1e-12);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(r.clustering[r.mm[k]], k);

  const TarrayD s = silhouettes(15, r.clustering, 3, [&d](std::int32_t i, TarrayD& out) {
    for (std::int32_t j = 1; j <= 15; ++j) out[j] = d[i][j];
  });
  EXPECT_NEAR(s[1], 0.864337977870523688, 1e-14);
  EXPECT_NEAR(s[9], 0.659499234605641083, 1e-14);
  EXPECT_NEAR(s[15], 0.010440083363220196, 1e-14);

  TarrayDD manhattan;
  std::int32_t err = 0;
  distmanhattan(x, manhattan, 15, 2, err);
  const Tkmedoidsresult four = kmedoids(manhattan, 15, 4);
  EXPECT_EQ(sortedmedoids(four, 4), (std::vector<int>{1, 6, 11, 15}));
  EXPECT_NEAR(four.totaldeviation, 15.2, 1e-12);
}

// As many clusters as rows: every row its own medoid and cluster, total 0;
// one cluster: the row with the smallest sum of distances.
TEST(Kmedoids, AllRowsAndOneCluster) {
  const TarrayDD d = test::euclideanmatrix(mat1(4, 1, {0, 1, 5, 11}));
  const Tkmedoidsresult all = kmedoids(d, 4, 4);
  EXPECT_EQ(sortedmedoids(all, 4), (std::vector<int>{1, 2, 3, 4}));
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(all.mm[all.clustering[i]], i);
  EXPECT_EQ(all.totaldeviation, 0.0);
  const Tkmedoidsresult one = kmedoids(d, 4, 1);
  // Sums 17, 15, 15, 27: the lower of the two equal rows; the swap to row 3
  // would cost 0, so none is made.
  EXPECT_EQ(one.mm[1], 2);
  EXPECT_EQ(one.totaldeviation, 15.0);
}

}  // namespace
}  // namespace vemra
