#include "analyses/stratigraphy/conop.h"

#include <gtest/gtest.h>

#include <vector>

#include "conopfixture.h"

namespace vemra {
namespace {

// Traced by hand through the passes: gap 3 then 1 for n = 5, gap 1 for n = 3.
TEST(Conopsort, EqualKeysTakeTheOrderOfTheShellPasses) {
  struct Tcase {
    std::vector<double> key;  // [1..n]
    std::vector<std::int32_t> order;
  };
  const std::vector<Tcase> cases = {
      {{2, 1, 2, 1, 2}, {4, 2, 3, 1, 5}},  // the first pass jumps 4 over 2
      {{3, 1, 1}, {3, 2, 1}},              // the sink passes equal keys
      {{5, 4, 3, 2, 1, 0, -1}, {7, 6, 5, 4, 3, 2, 1}},
      {{1}, {1}},
  };
  for (const Tcase& c : cases) {
    const auto n = static_cast<std::int32_t>(c.key.size());
    std::vector<double> key(1, 0.0);
    key.insert(key.end(), c.key.begin(), c.key.end());
    std::vector<std::int32_t> L(n + 1);
    conopasort(key.data(), n, L.data());
    EXPECT_EQ(std::vector<std::int32_t>(L.begin() + 1, L.end()), c.order);
  }
}

TEST(Conoptables, SectionRowsReferenceRowsAndWeights) {
  // Section 1: T1 3..5 with T2 3..9 (equal FADs); section 2 has T1's LAD only.
  Tconoptables tb(conoptable({{3, 5, 3, 9}, {0, 4, 2, 6}}));
  ASSERT_TRUE(tb.refusal().isEmpty());
  EXPECT_EQ(tb.NOBS, 4);
  EXPECT_EQ(tb.NSE[1], 4);
  EXPECT_EQ(tb.NSE[2], 3);
  // Levels 3, 3, 5, 9 with the FADs in sort order T1, T2.
  EXPECT_EQ(tb.SCTTAXON[1][1], 1);
  EXPECT_EQ(tb.SCTTAXON[1][2], 2);
  EXPECT_EQ(tb.SCTTYPE[1][3], 2);
  EXPECT_EQ(tb.HOFROW[1], 2);
  EXPECT_EQ(tb.LOLROW[1], 3);
  // Section 2: F2 2, L1 4, L2 6: T1's missing FAD aims at the highest FAD.
  EXPECT_EQ(tb.HOFROW[2], 1);
  EXPECT_EQ(tb.LOLROW[2], 2);
  EXPECT_EQ(tb.ROWREF[1][3], 1);
  EXPECT_EQ(tb.ROWREF[1][4], 2);
  EXPECT_EQ(tb.ROWREF[2][4], 3);
  EXPECT_EQ(tb.W1[1][2], 0);
  EXPECT_EQ(tb.W2[1][2], 1);
}

TEST(Conoptables, Coexistence) {
  struct Tcase {
    const char* what;
    std::vector<std::vector<double>> sections;
    bool coexist;
  };
  const std::vector<Tcase> cases = {
      {"equal levels", {{1, 2, 2, 3}}, true},
      {"overlap", {{1, 4, 2, 6}}, true},
      {"one range inside the other", {{1, 9, 3, 4}}, true},
      {"apart", {{1, 2, 3, 4}}, false},
      {"apart in both orders", {{1, 2, 3, 4}, {3, 4, 1, 2}}, true},
      {"apart the same way twice", {{1, 2, 3, 4}, {1, 2, 5, 6}}, false},
      {"a FAD without its LAD below another start", {{1, 0, 3, 4}, {1, 2, 3, 4}}, true},
      {"a LAD without its FAD above another LAD", {{0, 5, 1, 3}, {1, 6, 7, 8}}, true},
  };
  for (const Tcase& c : cases) {
    Tconoptables tb(conoptable(c.sections));
    EXPECT_EQ(tb.COEXST[1][2] == 1, c.coexist) << c.what;
    EXPECT_EQ(tb.COEXST[2][1], tb.COEXST[1][2]) << c.what;
  }
}

// Penalties from tools/conop_bruteforce.py (SEQUENCES), which places the
// events independently of this code.
TEST(Conoptables, PenaltyOfASequence) {
  struct Tcase {
    const char* what;
    std::vector<std::vector<double>> sections;
    std::vector<std::int32_t> positions;  // FAD 1..n, then LAD 1..n
    double penalty;
  };
  const std::vector<std::vector<double>> three = {{1, 4, 2, 6, 5, 7}, {3, 5, 1, 2, 4, 8}, {2, 3, 0, 5, 1, 6}};
  // Four sections of five taxa with ties, missing events and half units;
  // shuffled sequences push long runs of events up (random.seed(4),
  // random.shuffle of 1..10, sequence_penalty in tools/conop_bruteforce.py).
  const std::vector<std::vector<double>> five = {{1, 6, 2, 9, 4, 5, 3, 8, 7, 10},
                                                 {2, 4, 1, 7, 0, 9, 5, 6, 3, 8},
                                                 {1.5, 3, 2.5, 2.5, 1, 6, 4, 0, 2, 5},
                                                 {3, 9, 1, 4, 2, 8, 5, 7, 6, 6}};
  const std::vector<Tcase> cases = {
      {"five taxa a", five, {9, 3, 1, 8, 7, 10, 6, 2, 5, 4}, 4433},
      {"five taxa b", five, {4, 6, 8, 3, 2, 10, 9, 5, 7, 1}, 4135.5},
      {"five taxa c", five, {10, 8, 7, 9, 3, 6, 1, 4, 5, 2}, 5433},
      {"five taxa d", five, {2, 7, 8, 4, 3, 9, 1, 6, 10, 5}, 3902.5},
      {"observed order", {{1, 5, 3, 7}}, {1, 2, 3, 4}, 0},
      {"FAD 2 units low", {{1, 5, 3, 7}}, {2, 1, 3, 4}, 2},
      {"LAD 2 units high", {{1, 5, 3, 7}}, {1, 2, 4, 3}, 2},
      {"FAD 2 units high", {{1, 5, 3, 7}}, {1, 3, 2, 4}, 154},
      {"agreeing sections", {{1, 3, 2, 4}, {10, 30, 20, 40}}, {1, 2, 3, 4}, 0},
      {"three taxa", three, {1, 2, 3, 4, 5, 6}, 7},
      {"three taxa reordered", three, {3, 1, 2, 6, 4, 5}, 16},
  };
  for (const Tcase& c : cases) {
    Tconoptables tb(conoptable(c.sections));
    std::vector<std::int32_t> perm(1, 0);
    perm.insert(perm.end(), c.positions.begin(), c.positions.end());
    EXPECT_DOUBLE_EQ(tb.FNABR(perm.data()), c.penalty) << c.what;
  }
}

TEST(Conoptables, EventsHoldThePlacementOfTheLastSequence) {
  Tconoptables tb(conoptable({{1, 5, 3, 7}}));
  const std::int32_t high[] = {0, 1, 3, 2, 4};  // T2's FAD above T1's LAD
  tb.FNABR(high);
  // Rows from the top: L2, F2, L1, F1; T2's FAD is pushed up to level 5.
  const double placed[] = {7, 5, 5, 1};
  const double taxa[] = {2, 2, 1, 1};
  for (std::int32_t r = 1; r <= 4; ++r) {
    EXPECT_EQ(tb.EVENTS[r][1], taxa[r - 1]);
    EXPECT_EQ(tb.EVENTS[r][6], placed[r - 1]);
  }
  const std::int32_t observed[] = {0, 1, 2, 3, 4};
  tb.FNABR(observed);
  EXPECT_EQ(tb.EVENTS[2][6], 5);  // now L1
  EXPECT_EQ(tb.EVENTS[3][6], 3);
}

TEST(Conoptables, TaxonMissingFromASectionCostsNothingThereButSteers) {
  // T3 only in section 2, T1 and T2 only in section 1.
  Tconoptables tb(conoptable({{1, 5, 3, 7, 0, 0}, {0, 0, 0, 0, 1, 2}}));
  EXPECT_EQ(tb.ROWREF[3][1], 2);  // section 1's highest FAD
  EXPECT_EQ(tb.ROWREF[3][2], 3);  // its lowest LAD
  const std::int32_t seq[] = {0, 1, 2, 5, 3, 4, 6};
  EXPECT_EQ(tb.FNABR(seq), 0);
  // Section 1: T3's FAD, second from the top, drops to its target row
  // (level 3) and holds T2's LAD down until both are pushed up for free to
  // level 7. Section 2: T2's LAD below T3's FAD stays at T3's FAD (level 1).
  EXPECT_EQ(tb.EVENTS[2][1], 3);
  EXPECT_EQ(tb.EVENTS[2][6], 7);
  EXPECT_EQ(tb.EVENTS[3][1], 2);
  EXPECT_EQ(tb.EVENTS[3][7], 1);
}

TEST(Conoptables, Refusals) {
  const struct {
    std::vector<std::vector<double>> sections;
    const char* text;
  } cases[] = {
      {{{1, 2, 3}}, "At least two taxa required"},
      {{{1, 2, 3, 0}, {1, 2, 3, 0}}, "Taxon T2 needs a FAD and a LAD in some section"},
      {{{1, 2, missingvalue, 4}}, "Taxon T2 needs a FAD and a LAD in some section"},
      {{{1, 2, -3, 4}}, "Levels must not be negative"},
      {{{1, 2, 3, 4}, {0, 0, 0, 0}}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(conoprefusal(conoptable(c.sections)), QString::fromLatin1(c.text));
  Tconoptables empty(conoptable({{1, 2, 3, 4}, {0, 0, 0, 0}}));
  EXPECT_EQ(empty.refusal(), QStringLiteral("I>TWOSPC"));
}

}  // namespace
}  // namespace vemra
