#include <gtest/gtest.h>

#include <cmath>

#include <analyses/clustering/knn.h>
#include <numerics/distances.h>

#include "classifiertesting.h"

namespace vemra {
namespace {

using test::classifierarray;
using test::classifiedlabels;

// Two-dimensional points of three groups without equal distances (numpy
// default_rng(7)), the four "?" rows among them.
const std::vector<std::vector<double>> knnpoints = {
    {0.0, 0.3},    {-0.27, -0.89}, {2.27, 0.53},  {-0.45, -0.99}, {0.06, 1.34},  {-0.49, -0.62}, {0.49, 0.36},
    {2.11, 0.07},  {0.96, 2.56},   {1.97, 1.7},   {0.66, 0.54},   {0.1, -0.29},  {0.16, 0.76},   {0.3, 1.37},
    {0.73, 1.27},  {0.16, 2.81},   {-2.52, 2.46}, {-0.05, 3.11},  {1.13, 1.58},  {-1.53, 2.52},  {-0.98, 2.19}};
const QStringList knnlabels = {"a", "a", "?", "a", "a", "a", "a", "b", "?", "b", "b", "b",
                               "b", "?", "b", "c", "c", "c", "?", "c", "c"};

Tknn knnofpoints(std::int32_t k, Tknnweighting weighting, bool parallel = true) {
  const Tmyarray a = classifierarray(knnpoints, knnlabels);
  TarrayDD D;
  std::int32_t err = 0;
  disteuclidean(a.arr, D, a.numrows, a.numcolumns, err);
  return knn(D, a.group1nums, a.numrows, a.numgroups1, k, weighting, parallel);
}

// scikit-learn: KNeighborsClassifier(n_neighbors = k, metric = "precomputed",
// weights = "uniform") on the Euclidean distances of the 17 training points,
// predicting the "?" rows, and cross_val_score(..., cv = LeaveOneOut()).mean():
// k = 1: 10 of 17, b c a b; k = 3: 11 of 17, b c b b; k = 5: 10 of 17, b b b b.
// (A vote tie goes to the smallest label there, to the first group here: the
// same group, as the labels appear in order.)
TEST(Knn, UnweightedAsScikitLearnWithLeaveOneOut) {
  const Tmyarray a = classifierarray(knnpoints, knnlabels);
  struct Tknnref {
    std::int32_t k;
    double jackknife;
    QStringList classes;
  };
  for (const Tknnref& r : {Tknnref{1, 1000.0 / 17, {"b", "c", "a", "b"}}, Tknnref{3, 1100.0 / 17, {"b", "c", "b", "b"}},
                           Tknnref{5, 1000.0 / 17, {"b", "b", "b", "b"}}}) {
    const Tknn one = knnofpoints(r.k, Tknnweighting::none, false);
    EXPECT_DOUBLE_EQ(one.jackknife, r.jackknife) << r.k;
    EXPECT_EQ(classifiedlabels(a, one), r.classes) << r.k;
    const Tknn all = knnofpoints(r.k, Tknnweighting::none, true);
    EXPECT_EQ(all.jackknife, one.jackknife) << r.k;
    EXPECT_EQ(classifiedlabels(a, all), r.classes) << r.k;
  }
}

// Distances of one "?" row (the last) to the training rows; the training rows
// lie 10 apart from each other.
struct Tknnscene {
  Tmyarray a;
  TarrayDD D;
};
Tknnscene knnscene(const QStringList& training, const std::vector<double>& distances) {
  std::vector<std::vector<double>> rows(training.size() + 1, std::vector<double>{0.0});
  Tknnscene s{classifierarray(rows, QStringList(training) << QStringLiteral("?")), TarrayDD()};
  const std::int32_t m = s.a.numrows;
  s.D = TarrayDD(m + 1, m + 1);
  for (std::int32_t i = 1; i < m; ++i)
    for (std::int32_t j = 1; j < m; ++j) s.D[i][j] = 10.0 * std::abs(i - j);
  for (std::int32_t c = 1; c < m; ++c) s.D[m][c] = s.D[c][m] = distances[c - 1];
  return s;
}

QString knnclassof(const Tknnscene& s, std::int32_t k, Tknnweighting weighting) {
  const Tknn r = knn(s.D, s.a.group1nums, s.a.numrows, s.a.numgroups1, k, weighting);
  return s.a.group1names.value(r.classifications.at(0).group - 1);
}

TEST(Knn, WeightingsByHand) {
  using W = Tknnweighting;
  // a at 0, b at 1e-7 and 2e-7 (k = 3). "Inverse" 1 / (d + 1e-6): a 1e6,
  // b 909091 + 833333, so b (1 / d would give a an infinite vote). Dudani:
  // a 1, b 0.5 + 0; Gou: a 1, b 0.5 x 2/3 + 0.
  const Tknnscene near = knnscene({"a", "b", "b", "a"}, {0.0, 1e-7, 2e-7, 50.0});
  // a at 1, b twice at 2.3, c at 4 (k = 4). Inverse: a 1, b 0.87; Dudani:
  // a 1, b 2 x 1.7 / 3 = 1.13; Gou: b 1.13 x 5 / 6.3 = 0.90 against a 1.
  const Tknnscene spread = knnscene({"a", "b", "b", "c", "c"}, {1.0, 2.3, 2.3, 4.0, 9.0});
  const std::vector<std::pair<W, QStringList>> expected = {
      {W::none, {"b", "b"}}, {W::inverse, {"b", "a"}}, {W::dudani, {"a", "b"}}, {W::gou, {"a", "a"}}};
  for (const auto& [w, classes] : expected) {
    EXPECT_EQ(knnclassof(near, 3, w), classes[0]) << static_cast<int>(w);
    EXPECT_EQ(knnclassof(spread, 4, w), classes[1]) << static_cast<int>(w);
  }
}

TEST(Knn, TiesAndRowsThatAreNoNeighbours) {
  using W = Tknnweighting;
  // Two votes of 1: the first group (b) wins over the nearer a.
  EXPECT_EQ(knnclassof(knnscene({"b", "a", "a"}, {2.0, 1.0, 30.0}), 2, W::none), "b");
  // Equal distances: the later row is the nearest.
  EXPECT_EQ(knnclassof(knnscene({"a", "b", "a"}, {2.0, 2.0, 30.0}), 1, W::none), "b");
  // All k at one distance: Dudani and Gou give each the weight 1 (b: 2 to 1).
  const Tknnscene level = knnscene({"a", "b", "b", "a"}, {3.0, 3.0, 3.0, 40.0});
  EXPECT_EQ(knnclassof(level, 3, W::dudani), "b");
  EXPECT_EQ(knnclassof(level, 3, W::gou), "b");
  // Distances equal within rounding are one distance: 0.2 - 0.1, 0.3 - 0.2
  // and 3 x 0.1 - 0.2 give a, b, a the weight 1 each (a: 2 to 1), where
  // their range of 5.5E-17 gave b 1 and the two a 0.5 and 0.
  const Tknnscene roundedlevel = knnscene({"a", "b", "a", "b"}, {0.2 - 0.1, 0.3 - 0.2, 3 * 0.1 - 0.2, 40.0});
  EXPECT_EQ(knnclassof(roundedlevel, 3, W::dudani), "a");
  EXPECT_EQ(knnclassof(roundedlevel, 3, W::gou), "a");
  // A distance that is not a number makes no neighbour.
  EXPECT_EQ(knnclassof(knnscene({"a", "b", "b"}, {std::nan(""), 5.0, 6.0}), 1, W::none), "b");
  // Distances beyond 2147483647 still count.
  EXPECT_EQ(knnclassof(knnscene({"a", "b", "b"}, {3e9, 5e9, 6e9}), 1, W::none), "a");

  // Two "?" rows at distance 0 from each other are not each other's neighbours.
  Tmyarray a = test::classifierarray({{0}, {0}, {0}, {0}, {0}}, {"a", "b", "b", "?", "?"});
  TarrayDD D(6, 6);
  const double d[5][5] = {{0, 1, 9, 5, 5}, {1, 0, 9, 4, 4}, {9, 9, 0, 9, 9}, {5, 4, 9, 0, 0}, {5, 4, 9, 0, 0}};
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) D[i + 1][j + 1] = d[i][j];
  const Tknn r = knn(D, a.group1nums, 5, 2, 1, W::none);
  EXPECT_EQ(classifiedlabels(a, r), (QStringList{"b", "b"}));
  // Left out: row 1's nearest is row 2 (b), row 2's row 1 (a); row 3 is as
  // near to both and takes the later, row 2 (b), its own group.
  EXPECT_DOUBLE_EQ(r.jackknife, 100.0 / 3);
}

}  // namespace
}  // namespace vemra
