/*
 * Checks the steps that turn a presence/absence table into per-sample taxon sets and an
 * above/below order between samples. Input comes either as a small table passed through
 * buildsamplelevels, or as levels made directly by unitarysection when only section and taxa
 * matter. The steps change the level list in place, so the tests read the sets back afterwards
 * through levelstaxa. Taxa, sections and grid rows count from 1, whereas marker links and
 * superpos_level take list indices from 0.
 */
#include <gtest/gtest.h>

#include "analyses/stratigraphy/unitary.h"
#include "analyses/stratigraphy/unitarylevels.h"
#include "unitaryfixture.h"

namespace vemra {
namespace {

// Probes taxa 1 .. n in turn, so the result is ascending whatever the insertion order, and a taxon
// above n would go unnoticed.
std::vector<std::int32_t> levelstaxa(const levelT& lev, std::int32_t n) {
  std::vector<std::int32_t> out;
  for (std::int32_t t = 1; t <= n; ++t)
    if (inset16(t, lev.taxa)) out.push_back(t);
  return out;
}

using Taxa = std::vector<std::int32_t>;

TEST(Unitarylevels, SetOperations) {
  // 4095 is the highest taxon number the selection check accepts, so the sets are tried at their
  // upper end.
  setofbyte16 a{}, b{}, r{};
  for (int t : {1, 300, 4095}) includeset16(a, t);
  for (int t : {300, 4095}) includeset16(b, t);
  // The first argument is the subset: {300, 4095} lies in {1, 300, 4095}, not the reverse.
  EXPECT_TRUE(setsetin(b, a));
  EXPECT_FALSE(setsetin(a, b));
  subtractsets(r, a, b);
  EXPECT_TRUE(inset16(1, r) && !inset16(300, r) && !inset16(4095, r));
  // The destination is also an operand here, so intersect must work in place; a becomes {300,
  // 4095}.
  intersect(a, a, b);
  EXPECT_TRUE(equalset(a, b));
  subtractfrom(a, 300);
  subtractfrom(a, 4095);
  EXPECT_TRUE(empty(a));
}

TEST(Unitarylevels, ChosenSectionsAreRenumberedAndListPositionsKept) {
  const double m = missingvalue;
  Tmyarray arr = unitaryarray({{"A", "a1", {1, 0}},
                               {"A", "a2", {0, 1}},
                               {"B", "b1", {1, 1}},
                               {"C", "c1", {m, 2}},
                               {"C", "c2", {0, -1}}},
                              {"t1", "t2"});
  // The flags follow the sections in order of first appearance. Dropping B makes C section 2,
  // while seclist still holds its old number 3.
  const Tsamplelevels s = buildsamplelevels(arr, {true, false, true});
  EXPECT_EQ(s.numsections, 2);
  EXPECT_EQ(s.seclist, (std::vector<std::int32_t>{1, 3}));
  ASSERT_EQ(s.levels.size(), 4u);
  const levelT& c1 = s.levels[2];
  EXPECT_EQ(c1.section, 2);
  EXPECT_EQ(c1.level, 1);
  // gridrow counts table rows including the dropped b1, hence 4; orglevel and levetag count kept
  // samples only, hence 3.
  EXPECT_EQ(c1.gridrow, 4);
  EXPECT_EQ(c1.orglevel, 3);
  EXPECT_EQ(c1.levetag, 3);
  EXPECT_EQ(c1.levelabel, "c1");
  // A missing cell is no presence, nor a value of 0 or below.
  EXPECT_EQ(levelstaxa(c1, 2), (Taxa{2}));
  // A sample without taxa still keeps its place in the list and its level number.
  EXPECT_EQ(levelstaxa(s.levels[3], 2), Taxa{});
  EXPECT_EQ(s.levels[3].level, 2);
}

TEST(Unitarylevels, SelectionChecks) {
  struct Case {
    int taxa;
    bool group;
    bool apart;
    QString message;
  };
  const std::vector<Case> cases = {
      {4095, true, false, ""},
      {4096, true, false, "Too many taxa (max 4095)"},
      {1, true, false, "Too few taxa (min 2)"},
      {3, false, false, "Need one group column (sections)"},
      {3, true, true, "Rows of section A must be adjacent"},
  };
  for (const Case& c : cases) {
    QStringList names;
    for (int t = 1; t <= c.taxa; ++t) names << QString::number(t);
    std::vector<double> v(static_cast<std::size_t>(c.taxa), 1.0);
    // With apart set the rows run A, B, A, which splits section A.
    Tmyarray arr = unitaryarray({{"A", "a1", v}, {"B", "b1", v}, {c.apart ? "A" : "B", "x", v}}, names);
    if (!c.group) arr.numgroups = 0;
    // The counts are checked on taking the selection, the sections on the run.
    const QString refusal = checkunitaryselection(arr);
    // The section check is consulted only when the count check returned an empty message.
    EXPECT_EQ(refusal.isEmpty() ? unitarysections(arr).refusal : refusal, c.message) << c.taxa;
  }
}

TEST(Unitarylevels, DuplicatedNamesOneLineEach) {
  // Each repeat after the first occurrence gives a line, so three times "a" gives two.
  EXPECT_EQ(duplicatedtaxa({"a", "b", "a", "a", "c"}),
            (QStringList{"Taxon a duplicated", "Taxon a duplicated"}));
}

TEST(Unitarylevels, EndemicTaxaNulled) {
  Tmyarray arr = unitaryarray({{"A", "a1", {1, 1, 0}}, {"A", "a2", {1, 0, 0}}, {"B", "b1", {0, 1, 0}}},
                              {"endemic", "both", "nowhere"});
  Tsamplelevels s = buildsamplelevels(arr, {true, true});
  // Sections count, not samples: taxon 1 occurs twice but only in A, so it goes, leaving a2 empty;
  // taxon 2 occurs in A and B and stays.
  nullendemictaxa(s.levels, 3);
  EXPECT_EQ(levelstaxa(s.levels[0], 3), (Taxa{2}));
  EXPECT_EQ(levelstaxa(s.levels[1], 3), Taxa{});
  EXPECT_EQ(levelstaxa(s.levels[2], 3), (Taxa{2}));
}

// List order is the stratigraphic order, top first, so callers keep the levels of a section
// adjacent.
Tlevellist unitarysection(const std::vector<std::pair<std::int32_t, Taxa>>& levels) {
  Tlevellist out;
  for (const auto& [section, taxa] : levels) {
    levelT lev;
    lev.section = section;
    for (std::int32_t t : taxa) includeset16(lev.taxa, t);
    out.push_back(lev);
  }
  return out;
}

TEST(Unitarylevels, RangeThroughFillingWithinASection) {
  // Taxon 1 at positions 2 and 5 of section 1 (positions from 1).
  Tlevellist levels = unitarysection({{1, {2}}, {1, {1}}, {1, {}}, {1, {}}, {1, {1}}, {1, {2}}, {2, {1}}});
  // Without links each section is filled alone: taxon 1 in section 2 does not extend the range
  // from section 1 into position 6.
  ASSERT_TRUE(rangethroughfill(levels, nullptr));
  const std::vector<Taxa> want = {{2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}, {2}, {1}};
  for (std::size_t p = 0; p < levels.size(); ++p) EXPECT_EQ(levelstaxa(levels[p], 2), want[p]) << p;
}

TEST(Unitarylevels, FillingFollowsMarkerLinks) {
  // Section 1: 0, 1; section 2: 2, 3. Taxon 1 at level 0 and at level 3; the
  // link (1, 2) puts level 1 above level 2, so taxon 1 spans 0 .. 3 and fills
  // level 1 (found at 0 above, at 3 below through the link) and level 2.
  Tlevellist levels = unitarysection({{1, {1}}, {1, {}}, {2, {}}, {2, {1}}});
  const Tmarkerlinks links = {{1, 2}};
  ASSERT_TRUE(rangethroughfill(levels, &links));
  for (std::size_t p = 0; p < 4; ++p) EXPECT_EQ(levelstaxa(levels[p], 1), (Taxa{1})) << p;
}

TEST(Unitarylevels, MarkerCycleRefused) {
  Tlevellist levels = unitarysection({{1, {1}}, {1, {}}, {2, {}}, {2, {1}}});
  const Tlevellist before = levels;
  // The links close a loop, 0 over 1 over 2 over 3 over 0. A refused fill must leave every set as
  // it was.
  const Tmarkerlinks links = {{1, 2}, {3, 0}};
  EXPECT_FALSE(rangethroughfill(levels, &links));
  for (std::size_t p = 0; p < 4; ++p) EXPECT_TRUE(equalset(levels[p].taxa, before[p].taxa));
  Tlevelorder order;
  EXPECT_FALSE(order.build(levels, &links));
}

TEST(Unitarylevels, LevelOrderThroughSectionsAndLinks) {
  Tlevellist levels = unitarysection({{1, {}}, {1, {}}, {2, {}}, {2, {}}, {3, {}}});
  const Tmarkerlinks links = {{1, 2}};
  Tlevelorder order;
  ASSERT_TRUE(order.build(levels, &links));
  // A level counts as superposed on itself.
  EXPECT_TRUE(order.superpos_level(0, 0));
  // Reached in three steps: 0 to 1 in section 1, the link to 2, then 3 in section 2.
  EXPECT_TRUE(order.superpos_level(0, 3));
  EXPECT_FALSE(order.superpos_level(3, 0));
  EXPECT_FALSE(order.superpos_level(2, 1));
  // Section 3 has no link, so false can mean unrelated as well as below.
  EXPECT_FALSE(order.superpos_level(1, 4));
}

TEST(Unitarylevels, SectionSimilarities) {
  // S and T share 3 of 7 distinct taxa: 42 %; U has none, and a missing cell
  // is no presence.
  const double m = missingvalue;
  Tmyarray arr = unitaryarray({{"S", "s1", {1, 1, 0, 0, 0, 0, 0}},
                               {"S", "s2", {0, 0, 1, 1, 1, 0, 0}},
                               {"T", "t1", {1, 1, 1, 0, 0, 1, 1}},
                               {"U", "u1", {m, 0, 0, 0, 0, 0, 0}}},
                              {"1", "2", "3", "4", "5", "6", "7"});
  const auto sims = sectionsimilarities(arr);
  // Three sections give three pairs. Samples are pooled per section, and 300 / 7 = 42.86 is cut to
  // 42, not rounded.
  ASSERT_EQ(sims.size(), 3u);
  EXPECT_EQ(sims[0].section1, "S");
  EXPECT_EQ(sims[0].section2, "T");
  EXPECT_EQ(sims[0].common, 3);
  EXPECT_EQ(sims[0].percentage, 42);
  EXPECT_EQ(sims[1].percentage, 0);
  EXPECT_EQ(sims[2].percentage, 0);
}

}  // namespace
}  // namespace vemra
