#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <analyses/clustering/parsimony.h>
#include <numerics/runtimerandom.h>
#include "../../support/scripteddialogs.h"

namespace vemra {
namespace {

constexpr double NA = missingvalue;
using Tparsimonyrows = std::vector<std::vector<double>>;

TarrayDD parsimonymatrix(const Tparsimonyrows& rows) {
  TarrayDD x(static_cast<std::ptrdiff_t>(rows.size()) + 1, static_cast<std::ptrdiff_t>(rows[0].size()) + 1);
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < rows[i].size(); ++j)
      x[static_cast<std::ptrdiff_t>(i) + 1][static_cast<std::ptrdiff_t>(j) + 1] = rows[i][j];
  return x;
}

std::unique_ptr<Tparsimony> parsimonyengine(const Tparsimonyrows& rows) {
  auto engine = std::make_unique<Tparsimony>();
  EXPECT_TRUE(engine->loadmatrix(parsimonymatrix(rows), static_cast<std::int32_t>(rows.size()),
                                 static_cast<std::int32_t>(rows[0].size())));
  return engine;
}

// A search-form tree from nested pairs of taxon numbers, "(2,(3,4))" being
// the root (taxon 1) with children 2 and (3,4); leaves carry their states.
nodeP parsimonysubtree(const Tparsimony& e, const QString& text, int& pos) {
  if (text[pos] == '(') {
    ++pos;
    nodeP node = e.newnode(0);
    node->left = parsimonysubtree(e, text, pos);
    ++pos;  // ","
    node->right = parsimonysubtree(e, text, pos);
    ++pos;  // ")"
    node->left->parent = node;
    node->right->parent = node;
    return node;
  }
  int end = pos;
  while (end < text.size() && text[end].isDigit()) ++end;
  nodeP leaf = e.newnode(text.mid(pos, end - pos).toInt());
  e.terminalstate(leaf);
  pos = end;
  return leaf;
}

treeP parsimonysearchtree(const Tparsimony& e, const QString& text) {
  int pos = 0;
  auto tree = new treeT;
  tree->root = parsimonysubtree(e, text, pos);
  tree->root->taxon = 1;
  e.terminalstate(tree->root);
  return tree;
}

struct Tparsimonytreedeleter {
  void operator()(treeP tree) const { freetree(tree); }
};
using Tparsimonytree = std::unique_ptr<treeT, Tparsimonytreedeleter>;

// The groups of a stored-form tree below the root's right child, as
// "2,3 4,5,6" (taxa of each group ascending, groups sorted as text).
void parsimonygroups(const nodeT* node, QStringList& groups) {
  if (!node->left) return;
  QStringList taxa;
  for (int t = 1; t < 256; ++t)
    if (node->taxa[0].test(static_cast<std::size_t>(t))) taxa << QString::number(t);
  groups << taxa.join(',');
  parsimonygroups(node->left, groups);
  parsimonygroups(node->right, groups);
}

QString parsimonysplits(const treeT* tree) {
  QStringList groups;
  parsimonygroups(tree->root->right->left, groups);
  parsimonygroups(tree->root->right->right, groups);
  groups.sort();
  return groups.join(' ');
}

QStringList parsimonyforest(const Tparsimony& e) {
  QStringList trees;
  for (const treeT* tree : *e.forest) trees << parsimonysplits(tree);
  return trees;
}

QStringList parsimonysorted(QStringList list) {
  list.sort();
  return list;
}

// 8 taxa x 10 characters with missing cells, a constant-like column (9, a
// singleton) and states 0..3.
const Tparsimonyrows parsimonyeight = {
    {0, 0, 0, 1, 0, 2, 0, 1, 3, 0},  {0, 1, 0, 1, 1, 2, 0, 0, 3, 0}, {1, 1, 0, 0, 1, 0, 1, 0, 3, NA},
    {1, 1, 1, 0, 2, 0, 0, 0, 3, 2},  {1, 0, 1, 0, 2, 3, 1, 1, 3, 0}, {0, 0, 1, 2, NA, 3, 0, 1, 3, 1},
    {1, 1, 1, 2, 3, 1, 0, 0, 3, 0},  {0, NA, 1, 2, 3, 1, 1, 0, 0, 3},
};

// Reference values for parsimonyeight: a brute-force script written for
// these tests from the textbook algorithms enumerates the 10395 unrooted
// trees by stepwise addition and measures each by Sankoff's algorithm (cost
// 0/1 unordered, |i - j| ordered, a missing leaf costs nothing); the most
// parsimonious trees are given by their groups (the side without taxon 1).
const QStringList parsimonyeightunordered = {
    "3,4,5,6,7,8 4,5,6 4,5,6,7,8 5,6 7,8",
    "3,4,5,6,7,8 4,5,6,7,8 4,7,8 5,6 7,8",
    "3,4,5,6,7,8 4,5,6,7,8 5,6 5,6,7,8 7,8",
};
const QStringList parsimonyeightordered = {
    "2,3,4,7,8 3,4 3,4,7,8 3,4,8 5,6",   "2,3,4,7,8 3,4 3,4,7,8 5,6 7,8",
    "2,3,4,7,8 3,4,7,8 4,7,8 4,8 5,6",   "2,3,4,7,8 3,4,7,8 4,7,8 5,6 7,8",
    "3,4 3,4,5,6,7,8 3,4,5,7,8 3,4,7,8 3,4,8", "3,4 3,4,5,6,7,8 3,4,5,7,8 3,4,7,8 7,8",
    "3,4 3,4,5,6,7,8 3,4,6,7,8 3,4,7 3,4,7,8", "3,4 3,4,5,6,7,8 3,4,6,7,8 3,4,7,8 3,4,8",
    "3,4 3,4,5,6,7,8 3,4,6,7,8 3,4,7,8 7,8",   "3,4 3,4,5,6,7,8 3,4,7,8 3,4,8 5,6",
    "3,4 3,4,5,6,7,8 3,4,7,8 5,6 7,8",
};

Tparsimonysettings parsimonysettings(Tparsimonymethod method, bool ordered = false, double longest = 0) {
  Tparsimonysettings s;
  s.method = method;
  s.ordered = ordered;
  s.longesttree = longest;
  return s;
}

TEST(ParsimonyMatrix, ReducesCharacters) {
  // Columns: constant; one known cell; none; singleton of two known taxa
  // (distance 5); singleton 4 among 1s (taxon 3, distance 3); {0, 1, 2}
  // with 0 in all but two taxa (included); informative; 2.9, 2.2, 0.5
  // truncated to 2, 2, 0.
  const Tparsimonyrows rows = {
      {0, NA, NA, 2, 1, 0, 0, 2.9},
      {0, NA, NA, NA, 1, 1, 0, 2.2},
      {0, 3, NA, NA, 4, 0, 1, 0.5},
      {0, NA, NA, 7, 1, 2, 1, 0},
      {0, NA, NA, NA, 1, 0, NA, NA},
  };
  const auto e = parsimonyengine(rows);
  EXPECT_EQ(e->Nred, 3);
  const std::vector<std::int32_t> tored = {-1, -1, -1, -1, -1, 1, 2, 3};
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(e->fulltored[k], tored[k - 1]) << k;
  EXPECT_EQ(e->Nsingletons, 2);
  EXPECT_EQ(e->Nsingletons_wagner, 8);
  EXPECT_EQ(e->Nsingletons_pertaxon[3], 1);
  EXPECT_EQ(e->Nsingletons_pertaxon_wagner[3], 3);
  EXPECT_EQ(e->Nsingletons_pertaxon[1] + e->Nsingletons_pertaxon[4], 1);  // the tie decides which
  const std::vector<std::int32_t> third = {2, 2, 0, 0, missingstate};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(e->redarr[i][3], third[i - 1]);
  EXPECT_EQ(e->allstates[1], 7u);
  EXPECT_EQ(e->allstates[2], 3u);
  EXPECT_EQ(e->allstates[3], 5u);
  // Pairs (character, state) seen only after taxon j, counted by hand.
  const std::vector<std::int32_t> absent = {4, 3, 1, 0, 0};
  for (int j = 1; j <= 5; ++j) EXPECT_EQ(e->Nabsent[j], absent[j - 1]) << j;
  EXPECT_EQ(e->bitsinbyte[255], 8);
  EXPECT_EQ(e->bitsinbyte[0x51], 3);
}

TEST(ParsimonyMatrix, RefusesAndKeepsTheEarlierMatrix) {
  struct Tcase {
    Tparsimonyrows rows;
    const char* error;
  };
  const std::vector<std::vector<double>> three(3, std::vector<double>{0});
  const std::vector<std::vector<double>> many(251, std::vector<double>{0});
  const std::vector<Tcase> cases = {
      {three, "At least four rows (taxa) required"},
      {many, "Too many taxa (max 250)"},
      {{{0}, {1}, {32}, {0}}, "Character states must be in the range 0-31"},
      {{{0}, {1}, {-1}, {0}}, "Character states must be in the range 0-31"},
      {{{31.9}, {-0.5}, {1}, {NA}}, nullptr},
  };
  for (const Tcase& c : cases) {
    test::TdialogScope scope;
    const auto e = parsimonyengine(parsimonyeight);
    const bool ok = e->loadmatrix(parsimonymatrix(c.rows), static_cast<std::int32_t>(c.rows.size()), 1);
    EXPECT_EQ(ok, c.error == nullptr);
    EXPECT_EQ(e->refusal, c.error ? QString(c.error) : QString());
    EXPECT_TRUE(scope.dialogs.errors().isEmpty());
    EXPECT_EQ(e->M, ok ? 4 : 8);
  }
}

TEST(ParsimonyLength, MatchesTheReferenceOnGivenTrees) {
  // Brute-force Sankoff reference as for parsimonyeightunordered; the
  // four-taxon tree is measured on the first four rows.
  struct Tcase {
    const char* tree;
    std::int32_t taxa, unordered, ordered;
  };
  const std::vector<Tcase> cases = {
      {"(2,(3,4))", 4, 10, 12},
      {"((2,3),(4,(5,(6,(7,8)))))", 8, 28, 37},
      {"(((2,5),(3,4)),((6,8),7))", 8, 30, 37},
      {"((((2,3),4),5),((6,7),8))", 8, 28, 37},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(c.tree);
    const auto e = parsimonyengine(Tparsimonyrows(parsimonyeight.begin(), parsimonyeight.begin() + c.taxa));
    Tparsimonytree tree(parsimonysearchtree(*e, c.tree));
    e->evaluatetree(*tree);
    EXPECT_EQ(tree->length, c.unordered);
    e->ordered = true;
    Tparsimony::reset_tree(tree->root);
    e->evaluatetree(*tree);
    EXPECT_EQ(tree->length, c.ordered);
  }
}

TEST(ParsimonyLength, HandCases) {
  // On the tree (2,((3,4),5)): character 1 has the siblings 3 and 4 in state
  // 20 (no step between them); character 2 a missing leaf (taxon 2);
  // character 3 joins 0 and 3 at one node ([0, 3] at 3 steps when ordered)
  // with 2 above it (no further step), the root taxon and taxon 2 missing.
  const Tparsimonyrows rows = {
      {0, 4, NA}, {0, NA, NA}, {20, 4, 0}, {20, 6, 3}, {0, 6, 2},
  };
  const auto e = parsimonyengine(rows);
  ASSERT_EQ(e->Nred, 3);
  Tparsimonytree tree(parsimonysearchtree(*e, "(2,((3,4),5))"));
  e->evaluatetree(*tree);
  EXPECT_EQ(tree->length, 1 + 2 + 2);
  e->ordered = true;
  Tparsimony::reset_tree(tree->root);
  e->evaluatetree(*tree);
  const nodeT* pair = tree->root->right->left;
  EXPECT_EQ(pair->lostate[3], 0);
  EXPECT_EQ(pair->histate[3], 3);
  EXPECT_EQ(tree->length, 20 + 4 + 3);
  // Singleton characters only (distances 1 and 3): every tree has the
  // singleton constant as its length.
  const auto flat = parsimonyengine({{0, 3}, {0, 0}, {0, 0}, {1, 0}});
  EXPECT_EQ(flat->Nred, 0);
  Tparsimonytree any(parsimonysearchtree(*flat, "(2,(3,4))"));
  flat->evaluatetree(*any);
  EXPECT_EQ(any->length, 2);
  flat->ordered = true;
  flat->evaluatetree(*any);
  EXPECT_EQ(any->length, 4);
}

TEST(ParsimonyViews, IndicesAndBranchLengths) {
  // parsimonyeight with its missing cells set to 0; reference values by the
  // brute-force script: textbook CI = sum(states - 1) / sum(steps) and RI =
  // (sum g - sum s) / (sum g - sum m), g = taxa less the largest state count.
  Tparsimonyrows rows = parsimonyeight;
  for (auto& row : rows) std::replace(row.begin(), row.end(), NA, 0.0);
  const auto e = parsimonyengine(rows);
  Tparsimonytree tree(parsimonysearchtree(*e, "((2,3),(4,(5,(6,(7,8)))))"));
  e->tostoredform(*tree);
  e->preparetree(*tree);
  EXPECT_EQ(tree->length, 29);
  const Tparsimonyindices ensemble = e->ensembleindices(*tree);
  EXPECT_NEAR(ensemble.ci.value, 17.0 / 29.0, 1e-15);
  EXPECT_NEAR(ensemble.ri.value, 0.42857142857142855, 1e-15);
  struct Tcase {
    double ci, ri;  // -1: "NA", 2: "1"
  };
  const std::vector<Tcase> characters = {
      {0.25, 0.0}, {1.0 / 3, 1.0 / 3}, {1, 1}, {2.0 / 3, 2.0 / 3}, {0.75, 2.0 / 3},
      {0.75, 2.0 / 3}, {1.0 / 3, 0}, {1.0 / 3, 0}, {2, 2}, {1, 2},
  };
  auto shown = [](const Tparsimonyindex& x) {
    return x.show == Tparsimonyindex::one ? 2.0 : x.show == Tparsimonyindex::notavailable ? -1.0 : x.value;
  };
  for (int k = 1; k <= 10; ++k) {
    const Tparsimonyindices ix = e->characterindices(*tree, k);
    EXPECT_NEAR(shown(ix.ci), characters[k - 1].ci, 1e-15) << k;
    EXPECT_NEAR(shown(ix.ri), characters[k - 1].ri, 1e-15) << k;
  }
  e->ordered = true;
  e->preparetree(*tree);
  EXPECT_EQ(e->ensembleindices(*tree).ri.show, Tparsimonyindex::notavailable);
  EXPECT_EQ(e->characterindices(*tree, 4).ri.show, Tparsimonyindex::notavailable);
}

double parsimonybranchsum(const nodeT* node) {
  return node ? node->branchlength + parsimonybranchsum(node->left) + parsimonybranchsum(node->right) : 0.0;
}

TEST(ParsimonyViews, BranchLengthsAddUpWithTheRootTaxonMissing) {
  // Fitch's final pass gives a most parsimonious reconstruction, so the
  // branch lengths add up to the tree length; with the root taxon's cell
  // missing the root takes its right child's set instead of state 0.
  Tparsimonyrows rows = parsimonyeight;
  rows[0][0] = rows[0][3] = rows[0][5] = NA;
  const auto e = parsimonyengine(rows);
  for (const char* text : {"((2,3),(4,(5,(6,(7,8)))))", "(((2,5),(3,4)),((6,8),7))", "((((2,3),4),5),((6,7),8))"}) {
    SCOPED_TRACE(text);
    Tparsimonytree tree(parsimonysearchtree(*e, text));
    e->tostoredform(*tree);
    e->preparetree(*tree);
    EXPECT_EQ(parsimonybranchsum(tree->root), tree->length);
    EXPECT_EQ(tree->root->lostate[1], tree->root->right->lostate[1]);
  }
}

TEST(ParsimonySearch, ExhaustiveCountsEveryTree) {
  struct Tcase {
    Tparsimonyrows rows;
    std::int64_t trees;
    qsizetype kept;
  };
  const std::vector<Tcase> cases = {
      {{{0}, {0}, {1}, {1}}, 3, 1},
      {{{0}, {0}, {0}, {0}, {0}}, 15, 15},  // every tree of the same length
  };
  for (const Tcase& c : cases) {
    const auto e = parsimonyengine(c.rows);
    std::vector<std::pair<std::int64_t, bool>> evaluated;
    e->onlabel = [&](Tparsimonylabel which, std::int64_t count, bool ended) {
      if (which == Tparsimonylabel::evaluated) evaluated.emplace_back(count, ended);
    };
    ASSERT_TRUE(e->compute(parsimonysettings(Tparsimonymethod::exhaustive)));
    EXPECT_EQ(e->numtrees, c.trees);
    EXPECT_EQ(e->forest->size(), c.kept);
    EXPECT_EQ(evaluated, (std::vector<std::pair<std::int64_t, bool>>{{1, false}, {c.trees, true}}));
  }
}

TEST(ParsimonySearch, ExhaustiveAndBranchAndBoundFindTheReferenceTrees) {
  const auto e = parsimonyengine(parsimonyeight);
  std::vector<std::pair<std::int64_t, bool>> evaluated;
  e->onlabel = [&](Tparsimonylabel which, std::int64_t count, bool ended) {
    if (which == Tparsimonylabel::evaluated) evaluated.emplace_back(count, ended);
  };
  ASSERT_TRUE(e->compute(parsimonysettings(Tparsimonymethod::exhaustive)));
  EXPECT_EQ(e->numtrees, 10395);
  EXPECT_EQ(evaluated, (std::vector<std::pair<std::int64_t, bool>>{{1, false}, {10001, false}, {10395, true}}));
  EXPECT_TRUE(e->havehisto);
  // Trees per length, from the brute-force script.
  const std::vector<std::pair<int, double>> histogram = {
      {24, 3},    {25, 27},   {26, 143},  {27, 341},  {28, 724}, {29, 1277}, {30, 1671},
      {31, 1817}, {32, 1905}, {33, 1438}, {34, 721},  {35, 291}, {36, 37}};
  double total = 0;
  for (const auto& [length, n] : histogram) {
    EXPECT_EQ(e->lengthcounts[length], n) << length;
    total += n;
  }
  EXPECT_EQ(total, 10395);
  EXPECT_EQ(parsimonysorted(parsimonyforest(*e)), parsimonyeightunordered);
  EXPECT_EQ(e->shortest, 24);
  // A second exhaustive search starts its counts from zero.
  ASSERT_TRUE(e->compute(parsimonysettings(Tparsimonymethod::exhaustive)));
  EXPECT_EQ(e->lengthcounts[24], 3);

  for (bool ordered : {false, true}) {
    SCOPED_TRACE(ordered);
    const QStringList& reference = ordered ? parsimonyeightordered : parsimonyeightunordered;
    ASSERT_TRUE(e->compute(parsimonysettings(Tparsimonymethod::exhaustive, ordered)));
    EXPECT_EQ(parsimonysorted(parsimonyforest(*e)), reference);
    ASSERT_TRUE(e->compute(parsimonysettings(Tparsimonymethod::branchbound, ordered)));
    EXPECT_EQ(parsimonysorted(parsimonyforest(*e)), reference);
    EXPECT_FALSE(e->havehisto);
    EXPECT_LT(e->numtrees, 10395);
    // "Longest tree kept" = shortest + 1 keeps the trees of the two shortest
    // lengths: 3 + 27 unordered, 11 + 46 ordered.
    const std::int32_t longest = e->shortest + 1;
    ASSERT_TRUE(e->compute(parsimonysettings(Tparsimonymethod::exhaustive, ordered, longest)));
    const QStringList all = parsimonysorted(parsimonyforest(*e));
    EXPECT_EQ(all.size(), ordered ? 57 : 30);
    ASSERT_TRUE(e->compute(parsimonysettings(Tparsimonymethod::branchbound, ordered, longest)));
    EXPECT_EQ(parsimonysorted(parsimonyforest(*e)), all);
  }
}

TEST(ParsimonySearch, RefusalsKeepNothing) {
  struct Tcase {
    std::size_t taxa;
    Tparsimonymethod method;
    double longest;
    const char* error;
  };
  const std::vector<Tcase> cases = {
      {13, Tparsimonymethod::exhaustive, 0, "Can not do exhaustive search for more than 12 taxa"},
      {31, Tparsimonymethod::branchbound, 0, "Can not do branch&bound search for more than 30 taxa"},
      // "Longest tree kept" below the shortest length: nothing kept, no message.
      {6, Tparsimonymethod::branchbound, 1, nullptr},
  };
  for (const Tcase& c : cases) {
    test::TdialogScope scope;
    Tparsimonyrows rows;
    for (std::size_t i = 0; i < c.taxa; ++i) rows.push_back({double(i % 2), double(i % 3), double(i % 5 == 0)});
    const auto e = parsimonyengine(rows);
    EXPECT_FALSE(e->compute(parsimonysettings(c.method, false, c.longest)));
    EXPECT_EQ(e->err, 1);
    EXPECT_TRUE(!e->forest || e->forest->isEmpty());
    EXPECT_EQ(e->refusal, c.error ? QString(c.error) : QString());
    EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  }
}

// A matrix of n taxa and m characters with states 0..3 from the runtime
// generator (about one cell in twenty missing).
Tparsimonyrows parsimonyrandomrows(int n, int m, std::uint32_t seed) {
  setruntimeseed(seed);
  Tparsimonyrows rows(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(m)));
  for (auto& row : rows)
    for (double& x : row) x = runtimerandom(20) == 0 ? NA : runtimerandom(4);
  return rows;
}

