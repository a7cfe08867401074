#include "analyses/stratigraphy/conopanneal.h"

#include <gtest/gtest.h>

#include <vector>

#include "conopfixture.h"
#include "numerics/runtimerandom.h"

namespace vemra {
namespace {

TEST(Conopschedule, InvalidValuesAreReplacedWithTheirMessages) {
  struct Tcase {
    double steps, trials, T, ratio;
    std::int32_t wantsteps, wanttrials;
    double wantT, wantR;
    QStringList messages;
  };
  const std::vector<Tcase> cases = {
      {300, 20, 400, 95, 300, 20, 400, 0.95, {}},
      {1, 20, 400, 95, 300, 20, 400, 0.95, {QStringLiteral("Invalid cooling steps, using 300")}},
      {2.9, 1, 0.5, 100, 2, 1, 0.5, 1.0, {}},
      {50, 0, 0, 101, 50, 100, 400, 0.95,
       {QStringLiteral("Invalid trials per step, using 100"), QStringLiteral("Invalid initial temperature, using 400"),
        QStringLiteral("Invalid cooling ratio, using 95")}},
  };
  for (const Tcase& c : cases) {
    const Tconopschedule sc = conopschedule(c.steps, c.trials, c.T, c.ratio);
    EXPECT_EQ(sc.steps, c.wantsteps);
    EXPECT_EQ(sc.trials, c.wanttrials);
    EXPECT_EQ(sc.T, c.wantT);
    EXPECT_EQ(sc.R, c.wantR);
    EXPECT_EQ(sc.warnings, c.messages);
  }
}

TEST(Conopstart, SectionOneInOrderMissingFadsBelowMissingLadsAbove) {
  // Section 1 holds T1's FAD and T2 whole; T1's LAD and T3 only elsewhere.
  Tconoptables tb(conoptable({{2, 0, 1, 3, 0, 0}, {1, 9, 2, 3, 4, 5}}));
  setruntimeseed(7);
  const TarrayI pos = conopstart(tb);
  // nf = 1 (T3), nl = 2 (T1, T3): T3's FAD at 1; F2, F1, L2 at 2 to 4; the
  // LADs of T1 and T3 at 5 and 6 in random order.
  EXPECT_EQ(pos[3], 1);
  EXPECT_EQ(pos[2], 2);
  EXPECT_EQ(pos[1], 3);
  EXPECT_EQ(pos[5], 4);
  EXPECT_EQ(pos[4] + pos[6], 11);
  EXPECT_GE(pos[4], 5);
}

TEST(Conopstart, RepairsALadBelowTheFadOfACoexistingTaxon) {
  // In section 1 T1 ends below T2's start; section 2 shows them together.
  Tconoptables tb(conoptable({{1, 2, 3, 4}, {1, 5, 2, 6}}));
  ASSERT_EQ(tb.COEXST[1][2], 1);
  const TarrayI pos = conopstart(tb);
  // F1 1, L1 2, F2 3, L2 4, then L1 and F2 exchange: F2 2, L1 3.
  const std::int32_t want[] = {0, 1, 2, 3, 4};  // F1, F2, L1, L2
  for (int e = 1; e <= 4; ++e) EXPECT_EQ(pos[e], want[e]) << e;
}

TEST(Conopneighbour, MovesKeepEachFadBelowItsLadAndTheCoexistences) {
  Tconoptables tb(conoptable({{1, 4, 2, 6, 5, 7}, {3, 5, 1, 2, 4, 8}, {2, 3, 0, 5, 1, 6}}));
  setruntimeseed(12345);
  TarrayI current = conopstart(tb);
  Tconopneighbour nabr(tb);
  TarrayI trial(current.length());
  for (int k = 0; k < 2000; ++k) {
    ASSERT_TRUE(nabr.next(current, trial));
    std::vector<int> seen(7, 0);
    for (std::int32_t e = 1; e <= 6; ++e) ++seen[static_cast<std::size_t>(trial[e])];
    for (std::int32_t p = 1; p <= 6; ++p) ASSERT_EQ(seen[static_cast<std::size_t>(p)], 1);
    for (std::int32_t t = 1; t <= 3; ++t) {
      ASSERT_LT(trial[t], trial[3 + t]);
      for (std::int32_t u = 1; u <= 3; ++u) {
        if (u != t && tb.COEXST[t][u] == 1) {
          ASSERT_GT(trial[3 + t], trial[u]);
        }
      }
    }
    current = trial;
    nabr.violationfree();
  }
}

// Checking only the moved event's pairs draws the same moves as checking all.
TEST(Conopneighbour, ShortCheckAgreesWithTheFullOne) {
  Tconoptables tb(conoptable({{1, 4, 2, 6, 5, 7}, {3, 5, 1, 2, 4, 8}, {2, 3, 0, 5, 1, 6}}));
  setruntimeseed(99);
  const TarrayI start = conopstart(tb);
  const std::uint32_t seed = runtimeseed();
  std::vector<std::vector<std::int32_t>> runs[2];
  for (int shortcheck = 0; shortcheck < 2; ++shortcheck) {
    setruntimeseed(seed);
    Tconopneighbour nabr(tb);
    TarrayI current = start, trial(start.length());
    for (int k = 0; k < 500; ++k) {
      ASSERT_TRUE(nabr.next(current, trial));
      runs[shortcheck].emplace_back(trial.begin(), trial.end());
      current = trial;
      if (shortcheck == 1) nabr.violationfree();
    }
  }
  EXPECT_EQ(runs[0], runs[1]);
}

// The least penalties from tools/conop_bruteforce.py, which enumerates every
// admissible sequence; the default schedule reaches them.
TEST(Conopanneal, ReachesTheLeastPenaltyOfEveryAdmissibleSequence) {
  struct Tcase {
    const char* what;
    std::vector<std::vector<double>> sections;
    double least;
  };
  const std::vector<Tcase> cases = {
      {"two taxa, two sections", {{1, 5, 3, 8}, {2, 6, 1, 4}}, 3},
      {"three taxa, three sections", {{1, 4, 2, 6, 5, 7}, {3, 5, 1, 2, 4, 8}, {2, 3, 0, 5, 1, 6}}, 6},
      {"three taxa, one absent from a section", {{1, 3, 2, 5, 4, 6}, {2, 6, 1, 3, 0, 0}}, 3},
      {"two taxa, three sections in conflict", {{1, 2, 3, 4}, {3, 4, 1, 2}, {1, 4, 2, 3}}, 4},
  };
  for (const Tcase& c : cases)
    for (std::uint32_t seed : {1u, 2024u}) {
      setruntimeseed(seed);
      const Tconopresult r = simana(conoptable(c.sections), Tconopschedule());
      ASSERT_TRUE(r.refusal.isEmpty()) << c.what;
      EXPECT_EQ(r.best, c.least) << c.what << " seed " << seed;
      // The placement shown is the best sequence's.
      Tconoptables tb(conoptable(c.sections));
      EXPECT_EQ(tb.FNABR(r.BSTPRM.data()), r.best);
      for (std::int32_t t = 1; t <= r.NSPC; ++t) EXPECT_LT(r.BSTPRM[t], r.BSTPRM[r.NSPC + t]);
    }
}

TEST(Conopanneal, HistoryAndProgress) {
  const Tmyarray data = conoptable({{1, 5, 3, 8}, {2, 6, 1, 4}});
  Tconopschedule keep;
  keep.steps = 25;
  keep.trials = 5;
  keep.T = 10;
  keep.R = 1;
  std::vector<int> percents;
  std::vector<double> bests;
  Tconopprogress progress;
  progress.cooling = [&](int percent, double T) {
    percents.push_back(percent);
    EXPECT_EQ(T, 10);
  };
  progress.cooled = [&](double best) { bests.push_back(best); };
  const Tconopresult r = simana(data, keep, progress);
  EXPECT_EQ(percents, (std::vector<int>{40, 80}));
  ASSERT_EQ(bests.size(), 2u);
  EXPECT_EQ(bests[1], r.Phistory[20]);
  for (std::int32_t i = 1; i <= 25; ++i) EXPECT_EQ(r.Thistory[i], 10);
  for (std::int32_t i = 2; i <= 25; ++i) EXPECT_LE(r.Phistory[i], r.Phistory[i - 1]);

  keep.R = 0.5;
  const Tconopresult cooled = simana(data, keep);
  EXPECT_EQ(cooled.Thistory[1], 5);
  EXPECT_EQ(cooled.Thistory[3], 1.25);
}

// A single taxon (refused by the window) leaves no move but onto itself: the
// search gives up instead of drawing for ever.
TEST(Conopanneal, NoAdmissibleMoveEndsTheRun) {
  const Tconopresult r = simana(conoptable({{1, 2}, {3, 5}}), Tconopschedule());
  EXPECT_EQ(r.refusal, QString::fromLatin1(conopnomovetext));
}

TEST(Conopanneal, SectionWithoutEventsStopsTheRun) {
  const Tconopresult r = simana(conoptable({{1, 2, 3, 4}, {0, 0, 0, 0}}), Tconopschedule());
  EXPECT_EQ(r.refusal, QStringLiteral("I>TWOSPC"));
}

}  // namespace
}  // namespace vemra
