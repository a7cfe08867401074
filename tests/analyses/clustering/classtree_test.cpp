#include <gtest/gtest.h>

#include <cmath>

#include <analyses/clustering/decisiontree.h>
#include <numerics/runtimerandom.h>

#include "classifiertesting.h"

namespace vemra {
namespace {

using test::classifierarray;
using test::classifiedlabels;

constexpr double treeNA = missingvalue;

// The leaves of a tree in pre-order: group, probability.
std::vector<std::pair<std::int32_t, double>> treeleaves(const Tclasstree& tree) {
  std::vector<std::pair<std::int32_t, double>> leaves;
  for (const std::int32_t i : preorder(tree))
    if (tree.nodes[i].isleaf()) leaves.emplace_back(tree.nodes[i].clas, tree.nodes[i].classprob);
  return leaves;
}

// Separable on x2 alone. rpart(g ~ ., method = "class", parms = list(split =
// "gini"), control = rpart.control(minsplit = 2, minbucket = 1, cp = 0,
// xval = 0)) splits the root on x2 at 5.15, the midpoint of 4.5 and 5.8; the
// tree here cuts at the value 4.5 itself. Left out, row 3 (x2 = 4.5) meets the
// cutoff 3.9 and goes wrong, so the jackknife gets 9 of 10.
TEST(ClassTree, RootSplitOfSeparableDataAsRpartButAtADataValue) {
  const Tmyarray a = classifierarray({{1.2, 2.0, 5.0}, {3.4, 3.1, 4.1}, {2.2, 4.5, 6.3}, {5.1, 1.2, 2.2},
                                      {0.7, 3.9, 3.3}, {4.4, 6.2, 4.8}, {2.9, 7.5, 5.9}, {3.8, 5.8, 7.7},
                                      {1.1, 8.1, 6.6}, {4.0, 6.9, 3.0}, {treeNA, 4.0, treeNA}, {9, 6.0, 9},
                                      {1, treeNA, 1}},
                                     {"a", "a", "a", "a", "a", "b", "b", "b", "b", "b", "?", "?", "?"});
  const Tdecisiontree t = decisiontree(a, {});
  const nodetype& root = t.onetree.nodes[0];
  EXPECT_EQ(root.featurenum, 2);
  EXPECT_EQ(root.cutoff, 4.5);
  EXPECT_EQ(treeleaves(t.onetree), (std::vector<std::pair<std::int32_t, double>>{{1, 1.0}, {2, 1.0}}));
  EXPECT_EQ(t.misclassification, 0.0);
  EXPECT_EQ(t.jackknife, 90.0);
  // The row without x2 follows the larger child, the left one on a tie.
  EXPECT_EQ(classifiedlabels(a, t), (QStringList{"a", "b", "a"}));
}

struct Tclasstreecase {
  const char* what;
  std::vector<std::vector<double>> rows;
  QStringList labels;
  std::vector<std::pair<std::int32_t, double>> leaves;  // in pre-order
  QStringList classified;
  double probability;  // of the first "?" row
  double jackknife;
};

TEST(ClassTree, HandMadeTrees) {
  const std::vector<Tclasstreecase> cases = {
      // The one test sends every row left; the empty right side is cleaned
      // away and the root is the only leaf, keeping its test.
      {"equal rows", {{5}, {5}, {5}, {5}}, {"a", "a", "b", "?"}, {{1, 2.0 / 3}}, {"a"}, 2.0 / 3, 200.0 / 3},
      {"majority tie", {{5}, {5}, {5}, {5}, {5}}, {"b", "a", "a", "b", "?"}, {{1, 0.5}}, {"b"}, 0.5, 0},
      // Two known rows on each side: the row without a value goes left, and
      // so does the "?" row without one (3 rows on the left against 2).
      {"missing on a tie", {{1}, {2}, {3}, {treeNA}, {5}, {treeNA}}, {"a", "a", "b", "b", "b", "?"},
       {{1, 2.0 / 3}, {2, 1.0}}, {"a"}, 2.0 / 3, 60},
      // Two known rows left, three right: the missing ones go right.
      {"missing to the larger side", {{1}, {2}, {3}, {treeNA}, {5}, {6}, {treeNA}},
       {"a", "a", "b", "b", "b", "b", "?"}, {{1, 1.0}, {2, 1.0}}, {"b"}, 1.0, 250.0 / 3},
      // Jackknife trees of two rows: only the first row left out comes back right.
      {"three training rows", {{1}, {2}, {3}, {2.5}}, {"a", "a", "b", "?"}, {{1, 1.0}, {2, 1.0}}, {"b"}, 1.0,
       100.0 / 3},
      // No known value anywhere: the root has no test and is the only leaf.
      {"no known value", {{treeNA}, {treeNA}, {treeNA}, {1}}, {"a", "b", "b", "?"}, {{2, 2.0 / 3}}, {"b"},
       2.0 / 3, 0},
  };
  for (const Tclasstreecase& c : cases) {
    const Tmyarray a = classifierarray(c.rows, c.labels);
    const Tdecisiontree t = decisiontree(a, {});
    EXPECT_EQ(treeleaves(t.onetree), c.leaves) << c.what;
    EXPECT_EQ(classifiedlabels(a, t), c.classified) << c.what;
    EXPECT_DOUBLE_EQ(t.classifications[0].value, c.probability) << c.what;
    EXPECT_DOUBLE_EQ(t.jackknife, c.jackknife) << c.what;
  }
  const Tmyarray equal = classifierarray({{5}, {5}, {5}, {5}}, {"a", "a", "b", "?"});
  EXPECT_EQ(decisiontree(equal, {}).onetree.nodes[0].featurenum, 1);
  const Tmyarray none = classifierarray({{treeNA}, {treeNA}, {treeNA}, {1}}, {"a", "b", "b", "?"});
  EXPECT_EQ(decisiontree(none, {}).onetree.nodes[0].featurenum, 0);
}

// x <= 4 splits off four a rows; the right node (b b b a) has R = 1/8 and
// alpha = 0.125, the root R = 3/8 and alpha = 0.1875, then 0.25 once the right
// node is a leaf. The root is never pruned.
TEST(ClassTree, CostComplexityPruning) {
  const Tmyarray a = classifierarray({{1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {0}},
                                     {"a", "a", "a", "a", "b", "b", "b", "a", "?"});
  const Ttreedata data = treedata(a);
  const std::vector<std::int32_t> rows{1, 2, 3, 4, 5, 6, 7, 8};
  struct Tprunecase {
    double alpha;
    std::size_t leaves;
    double rate;
  };
  for (const Tprunecase& c : {Tprunecase{0.0, 3, 0.0}, Tprunecase{0.01, 3, 0.0}, Tprunecase{0.125, 3, 0.0},
                              Tprunecase{0.15, 2, 0.125}, Tprunecase{0.3, 2, 0.125}, Tprunecase{1.0, 2, 0.125}}) {
    const Tclasstree tree = prunedtree(data, rows, {2, 10, c.alpha});
    EXPECT_EQ(treeleaves(tree).size(), c.leaves) << c.alpha;
    EXPECT_EQ(tree.nodes[0].RT, c.rate) << c.alpha;
    EXPECT_FALSE(tree.nodes[0].isleaf()) << c.alpha;
  }
  EXPECT_EQ(treeleaves(prunedtree(data, rows, {2, 10, 0.15})),
            (std::vector<std::pair<std::int32_t, double>>{{1, 1.0}, {2, 0.75}}));
  // One level of tests only: the same two leaves without pruning.
  EXPECT_EQ(treeleaves(prunedtree(data, rows, {2, 1, 0.0})).size(), 2u);
  // Five rows needed for a split: the right node of four stays a leaf.
  EXPECT_EQ(treeleaves(prunedtree(data, rows, {5, 10, 0.0})).size(), 2u);
}

// The split search scored literally: every known value of the node's rows,
// in list order, against all of them; the first variable and the first row
// with the smallest score win.
std::pair<std::int32_t, double> literalsplit(const Ttreedata& data, const std::vector<std::int32_t>& rows) {
  double best = 2147483647.0;
  std::pair<std::int32_t, double> split{0, 0.0};
  for (std::int32_t f = 1; f <= data.d; ++f) {
    std::int32_t K = 0;
    for (const std::int32_t r : rows) K += data.value(f, r) != missingvalue;
    for (const std::int32_t candidate : rows) {
      const double v = data.value(f, candidate);
      if (v == missingvalue) continue;
      std::vector<std::int32_t> left(data.G + 1), right(data.G + 1);
      std::int32_t l = 0, r = 0;
      for (const std::int32_t row : rows) {
        const double x = data.value(f, row);
        if (x == missingvalue) continue;
        if (x <= v) {
          ++left[data.group[row]];
          ++l;
        } else {
          ++right[data.group[row]];
          ++r;
        }
      }
      const auto gini = [&](const std::vector<std::int32_t>& c, std::int32_t n) {
        double s = 0.0;
        for (std::int32_t g = 1; g <= data.G && n > 0; ++g) {
          const double p = static_cast<double>(c[g]) / n;
          s += p * (1.0 - p);
        }
        return s;
      };
      const double score = static_cast<double>(l) / K * gini(left, l) + static_cast<double>(r) / K * gini(right, r);
      if (score < best) {
        best = score;
        split = {f, v};
      }
    }
  }
  return split;
}

// Values 1 to 4 with ties, missing cells and values that are not numbers,
// row lists with copies as a bootstrap gives them: every node that the
// sorted sweep splits gets the literal search's test.
TEST(ClassTree, SortedSplitSearchChoosesTheLiteralTest) {
  setruntimeseed(12345);
  int tested = 0;
  for (int trial = 0; trial < 300; ++trial) {
    const std::int32_t n = 12, d = 3;
    std::vector<std::vector<double>> rows(n, std::vector<double>(d));
    QStringList labels;
    for (auto& row : rows) {
      for (double& x : row) {
        const int u = runtimerandom(12);
        x = u == 0 ? missingvalue : u == 1 ? std::nan("") : 1 + runtimerandom(4);
      }
      labels << QStringLiteral("g%1").arg(runtimerandom(3));
    }
    const Ttreedata data = treedata(classifierarray(rows, labels));
    std::vector<std::int32_t> list(2 + runtimerandom(14));
    for (std::int32_t& r : list) r = 1 + runtimerandom(n);
    const Tclasstree tree = growtree(data, list, n, {2, 4, 0});
    const auto [f, cutoff] = literalsplit(data, list);
    ASSERT_EQ(tree.nodes[0].featurenum, f) << trial;
    for (const nodetype& node : tree.nodes) {
      if (node.featurenum == 0) continue;
      const auto [nodef, nodecutoff] = literalsplit(data, node.rowlist);
      ASSERT_EQ(node.featurenum, nodef) << trial;
      ASSERT_TRUE(node.cutoff == nodecutoff || (std::isnan(node.cutoff) && std::isnan(nodecutoff))) << trial;
      ++tested;
    }
  }
  EXPECT_GT(tested, 600);
}

TEST(ClassTree, JackknifeAlikeOnOneThreadAndOnAllCores) {
  setruntimeseed(99);
  std::vector<std::vector<double>> rows;
  QStringList labels;
  for (int i = 0; i < 80; ++i) {
    const int g = runtimerandom(3);
    rows.push_back({g + runtimerandom(100) / 40.0, runtimerandom(7) * 1.0, runtimerandom(9) == 0 ? missingvalue : g * 0.5});
    labels << (i % 9 == 0 ? QStringLiteral("?") : QStringLiteral("g%1").arg(g));
  }
  const Tmyarray a = classifierarray(rows, labels);
  const Tdecisiontree one = decisiontree(a, {2, 10, 0.01}, false);
  const Tdecisiontree all = decisiontree(a, {2, 10, 0.01}, true);
  EXPECT_EQ(one.jackknife, all.jackknife);
  EXPECT_GT(one.jackknife, 50.0);
  EXPECT_EQ(classifiedlabels(a, one), classifiedlabels(a, all));
}

}  // namespace
}  // namespace vemra
