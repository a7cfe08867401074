#include <gtest/gtest.h>

#include <cmath>

#include <analyses/clustering/dbscan.h>
#include <analyses/clustering/dbscantree.h>

#include "../../support/scripteddialogs.h"
#include "clusterfixture.h"

namespace vemra {
namespace {

using test::clustertable;
using test::mat1;

std::vector<int> dbscanlabels(const Tdbscanresult& r) { return std::vector<int>(r.labels.begin() + 1, r.labels.end()); }

Tdbscanmatrix euclideanrows(const TarrayDD& data) {
  return Tdbscanmatrix(test::euclideanmatrix(data), static_cast<std::int32_t>(data.length() - 1));
}

// scikit-learn: DBSCAN(eps, min_samples, metric = "precomputed").fit(d).labels_,
// numbered from 1 here (-1 noise): core rows of the three groups, border
// rows 12 and 14 (eps 1.2) and 7, 8, 9 (eps 1.5).
TEST(Dbscan, ClustersAndNoiseAsScikitLearn) {
  const Tdbscanmatrix d = euclideanrows(clustertable());
  const Tdbscanresult r = dbscan(d, 1.2, 3);
  EXPECT_EQ(dbscanlabels(r), (std::vector<int>{1, 1, 1, 1, 1, 2, 2, -1, 2, -1, 3, 3, 3, 3, -1}));
  EXPECT_EQ(r.clusters, 3);
  EXPECT_EQ(r.noise, 3);
  const Tdbscanresult wide = dbscan(d, 1.5, 4);
  EXPECT_EQ(dbscanlabels(wide), (std::vector<int>{1, 1, 1, 1, 1, 2, 2, 2, 2, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(wide.noise, 6);
  // eps 0: each row is its only neighbour.
  const Tdbscanresult none = dbscan(d, 0.0, 3);
  EXPECT_EQ(none.clusters, 0);
  EXPECT_EQ(none.noise, 15);
}

// A border row (10) within reach of two groups joins the cluster that
// reaches it first; found noise first, it leaves the noise count.
TEST(Dbscan, ASharedBorderRowJoinsTheFirstCluster) {
  const Tdbscanmatrix later = euclideanrows(mat1(9, 1, {17, 18, 19, 20, 10, 0, 1, 2, 3}));
  EXPECT_EQ(dbscanlabels(dbscan(later, 7, 4)), (std::vector<int>{1, 1, 1, 1, 1, 2, 2, 2, 2}));
  const Tdbscanmatrix first = euclideanrows(mat1(9, 1, {10, 0, 1, 2, 3, 17, 18, 19, 20}));
  const Tdbscanresult r = dbscan(first, 7, 4);
  EXPECT_EQ(dbscanlabels(r), (std::vector<int>{1, 1, 1, 1, 1, 2, 2, 2, 2}));
  EXPECT_EQ(r.noise, 0);
}

// numpy: np.sort(np.sort(d, axis = 1)[:, minpts - 2]), the (minpts - 1)-th
// smallest of each row counting its 0 (dbscan::kNNdist(x, k = minpts - 2)).
TEST(Dbscan, SortedKDistances) {
  const Tdbscanmatrix d = euclideanrows(clustertable());
  const TarrayD three = kdistances(d, 3);
  const double nearest[15] = {0.53851648, 0.53851648, 0.63245553, 0.72111026, 0.72111026,
                              0.72111026, 0.76157731, 0.85440037, 0.85440037, 0.90553851,
                              0.92195445, 0.92195445, 1.14017543, 1.16619038, 1.78044938};
  for (int i = 1; i <= 15; ++i) EXPECT_NEAR(three[i], nearest[i - 1], 5e-9) << i;
  const TarrayD five = kdistances(d, 5);
  EXPECT_NEAR(five[1], 0.76157731, 5e-9);
  EXPECT_NEAR(five[15], 2.54950976, 5e-9);
  // More neighbours asked for than rows: 2147483647.
  EXPECT_EQ(kdistances(euclideanrows(mat1(2, 1, {0, 1})), 4)[2], 2147483647.0);
}

// Rows far apart, their distances all beyond 2147483647 (the table times
// 2^40, so exactly): the k-distances and the largest distance are those of
// the table times 2^40, from the matrix and from the kd-tree alike.
TEST(Dbscan, KDistancesOfRowsFarApart) {
  const double scale = std::ldexp(1.0, 40);
  TarrayDD far = clustertable();
  for (std::int32_t i = 1; i <= 15; ++i)
    for (std::int32_t j = 1; j <= 2; ++j) far[i][j] *= scale;
  const TarrayD own = kdistances(euclideanrows(clustertable()), 3);
  const Tdbscanmatrix matrix = euclideanrows(far);
  const Tdbscantree tree(far, 15, 2);
  for (const Tdbscandistances* d : {static_cast<const Tdbscandistances*>(&matrix), static_cast<const Tdbscandistances*>(&tree)}) {
    const TarrayD three = kdistances(*d, 3);
    for (int i = 1; i <= 15; ++i) EXPECT_EQ(three[i], own[i] * scale) << i;
    EXPECT_EQ(d->maxdist(), euclideanrows(clustertable()).maxdist() * scale);
  }
}

TEST(Dbscan, PresetsOfMinPtsAndEpsilon) {
  EXPECT_EQ(dbscanminpts(10, 3), 2);
  EXPECT_EQ(dbscanminpts(100, 3), 6);
  EXPECT_EQ(euclideanrows(mat1(3, 1, {0, 4, 1})).maxdist(), 4.0);
}

// The distances come back with the words of a failed build and show nothing:
// Euclidean over complete rows takes the tree; a missing cell makes it build
// the matrix, which fails for rows without a shared known value.
TEST(Dbscan, DistancesHandBackTheBuildsWords) {
  test::TdialogScope scope;
  Tmyarray s;
  s.arr = mat1(3, 2, {0, 1, 2, 3, 4, 5});
  s.numrows = 3;
  s.numcolumns = 2;
  Tdbscanbuild tree = dbscandistances(Tdistanceitem::euclidean, s, {});
  ASSERT_NE(tree.distances, nullptr);
  EXPECT_TRUE(tree.refusal.isEmpty());
  s.arr[1][1] = s.arr[2][2] = missingvalue;
  for (Tdistanceitem item : {Tdistanceitem::euclidean, Tdistanceitem::gower}) {
    const Tdbscanbuild failed = dbscandistances(item, s, {});
    EXPECT_EQ(failed.distances, nullptr);
    EXPECT_EQ(failed.refusal, "Matrix contains pairs of rows with no common known values");
  }
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

}  // namespace
}  // namespace vemra