TEST(ParsimonySearch, HeuristicsFindTheShortestTreesAndRepeat) {
  const auto e = parsimonyengine(parsimonyeight);
  for (Tparsimonymethod method : {Tparsimonymethod::nni, Tparsimonymethod::spr, Tparsimonymethod::tbr}) {
    Tparsimonysettings s = parsimonysettings(method);
    s.seed = 7;
    ASSERT_TRUE(e->compute(s));
    EXPECT_EQ(e->shortest, 24);
    const QStringList first = parsimonyforest(*e);
    for (const QString& tree : first) EXPECT_TRUE(parsimonyeightunordered.contains(tree)) << tree.toStdString();
    EXPECT_EQ(first.size(), QSet<QString>(first.begin(), first.end()).size());  // no topology twice
    const std::int64_t evaluated = e->numtrees;
    ASSERT_TRUE(e->compute(s));
    EXPECT_EQ(parsimonyforest(*e), first);
    EXPECT_EQ(e->numtrees, evaluated);
  }
  // One NNI addition sequence in the order 1..8: 1 start tree, 2k - 3 trial
  // places and the chosen one for k = 3..7, then two swaps at each of the
  // 5 inner nodes below the root.
  Tparsimonysettings one = parsimonysettings(Tparsimonymethod::nni);
  one.reorderings = 0;
  ASSERT_TRUE(e->compute(one));
  EXPECT_EQ(e->numtrees, 1 + (4 + 6 + 8 + 10 + 12) + 10);
}

