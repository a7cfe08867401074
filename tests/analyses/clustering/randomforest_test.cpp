#include <gtest/gtest.h>

#include <QMutex>

#include <analyses/clustering/randomforest.h>
#include <numerics/random.h>

#include "classifiertesting.h"

namespace vemra {
namespace {

using test::classifierarray;
using test::classifiedlabels;

// Two groups of 20 rows far apart in the first two variables, the third
// being noise (numpy default_rng(3)); then four "?" rows, two near each group.
Tmyarray forestrows() {
  std::vector<std::vector<double>> rows = {
      {2.04, -2.56, 1.25},  {-0.57, -0.45, -0.65}, {-2.02, -0.23, -2.6}, {3.32, 0.23, -1.06}, {-0.28, -0.67, -3.17},
      {-0.39, 0.48, -0.72}, {0.96, -0.2, 0.07},    {1.55, 0.55, -1.52},  {-0.18, 0.54, 5.81}, {-0.27, -0.24, 3.01},
      {-0.89, -0.29, 2.65}, {0.58, 0.09, 2.01},    {-2.83, 1.02, -2.88}, {-1.67, 0.28, 2.1},  {-0.44, -1.08, 0.08},
      {-0.05, 1.41, 2.24},  {0.19, 1.11, -0.62},   {-0.93, 0.58, 1.75},  {-0.21, -0.78, 0.69}, {-2.49, 0.69, 1.47},
      {4.36, 6.06, -2.89},  {6.76, 3.97, -2.74},   {6.71, 7.16, -6.47},  {5.5, 6.33, -1.83},  {7.59, 4.81, 1.06},
      {4.95, 7.41, -0.06},  {5.63, 4.28, 5.05},    {6.75, 6.75, 3.41},   {6.35, 5.36, -2.4},  {5.2, 7.37, -4.38},
      {5.4, 5.68, 0.67},    {6.58, 4.75, -5.19},   {6.0, 7.21, 2.27},    {6.22, 5.68, 0.88},  {5.76, 6.82, -2.38},
      {6.13, 5.89, 1.63},   {6.22, 8.55, 4.5},     {7.5, 3.96, -1.02},   {5.39, 6.53, -6.84}, {7.17, 7.07, -3.91},
      {0.2, -0.3, 1.0},     {5.8, 6.1, -2.0},      {-0.5, 0.4, 0.5},     {6.3, 5.5, 0.0}};
  QStringList labels;
  for (int i = 0; i < 20; ++i) labels << QStringLiteral("low");
  for (int i = 0; i < 20; ++i) labels << QStringLiteral("high");
  labels << "?" << "?" << "?" << "?";
  return classifierarray(rows, labels);
}

// A statistical check: the "?" rows near a group get it with more than 90 %
// of the votes, whatever the interleaving of the workers' draws. scikit-learn's
// RandomForestClassifier(n_estimators = 500, max_features = m,
// min_samples_split = 2, random_state = 1) gives them 99.4 %, 100 %, 99.8 %
// and 99.8 % of its trees with m = 1, and all of them with m = 2 or 3. (Over
// 300 seeds here, the fewest votes a row got was 95.5 %.)
TEST(RandomForest, SeparatedRowsGetTheirGroupWithMostVotes) {
  const Tmyarray a = forestrows();
  seedrandom(1);
  for (const std::int32_t m : {1, 2, 3}) {
    const Tforestinput in = forestinput(a, m);
    const Tforest forest = randomforest(in, 200);
    EXPECT_EQ(forest.forest1.size(), 100u);
    EXPECT_EQ(forest.forest2.size(), 100u);
    const std::vector<Tclassified> votes = forestvotes(in, forest);
    EXPECT_EQ(classifiedlabels(a, votes), (QStringList{"low", "high", "low", "high"})) << m;
    for (const Tclassified& v : votes) EXPECT_GT(v.value, 90.0) << m << " row " << v.row;
  }
}

// Worker 1 grows T div 2 trees and reports before its trees 0, 50, 100, ...
// (i 99 / T1 %) and once after its last; worker 2 grows the rest. With one
// variable, every split tries it.
TEST(RandomForest, TwoWorkersProgressAndOneVariable) {
  const Tmyarray a = classifierarray({{1}, {2}, {3}, {7}, {8}, {9}, {1.5}, {8.5}}, {"p", "p", "p", "q", "q", "q", "?", "?"});
  const Tforestinput in = forestinput(a, 1);
  seedrandom(1);
  QMutex lock;
  std::vector<int> reports;
  int done = 0;
  const Tforest forest = randomforest(
      in, 251,
      [&](int percent) {
        const QMutexLocker hold(&lock);
        reports.push_back(percent);
      },
      [&] {
        const QMutexLocker hold(&lock);
        ++done;
        reports.push_back(-1);
      });
  EXPECT_EQ(forest.forest1.size(), 125u);
  EXPECT_EQ(forest.forest2.size(), 126u);
  EXPECT_EQ(reports, (std::vector<int>{0, 39, 79, -1}));
  EXPECT_EQ(done, 1);
  const std::vector<Tclassified> votes = forestvotes(in, forest);
  EXPECT_EQ(classifiedlabels(a, votes), (QStringList{"p", "q"}));
  // Every root is tested on the one variable.
  for (const Tclasstree& tree : forest.forest1)
    EXPECT_EQ(tree.nodes[0].featurenum, 1);
}

// Trees that are a single leaf each: one votes q, one p. The tie goes to the
// lower group number (p), with half the votes.
TEST(RandomForest, AVoteTieGoesToTheLowerGroup) {
  const Tmyarray a = classifierarray({{1}, {2}, {3}, {4}}, {"p", "q", "q", "?"});
  const Tforestinput in = forestinput(a, 1);
  Tforest forest;
  for (const std::int32_t clas : {2, 1}) {
    Tclasstree leaf;
    leaf.nodes.emplace_back();
    leaf.nodes[0].clas = clas;
    (clas == 2 ? forest.forest1 : forest.forest2).push_back(leaf);
  }
  const std::vector<Tclassified> votes = forestvotes(in, forest);
  ASSERT_EQ(votes.size(), 1u);
  EXPECT_EQ(votes[0].group, 1);
  EXPECT_EQ(votes[0].value, 50.0);
}

}  // namespace
}  // namespace vemra
