/*
 * Checks the survival computation, its result text and its plot without any window. Small data
 * sets are built as columns in memory and passed to the computation, whose result then goes to the
 * text or plot function. Columns come in pairs, times followed by event flags, and each pair is
 * one group. Curves and test statistics are held against outside references, while special and
 * refused inputs pin down the edge cases.
 */
#include <QImage>
#include <gtest/gtest.h>

#include <analyses/univariate/survival.h>
#include <analyses/univariate/survivalplot.h>
#include <analyses/univariate/survivaltexts.h>
#include <graph/grcontext.h>

namespace vemra {
namespace {

// A selection of columns given by their names and values (missing cells as
// missingvalue).
TcolumnsP survivalcolumns(const std::vector<std::pair<QString, std::vector<double>>>& columns) {
  // The program's vectors count from 1, so each gets one element more than it has values and
  // element 0 stays unused. The count must be the number of all cells, missing ones included.
  auto r = std::make_unique<Tcolumns>();
  for (const auto& [name, values] : columns) {
    auto c = std::make_unique<Tcolumn>();
    c->name = name;
    c->nall = static_cast<std::int32_t>(values.size());
    c->vec = TarrayD(c->nall + 1);
    for (std::int32_t i = 1; i <= c->nall; ++i) c->vec[i] = values[static_cast<std::size_t>(i - 1)];
    r->columnlist.push_back(std::move(c));
  }
  r->numcolumns = static_cast<std::int32_t>(columns.size());
  return r;
}

// Two groups with ties between events and censored times.
TcolumnsP survivalfixture() {
  // In group a an event and a censored time share 5. In group b two events share 4, and the time 5
  // stands last, out of order, so the computation cannot rely on sorted input.
  return survivalcolumns({{"a<1>", {3, 5, 5, 7, 8, 10, 12, 15}},
                          {"ca", {1, 1, 0, 1, 0, 1, 1, 0}},
                          {"b", {2, 4, 4, 6, 9, 11, 5}},
                          {"cb", {1, 1, 1, 0, 1, 0, 1}}});
}

Tsurvival survivalof(const Tcolumns& c) {
  Tsurvival s = survival(c);
  // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void; a test
  // goes on after an unexpected refusal.
  EXPECT_EQ(s.refusal, "");
  return s;
}

// R: summary(survfit(Surv(t, s) ~ 1)) per group; survdiff(..., rho = 0) for
// the log rank; statsmodels.duration.survfunc.survdiff(t, s, g,
// weight_type = "gb" / "tw") for the Wilcoxon and Tarone-Ware statistics.
TEST(Survival, CurvesAndTestsMatchReferences) {
  const Tsurvival s = survivalof(*survivalfixture());
  ASSERT_EQ(s.groups.size(), 2u);
  struct Texpected {
    std::vector<double> t, S;
    double maxt;
  };
  // Each curve starts with the row (0, 1) and has one row per distinct event time; censored times
  // only shrink the number at risk. In group b, 6 are at risk at 4 and two die: 6/7 * 4/6 =
  // 0.5714. The last number is the largest time, censored or not, up to which the curve is drawn.
  const Texpected expected[] = {
      {{0, 3, 5, 7, 10, 12}, {1, 0.875, 0.75, 0.6, 0.4, 0.2}, 15},
      {{0, 2, 4, 5, 9}, {1, 0.857142857142857, 0.571428571428571, 0.428571428571429, 0.214285714285714}, 11}};
  for (std::size_t m = 0; m < 2; ++m) {
    const Tsurvivalgroup& g = s.groups[m];
    ASSERT_EQ(g.nt, static_cast<std::int32_t>(expected[m].t.size()));
    for (std::int32_t k = 1; k <= g.nt; ++k) {
      EXPECT_EQ(g.t[k], expected[m].t[static_cast<std::size_t>(k - 1)]);
      EXPECT_NEAR(g.S[k], expected[m].S[static_cast<std::size_t>(k - 1)], 1e-14);
    }
    EXPECT_EQ(g.maxt, expected[m].maxt);
  }
  EXPECT_EQ(s.logrank.refusal, "");
  EXPECT_NEAR(s.logrank.chi2, 1.1546542772044355, 1e-12);
  // gammq's continued fraction stops at a relative change of 3e-7 per term.
  EXPECT_NEAR(s.logrank.p, 0.28257696163856005, 2e-8);
  EXPECT_NEAR(s.wilcoxon.chi2, 1.4416932907348243, 1e-12);
  EXPECT_NEAR(s.wilcoxon.p, 0.22986552565884777, 2e-8);
  EXPECT_NEAR(s.taroneware.chi2, 1.3525087433829046, 1e-12);
  EXPECT_NEAR(s.taroneware.p, 0.2448400133210975, 2e-8);
}

TEST(Survival, TextShowsGroupsAndTests) {
  const Tsurvival s = survivalof(*survivalfixture());
  // The average time is the sum of times over the rows, 65 / 8 = 8.125 for the first group, and
  // the average hazard is events over that sum, 5 / 65 = 0.076923. The < in the name is escaped so
  // that it is not read as markup, and the decimal sign is the argument's.
  EXPECT_EQ(survivaltext(s, QLatin1Char(',')),
            "<b>a&lt;1></b><br><b>Average time:</b><ind x=\"100\">8,125<ind x=\"200\"><b>Average hazard:</b>"
            "<ind x=\"320\">0,076923<br><br>"
            "<b>b</b><br><b>Average time:</b><ind x=\"100\">5,8571<ind x=\"200\"><b>Average hazard:</b>"
            "<ind x=\"320\">0,12195<br><br>"
            "<b>Log rank test</b><br><b>chi<sup>2</sup>:</b><ind x=\"100\">1,1547<ind x=\"200\">"
            "<b><i>p</i> (same):</b><ind x=\"320\">0,28258<br><br>"
            "<b>Wilcoxon test</b><br><b>chi<sup>2</sup>:</b><ind x=\"100\">1,4417<ind x=\"200\">"
            "<b><i>p</i> (same):</b><ind x=\"320\">0,22987<br><br>"
            "<b>Tarone-Ware test</b><br><b>chi<sup>2</sup>:</b><ind x=\"100\">1,3525<ind x=\"200\">"
            "<b><i>p</i> (same):</b><ind x=\"320\">0,24484<br><br>");
  // One group: its lines alone, no tests.
  const Tsurvival one = survivalof(*survivalcolumns({{"t", {1, 2}}, {"c", {1, 0}}}));
  EXPECT_EQ(survivaltext(one, QLatin1Char('.')),
            "<b>t</b><br><b>Average time:</b><ind x=\"100\">1.5<ind x=\"200\"><b>Average hazard:</b>"
            "<ind x=\"320\">0.33333<br><br>");
}

TEST(Survival, SpecialGroups) {
  // Identical groups: chi2 0, p 1.
  const Tsurvival same = survivalof(
      *survivalcolumns({{"a", {1, 2, 3}}, {"ca", {1, 0, 1}}, {"b", {1, 2, 3}}, {"cb", {1, 0, 1}}}));
  EXPECT_EQ(same.logrank.chi2, 0);
  EXPECT_EQ(same.logrank.p, 1);
  EXPECT_EQ(same.taroneware.p, 1);
  // A group without events stays at 1; an event at time 0 is a step there;
  // missing cells leave their row out.
  const Tsurvival special = survivalof(*survivalcolumns(
      {{"a", {4, 6, missingvalue}}, {"ca", {0, 0, 1}}, {"b", {0, 2, 3, 5}}, {"cb", {1, 1, missingvalue, 0}}}));
  // The row with a missing time is dropped, and with no events only the starting row remains.
  EXPECT_EQ(special.groups[0].n, 2);
  EXPECT_EQ(special.groups[0].nt, 1);
  EXPECT_EQ(special.groups[0].S[1], 1);
  const Tsurvivalgroup& b = special.groups[1];
  EXPECT_EQ(b.n, 3);
  ASSERT_EQ(b.nt, 3);
  // Row 1 is the start at S = 1, so the event at time 0 comes as a second row with the same time:
  // 2/3 of 3 rows survive it, then 1/3 after the event at 2.
  EXPECT_EQ(b.t[2], 0);
  EXPECT_NEAR(b.S[2], 2.0 / 3, 1e-15);
  EXPECT_NEAR(b.S[3], 1.0 / 3, 1e-15);
  // Everyone dies at the one event time: no variance, every test fails.
  const Tsurvival dead =
      survivalof(*survivalcolumns({{"a", {5, 5}}, {"ca", {1, 1}}, {"b", {5, 5}}, {"cb", {1, 1}}}));
  EXPECT_EQ(dead.logrank.refusal, "Log rank test failed");
  EXPECT_EQ(dead.wilcoxon.refusal, "Wilcoxon test failed");
  EXPECT_EQ(dead.taroneware.refusal, "Tarone-Ware test failed");
  EXPECT_TRUE(survivaltext(dead, QLatin1Char('.'))
                  .endsWith("<b>Log rank test failed</b><br><b>Wilcoxon test failed</b><br>"
                            "<b>Tarone-Ware test failed</b><br>"));
}

TEST(Survival, RefusalsLeaveTheResult) {
  const struct {
    std::vector<std::pair<QString, std::vector<double>>> columns;
    const char* message;
  } cases[] = {
      {{}, "No data selected"},
      {{{"t", {1, 2}}, {"c", {1, 1}}, {"u", {1, 2}}}, "Even number of columns must be selected"},
      {{{"t", {1}}, {"c", {1}}}, "More than one value must be given"},
      {{{"t", {1, 2}}, {"c", {1, 0}}, {"u", {1, 2}}, {"d", {1, 2}}}, "Error in input data for group 2"},
      {{{"t", {1, -2}}, {"c", {1, 0}}}, "Error in input data for group 1"},
  };
  // Calls survival directly, since survivalof expects no refusal. Groups are numbered from 1 in
  // the messages: the flag 2 in the fourth column belongs to group 2, the negative time to group
  // 1.
  for (const auto& c : cases) {
    const Tsurvival s = survival(*survivalcolumns(c.columns));
    EXPECT_EQ(s.refusal, c.message);
    EXPECT_TRUE(s.groups.empty());
  }
}

TEST(Survival, PlotDrawsStepsAndCensorMarks) {
  const Tsurvival s = survivalof(*survivalfixture());
  QImage bitmap(381, 346, QImage::Format_ARGB32);
  grcontextP g = newgraph(&bitmap, nullptr, nullptr);
  g->discretecolorscheme = 1;
  survivalplot(*g, s, true);
  EXPECT_EQ(g->legendstringlist, (QStringList{"a<1>", "b"}));
  // Group a: the step polyline on to its largest time, then ticks at the
  // censored times 5, 8 and 15 on the curve's levels.
  const grobject& a = g->grobjects[0];
  ASSERT_EQ(a.otyp, otype::Polyline);
  EXPECT_EQ(a.Color, g->legendcolors[1]);
  // Each event adds two points, the old level and the new one at the same time: 1 start + 5 * 2 +
  // 1 end at the largest time = 12 points.
  const std::vector<std::pair<double, double>> steps = {{0, 1}, {3, 1}, {3, 0.875}, {5, 0.875}, {5, 0.75},
                                                         {7, 0.75}, {7, 0.6}, {10, 0.6}, {10, 0.4}, {12, 0.4},
                                                         {12, 0.2}, {15, 0.2}};
  ASSERT_EQ(a.pointlistx.length(), static_cast<std::ptrdiff_t>(steps.size()));
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(a.pointlistx[static_cast<std::ptrdiff_t>(i)], steps[i].first);
    EXPECT_NEAR(a.pointlisty[static_cast<std::ptrdiff_t>(i)], steps[i].second, 1e-15);
  }
  // At 5 an event and a censored time coincide, and the tick sits on the level after the drop,
  // 0.75 rather than 0.875.
  const std::vector<std::pair<double, double>> ticks = {{5, 0.75}, {8, 0.6}, {15, 0.2}};
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    const grobject& t = g->grobjects[1 + i];
    EXPECT_EQ(t.otyp, otype::Line);
    EXPECT_EQ(t.x1, ticks[i].first);
    EXPECT_EQ(t.x2, ticks[i].first);
    EXPECT_NEAR(t.y1, ticks[i].second - 0.02, 1e-15);
    EXPECT_NEAR(t.y2, ticks[i].second + 0.02, 1e-15);
  }
  // Objects come group by group, a curve followed by its ticks: a takes 0 to 3, so b's curve is
  // number 4.
  EXPECT_EQ(g->grobjects[4].otyp, otype::Polyline);
  EXPECT_EQ(g->grobjects.size(), 7u);  // b's curve and ticks at 6 and 11
  EXPECT_EQ(g->yscalestart, 0);
  EXPECT_EQ(g->yscaleend, 1);
  EXPECT_LE(g->xscalestart, 0);
  EXPECT_GE(g->xscaleend, 15);
  // Drawing again on the same graph replaces its objects instead of adding to them, leaving the
  // two curves. The reference a belongs to the first drawing and must not be read after this call.
  survivalplot(*g, s, false);
  EXPECT_EQ(g->grobjects.size(), 2u);
}

}  // namespace
}  // namespace vemra