TEST(ParsimonySearch, IncrementalRearrangementsMatchFullEvaluation) {
  // Keeping every tree up to 5 steps above the first shortest one makes the
  // kept set depend on the length of every rearranged tree.
  const auto e = parsimonyengine(parsimonyrandomrows(16, 30, 3));
  Tparsimonysettings s = parsimonysettings(Tparsimonymethod::spr);
  s.reorderings = 2;
  ASSERT_TRUE(e->compute(s));
  s.longesttree = e->shortest + 5;
  for (Tparsimonymethod method : {Tparsimonymethod::spr, Tparsimonymethod::tbr}) {
    s.method = method;
    e->incremental = true;
    ASSERT_TRUE(e->compute(s));
    const QStringList incremental = parsimonyforest(*e);
    const std::int64_t evaluated = e->numtrees;
    e->incremental = false;
    ASSERT_TRUE(e->compute(s));
    EXPECT_GT(incremental.size(), 100);
    EXPECT_EQ(parsimonyforest(*e), incremental);
    EXPECT_EQ(e->numtrees, evaluated);
  }
}

// The searches of the stop and progress tests: each method, and branch and
// bound and TBR with bootstrap replicates.
struct Tparsimonyrun {
  Tparsimonymethod method;
  int taxa;
  int bootstrap;
};
const Tparsimonyrun parsimonyruns[] = {
    {Tparsimonymethod::exhaustive, 9, 0}, {Tparsimonymethod::branchbound, 12, 0}, {Tparsimonymethod::branchbound, 9, 3},
    {Tparsimonymethod::nni, 40, 0},       {Tparsimonymethod::spr, 30, 0},         {Tparsimonymethod::tbr, 25, 2},
};

