#include <gtest/gtest.h>

#include <analyses/stratigraphy/rasc.h>

#include "rascfixture.h"

namespace vemra {
namespace {

constexpr double rascmiss = missingvalue;

// s2 holds every observed pair frequency of s in the order of rank.
void expectfrequenciesinorder(const Trascresult& r) {
  for (std::int32_t p = 1; p <= r.ev.N; ++p)
    for (std::int32_t q = 1; q <= r.ev.N; ++q)
      EXPECT_EQ(r.s2[p][q], r.s[r.rank[p]][r.rank[q]]) << p << "," << q;
}

TEST(RascRanking, EventsRetainedByWellThreshold) {
  // C is found in one well; an empty cell (missing value) counts as not found.
  const Tmyarray a = rasctable({{1, 2, 0, rascmiss}, {2, 3, 0, 4}, {0, 1, 5, 6}}, {"A", "B", "C", "D"});
  const Trascevents two = rascevents(a, 2);
  ASSERT_EQ(two.N, 3);
  EXPECT_EQ(two.eventindices[3], 4);
  EXPECT_EQ(two.events[1][3], 0);
  EXPECT_EQ(two.events[3][3], 6);
  EXPECT_EQ(rascevents(a, 1).N, 4);
  // A well threshold above the number of wells retains nothing.
  EXPECT_EQ(rascevents(a, 4).N, 0);
  EXPECT_EQ(rasc(a, {4, 1, 1, 0}).ev.N, 0);
}

TEST(RascRanking, PairFrequenciesAndThreshold) {
  // A and B at equal depth in W2; A and C together only in W2; D never with another.
  const Tmyarray a = rasctable({{10, 20, 0, 0}, {15, 15, 30, 0}, {0, 5, 1, 0}, {0, 0, 0, 3}}, {"A", "B", "C", "D"});
  const Trascevents ev = rascevents(a, 1);
  const TarrayDD s = compute_s(ev, 1);
  EXPECT_EQ(s[1][2], 1.5);
  EXPECT_EQ(s[2][1], 0.5);
  EXPECT_EQ(s[1][3], 1);
  EXPECT_EQ(s[3][1], 0);
  EXPECT_EQ(s[2][3], 1);
  EXPECT_EQ(s[3][2], 1);
  for (std::int32_t i = 1; i <= 4; ++i) {
    EXPECT_EQ(s[i][i], 0);
    EXPECT_EQ(s[i][4] + s[4][i], 0);
  }
  // With the pair threshold 2, a pair seen together in one well is dropped.
  const TarrayDD s2 = compute_s(ev, 2);
  EXPECT_EQ(s2[1][3], 0);
  EXPECT_EQ(s2[3][1], 0);
  EXPECT_EQ(s2[1][2], 1.5);
  EXPECT_EQ(s2[3][2], 1);
}

TEST(RascRanking, PresortScoresAndExchangeOrder) {
  // The events of the fixture above in reversed columns: scores D 0, C 0.75,
  // B 0.75, A 3. The exchange sort moves equal scores past each other as
  // its exchanges go: B ends before C.
  const Tmyarray a = rasctable({{0, 0, 20, 10}, {0, 30, 15, 15}, {0, 1, 5, 0}, {3, 0, 0, 0}}, {"D", "C", "B", "A"});
  const Trascevents ev = rascevents(a, 1);
  TarrayD Ai;
  TarrayI rank;
  TarrayDD s2;
  presort(compute_s(ev, 1), ev.N, Ai, rank, s2);
  EXPECT_EQ(rascnames(a, ev.eventindices, rank, 4), (QStringList{"A", "B", "C", "D"}));
  EXPECT_EQ(Ai[1], 3);
  EXPECT_EQ(Ai[2], 0.75);
  EXPECT_EQ(Ai[4], 0);
  EXPECT_EQ(s2[1][2], 1.5);
}

TEST(RascRanking, ConsistentEventsNeedNoExchange) {
  // C above B above A in every well, in any column order.
  for (const QStringList& names : {QStringList{"C", "B", "A"}, QStringList{"A", "B", "C"}}) {
    std::vector<std::vector<double>> wells = {{1, 2, 3}, {5, 7, 9}, {2, 4, 8}};
    if (names[0] == "A")
      for (auto& w : wells) std::swap(w[0], w[2]);
    const Tmyarray a = rasctable(wells, names);
    const Trascresult r = rasc(a, {});
    EXPECT_EQ(rascnames(a, r.ev.eventindices, r.rank, 3), (QStringList{"C", "B", "A"}));
    EXPECT_EQ(r.hay.exchanges, 0);
    EXPECT_EQ(r.hay.cycles, 0);
    EXPECT_TRUE(r.hay.warnings.isEmpty());
    // Each event lies between its neighbours: empty range cells.
    for (std::int32_t p = 1; p <= 3; ++p) EXPECT_EQ(rangetext(r.irange, p), "") << p;
    expectfrequenciesinorder(r);
  }
}

TEST(RascRanking, CyclicContradictionIsBrokenAndRestored) {
  // A above B, B above C, C above A, once each.
  const Tmyarray a = rasctable({{1, 2, 0}, {0, 1, 2}, {2, 0, 1}}, {"A", "B", "C"});
  const Trascresult r = rasc(a, {});
  EXPECT_GT(r.hay.exchanges, 100);
  EXPECT_EQ(r.hay.cycles, 1);
  EXPECT_TRUE(r.hay.warnings.isEmpty());
  // The cut link (B, A) no longer holds the sequence up.
  EXPECT_EQ(rascnames(a, r.ev.eventindices, r.rank, 3), (QStringList{"B", "C", "A"}));
  expectfrequenciesinorder(r);
  // With a tolerance of 1 no pair is clearly out of order.
  EXPECT_EQ(rasc(a, {1, 1, 1, 1.0}).hay.exchanges, 0);
}

TEST(RascRanking, ExchangeLimitEndsTheRankingOnly) {
  // Ten events each above the next in one well, the last above the first: a
  // cycle too long for the ten-entry history, so only the limit ends it.
  std::vector<std::vector<double>> wells(10, std::vector<double>(10, 0.0));
  QStringList names;
  for (int i = 0; i < 10; ++i) {
    wells[static_cast<std::size_t>(i)][static_cast<std::size_t>(i)] = 1;
    wells[static_cast<std::size_t>(i)][static_cast<std::size_t>((i + 1) % 10)] = 2;
    names << QStringLiteral("E%1").arg(i + 1);
  }
  const Trascresult r = rasc(rasctable(wells, names), {});
  EXPECT_EQ(r.hay.exchanges, rascmaxexchanges);
  EXPECT_EQ(r.hay.warnings, QStringList{rascexchangestext});
  // The scaling still ran on the sequence reached.
  EXPECT_EQ(r.scaling.N, 10);
  EXPECT_GE(r.scaling.passes, 1);
}

TEST(RascRanking, RangeCells) {
  TarrayII irange(6, 3);
  const struct {
    std::int32_t p, lower, upper;
    const char* text;
  } cases[] = {{3, 0, 5, "-2-1"}, {2, 1, 3, ""}, {1, 0, 4, "0-2"}, {4, 1, 6, "-2-1"}};
  for (const auto& c : cases) {
    irange[c.p][1] = c.lower;
    irange[c.p][2] = c.upper;
    EXPECT_EQ(rangetext(irange, c.p), c.text) << c.p;
  }
  // Ranges on a matrix: position 2 has no event in majority order above it.
  TarrayDD s2(4, 4);
  s2[1][3] = 2;  // 1 above 3
  s2[2][3] = 1;  // 2 above 3
  const TarrayII r = computeranges(s2, 3);
  const std::int32_t limits[4][2] = {{}, {0, 3}, {0, 3}, {2, 4}};
  for (std::int32_t p = 1; p <= 3; ++p) {
    EXPECT_EQ(r[p][1], limits[p][0]) << p;
    EXPECT_EQ(r[p][2], limits[p][1]) << p;
  }
}

}  // namespace
}  // namespace vemra