Tparsimonysettings parsimonyrunsettings(const Tparsimonyrun& run) {
  Tparsimonysettings s = parsimonysettings(run.method);
  s.bootreplicates = run.bootstrap;
  s.reorderings = 2;
  return s;
}

// The search checks for a stop at least every checkevaluations evaluations
// (so that "Stop" ends it at once whatever the method), and a check that
// throws ends it there.
TEST(ParsimonySearch, ChecksForAStopOftenAndEndsThere) {
  struct Tstop {};
  for (const Tparsimonyrun& run : parsimonyruns) {
    const auto e = parsimonyengine(parsimonyrandomrows(run.taxa, 20, 5));
    std::int64_t last = 0, gap = 0;
    int checks = 0;
    e->oncheck = [&] {
      // numtrees starts again with each bootstrap replicate.
      gap = std::max(gap, e->numtrees >= last ? e->numtrees - last : e->numtrees);
      last = e->numtrees;
      ++checks;
    };
    const Tparsimonysettings s = parsimonyrunsettings(run);
    ASSERT_TRUE(e->compute(s));
    EXPECT_LE(std::max(gap, e->numtrees - last), Tparsimony::checkevaluations) << run.taxa;
    EXPECT_GE(checks, 5) << run.taxa;
    checks = 0;
    std::int64_t stoppedat = -1;
    e->oncheck = [&] {
      if (++checks < 5) return;
      stoppedat = e->numtrees;
      throw Tstop();
    };
    EXPECT_THROW(e->compute(s), Tstop);
    EXPECT_EQ(checks, 5) << run.taxa;
    EXPECT_EQ(e->numtrees, stoppedat) << run.taxa;
  }
}

// The progress rises from 0 while the search evaluates trees, in steps spread
// over the search, and ends at 100 at most; it changes nothing found.
TEST(ParsimonySearch, ProgressRisesDuringTheSearch) {
  for (const Tparsimonyrun& run : parsimonyruns) {
    const auto e = parsimonyengine(parsimonyrandomrows(run.taxa, 20, 5));
    const Tparsimonysettings s = parsimonyrunsettings(run);
    ASSERT_TRUE(e->compute(s));
    const QStringList quiet = parsimonyforest(*e);
    const std::int64_t evaluated = e->numtrees;
    std::vector<int> percents;
    QSet<std::int64_t> during;  // trees evaluated at each report
    e->onprogress = [&](int percent) {
      percents.push_back(percent);
      during.insert(e->numtrees);
    };
    ASSERT_TRUE(e->compute(s));
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.front(), 0) << run.taxa;
    EXPECT_LE(percents.back(), 100) << run.taxa;
    EXPECT_TRUE(std::adjacent_find(percents.begin(), percents.end(), std::greater_equal<>()) == percents.end())
        << run.taxa;
    EXPECT_GE(during.size(), 10) << run.taxa;
    EXPECT_EQ(parsimonyforest(*e), quiet);
    EXPECT_EQ(e->numtrees, evaluated);
  }
}

// Stored-form trees from nested pairs, with their taxa sets.
void parsimonysetforest(Tparsimony& e, const std::vector<const char*>& trees) {
  e.forest = new Ttreelist;
  for (const char* text : trees) {
    treeP tree = parsimonysearchtree(e, text);
    e.tostoredform(*tree);
    Tparsimony::set_taxasets(tree->root);
    e.forest->append(tree);
  }
}

QStringList parsimonyconsensusgroups(const pnodeT* node) {
  QStringList groups;
  for (const pnodeT* child : node->children) {
    if (child->children.isEmpty()) continue;
    QStringList taxa;
    for (int t = 1; t < 256; ++t)
      if (child->taxa[0].test(static_cast<std::size_t>(t))) taxa << QString::number(t);
    groups << taxa.join(',') << parsimonyconsensusgroups(child);
  }
  groups.sort();
  return groups;
}

TEST(ParsimonyConsensus, StrictAndMajority) {
  // ape 5.7: consensus(read.tree(text = c("(1,((2,3),(4,(5,6))));",
  // "(1,((2,3),(5,(4,6))));", "(1,((2,4),(3,(5,6))));")), p = p, rooted =
  // TRUE), prop.part of the result: p = 1 gives the group 2..6 alone, p =
  // 0.5 adds 2,3 and 4,5,6 and 5,6; for the first two trees p = 0.5 gives
  // 2,3 and 4,5,6.
  const auto e = parsimonyengine(Tparsimonyrows(6, std::vector<double>{0}));
  parsimonysetforest(*e, {"((2,3),(4,(5,6)))", "((2,3),(5,(4,6)))", "((2,4),(3,(5,6)))"});
  e->strictconsensus(true);
  EXPECT_EQ(parsimonyconsensusgroups(e->ctree), QStringList{"2,3,4,5,6"});
  e->strictconsensus(false);
  EXPECT_EQ(parsimonyconsensusgroups(e->ctree), (QStringList{"2,3", "2,3,4,5,6", "4,5,6", "5,6"}));

  freetreelist(e->forest);
  parsimonysetforest(*e, {"((2,3),(4,(5,6)))", "((2,3),(5,(4,6)))"});
  for (bool strict : {true, false}) {
    e->strictconsensus(strict);
    EXPECT_EQ(parsimonyconsensusgroups(e->ctree), (QStringList{"2,3", "2,3,4,5,6", "4,5,6"}));
    // The collapsed group 5,6 leaves its first child in its place and appends
    // the other: 4, 5, 6.
    const pnodeT* group = e->ctree->children[1]->children[1];
    ASSERT_EQ(group->children.size(), 3);
    EXPECT_EQ(group->children[0]->taxon, 4);
    EXPECT_EQ(group->children[1]->taxon, 5);
    EXPECT_EQ(group->children[2]->taxon, 6);
    EXPECT_EQ(group->children[2]->parent, group);
  }
}

TEST(ParsimonyBootstrap, RepeatsAndRestoresTheMatrix) {
  const auto e = parsimonyengine(parsimonyeight);
  const TarrayII before = e->redarr;
  Tparsimonysettings s = parsimonysettings(Tparsimonymethod::branchbound);
  s.bootreplicates = 20;
  s.seed = 11;
  std::vector<std::int64_t> replicates;
  e->onlabel = [&](Tparsimonylabel which, std::int64_t count, bool) {
    if (which == Tparsimonylabel::bootstrap) replicates.push_back(count);
  };
  ASSERT_TRUE(e->compute(s));
  EXPECT_EQ(replicates.size(), 20U);
  EXPECT_EQ(replicates.back(), 20);
  for (int i = 1; i <= 8; ++i)
    for (int c = 1; c <= e->Nred; ++c) EXPECT_EQ(e->redarr[i][c], before[i][c]);
  // The main search after the replicates is that of the unresampled matrix.
  EXPECT_EQ(parsimonysorted(parsimonyforest(*e)), parsimonyeightunordered);
  const treeT* tree = e->forest->first();
  EXPECT_EQ(e->bootval(tree->root->right), 100);
  std::vector<std::pair<QString, std::uint32_t>> tallies;
  for (const auto& group : e->allbootlist) {
    nodeT probe;
    probe.taxa = group.group;
    EXPECT_EQ(e->bootval(&probe), static_cast<std::int32_t>((group.count * 100 + 10) / 20));
    tallies.emplace_back(QString::fromStdString(group.group[0].to_string()), group.count);
  }
  ASSERT_TRUE(e->compute(s));
  ASSERT_EQ(e->allbootlist.size(), tallies.size());
  for (std::size_t i = 0; i < tallies.size(); ++i) {
    EXPECT_EQ(QString::fromStdString(e->allbootlist[i].group[0].to_string()), tallies[i].first);
    EXPECT_EQ(e->allbootlist[i].count, tallies[i].second);
  }
}

TEST(ParsimonyBootstrap, BranchAndBoundReplicatesAreExact) {
  // One replicate redone by hand: the same draws of the runtime generator
  // resample the included characters, an exhaustive search finds every
  // shortest tree of that matrix, and their majority groups must be the
  // replicate's. The bound of the branch-and-bound search has to be that of
  // the resampled matrix.
  // Data sets and seeds where the original matrix's bound cuts off shortest
  // trees of the replicate.
  const std::vector<std::pair<std::uint32_t, std::vector<std::uint32_t>>> cases = {
      {1, {9, 19}}, {3, {11, 31}}, {6, {16, 33}}};
  for (const auto& [data, seeds] : cases) {
    SCOPED_TRACE(data);
    const auto e = parsimonyengine(parsimonyrandomrows(9, 12, data));
    for (const std::uint32_t seed : seeds) {
      Tparsimonysettings s = parsimonysettings(Tparsimonymethod::branchbound);
      s.bootreplicates = 1;
      s.seed = seed;
      ASSERT_TRUE(e->compute(s));
      QStringList replicate;
      for (const auto& group : e->allbootlist) {
        QStringList taxa;
        for (int t = 1; t <= 9; ++t)
          if (group.group[0].test(static_cast<std::size_t>(t))) taxa << QString::number(t);
        replicate << taxa.join(',');
      }
      setruntimeseed(seed);
      Tparsimonyrows resampled(9, std::vector<double>(static_cast<std::size_t>(e->Nred)));
      for (int c = 1; c <= e->Nred; ++c) {
        const std::int32_t r = runtimerandom(e->Nred) + 1;
        for (int i = 1; i <= 9; ++i) resampled[static_cast<std::size_t>(i) - 1][static_cast<std::size_t>(c) - 1] =
            e->redarr[i][r] == missingstate ? NA : e->redarr[i][r];
      }
      const auto full = parsimonyengine(resampled);
      ASSERT_TRUE(full->compute(parsimonysettings(Tparsimonymethod::exhaustive)));
      QStringList majority;
      for (const treeT* tree : *full->forest) {
        QStringList groups;
        parsimonygroups(tree->root->right, groups);
        for (const QString& g : groups)
          if (!majority.contains(g)) {
            int n = 0;
            for (const treeT* other : *full->forest) {
              QStringList og;
              parsimonygroups(other->root->right, og);
              n += og.contains(g);
            }
            if (n > full->forest->size() / 2) majority << g;
          }
      }
      EXPECT_EQ(parsimonysorted(replicate), parsimonysorted(majority)) << seed;
    }
  }
}

TEST(ParsimonyBootstrap, SupportRoundsHalfUp) {
  // Three replicates: a group found in two of them shows 67.
  const auto e = parsimonyengine(parsimonyeight);
  Tparsimonysettings s = parsimonysettings(Tparsimonymethod::branchbound);
  s.bootreplicates = 3;
  s.seed = 1;
  ASSERT_TRUE(e->compute(s));
  std::vector<std::int32_t> support;
  for (const auto& group : e->allbootlist) {
    nodeT probe;
    probe.taxa = group.group;
    support.push_back(e->bootval(&probe));
  }
  EXPECT_NE(std::find(support.begin(), support.end(), 67), support.end());
  EXPECT_NE(std::find(support.begin(), support.end(), 33), support.end());
}

TEST(ParsimonyBootstrap, RefusedMethodIsReportedOnce) {
  struct Tcase {
    std::size_t taxa;
    Tparsimonymethod method;
    const char* error;
  };
  const std::vector<Tcase> cases = {
      {31, Tparsimonymethod::branchbound, "Can not do branch&bound search for more than 30 taxa"},
      {6, Tparsimonymethod::exhaustive, "Exhaustive bootstrap is a bad idea."},
  };
  for (const Tcase& c : cases) {
    test::TdialogScope scope;
    Tparsimonyrows rows;
    for (std::size_t i = 0; i < c.taxa; ++i) rows.push_back({double(i % 2), double(i % 3)});
    const auto e = parsimonyengine(rows);
    int labels = 0;
    e->onlabel = [&](Tparsimonylabel, std::int64_t, bool) { ++labels; };
    Tparsimonysettings s = parsimonysettings(c.method);
    s.bootreplicates = 100000;
    EXPECT_FALSE(e->compute(s));
    EXPECT_EQ(e->refusal, c.error);
    EXPECT_TRUE(e->warnings.isEmpty());
    EXPECT_TRUE(scope.dialogs.errors().isEmpty());
    EXPECT_EQ(labels, 0);
    EXPECT_EQ(e->numtrees, 0);
  }
  // Negative settings: each a warning once, then 0.
  test::TdialogScope scope;
  const auto e = parsimonyengine(parsimonyeight);
  Tparsimonysettings s = parsimonysettings(Tparsimonymethod::spr);
  s.bootreplicates = -3;
  s.reorderings = -1;
  s.seed = -2;
  s.longesttree = -1;
  ASSERT_TRUE(e->compute(s));
  EXPECT_EQ(e->warnings, (QStringList{"Invalid numerical value", "Invalid random seed", "Invalid longest tree value",
                                      "Invalid numerical value"}));
  EXPECT_EQ(e->refusal, "");
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  EXPECT_EQ(e->numbootrep, 0);
}

TEST(ParsimonyCollection, TreesOwnTheirArrays) {
  auto e = parsimonyengine(parsimonyeight);
  ASSERT_TRUE(e->compute(parsimonysettings(Tparsimonymethod::exhaustive)));
  const QStringList names = {"a", "b", "c", "d", "e", "f", "g", "h"};
  Tparsimonytree first(e->collectiontree(1, names));
  Tparsimonytree second(e->collectiontree(1, names));
  EXPECT_FALSE(first->root->right->states.sharedwith(second->root->right->states));
  EXPECT_FALSE(first->root->right->states.sharedwith(e->forest->first()->root->right->states));
  // A new search and the engine's end leave the collection's trees whole.
  ASSERT_TRUE(e->compute(parsimonysettings(Tparsimonymethod::branchbound, true)));
  e.reset();
  EXPECT_EQ(first->length, 24);
  EXPECT_EQ(parsimonybranchsum(first->root), 24);
  EXPECT_EQ(first->root->left->leafname, "a");
  EXPECT_EQ(first->root->left->taxon, 1);
  const nodeT* leaf = first->root->right;
  while (leaf->left) leaf = leaf->left;
  EXPECT_EQ(leaf->leafname, names[leaf->taxon - 1]);
  // Leaves keep their own states through the final pass.
  EXPECT_EQ(leaf->lostate[1], parsimonyeight[static_cast<std::size_t>(leaf->taxon) - 1][0]);
}

}  // namespace
}  // namespace vemra
