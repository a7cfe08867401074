#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <analyses/stratigraphy/stratdiversity.h>

namespace vemra {
namespace {

constexpr double Und = missingvalue;  // an undefined value

// A sheet selection, rows top (youngest level) first.
Tmyarray divsheet(const std::vector<std::vector<double>>& rows) {
  Tmyarray s;
  s.numrows = static_cast<std::int32_t>(rows.size());
  s.numcolumns = static_cast<std::int32_t>(rows.front().size());
  s.arr = TarrayDD(s.numrows + 1, s.numcolumns + 1);
  for (std::int32_t i = 1; i <= s.numrows; ++i) {
    for (std::int32_t j = 1; j <= s.numcolumns; ++j) s.arr[i][j] = rows[i - 1][j - 1];
    s.rownames << QStringLiteral("r%1").arg(i);
  }
  return s;
}

// Six levels, taxa A..E. Bottom-up: level 1 {B, D}, 2 {A, B, D}, 3 {B, C, D},
// 4 {B, E}, 5 {A, B}, 6 {B, E}. A is found at levels 2 and 5 only; E's gap at
// level 5 is a missing cell, D's absence at level 4 a negative one.
const std::vector<std::vector<double>> sixlevels = {
    {0, 3, 0, 0, 1},      // level 6
    {2, 1, 0, 0, Und},      // level 5
    {0, 4, 0, -1, 2},     // level 4
    {0, 1, 5, 1, 0},      // level 3
    {1, 1, 0, 2, 0},      // level 2
    {0, 2, 0, 1, 0},      // level 1
};

void expectseries(const TarrayD& got, const std::vector<double>& want, const char* what) {
  ASSERT_EQ(got.length(), static_cast<std::ptrdiff_t>(want.size()) + 1) << what;
  for (std::size_t k = 1; k <= want.size(); ++k) {
    if (want[k - 1] == Und)
      EXPECT_TRUE(ismissing(got[k])) << what << " level " << k << " = " << got[k];
    else
      EXPECT_NEAR(got[k], want[k - 1], 1e-12) << what << " level " << k;
  }
}

struct Tdivcase {
  const char* name;
  Tdiversityoptions options;
  std::vector<double> richness, orig, extinct;
};

// Hand counts from the definitions on the six-level table.
TEST(Stratdiversity, SixLevelTableByMethodAndMetric) {
  const double l15 = std::log(1.5), l2 = std::log(2.0), lh = std::log(0.5);
  const std::vector<double> rt{2, 3, 4, 3, 3, 2}, raw{2, 3, 3, 2, 2, 2};
  const std::vector<Tdivcase> cases = {
      {"range-through counts", {true, false, Tdivmethod::simple, Tdivmetric::counts}, rt,
       {Und, 1, 1, 1, 0, 0}, {0, 0, 2, 0, 1, Und}},
      {"range-through ratios", {true, false, Tdivmethod::simple, Tdivmetric::ratios}, rt,
       {Und, 1.0 / 3, 0.25, 1.0 / 3, 0, 0}, {0, 0, 0.5, 0, 1.0 / 3, Und}},
      // Taxa crossing both boundaries of level k: B and D at 2, A and B at 3
      // and 4, B and E at 5.
      {"range-through rates", {true, false, Tdivmethod::simple, Tdivmetric::rates}, rt,
       {Und, l15, 0, l15, 0, Und}, {Und, 0, l15, 0, l15, Und}},
      {"raw counts", {false, false, Tdivmethod::simple, Tdivmetric::counts}, raw,
       {Und, 1, 1, 1, 1, 1}, {0, 1, 2, 1, 1, Und}},
      // Level 5: sb = 1 (B at 3, 4, 5), sa = 1 (B at 5, 6), pt = 1 (E): both
      // sampling terms 1/2.
      {"three-timer ratios", {true, false, Tdivmethod::threetimer, Tdivmetric::ratios}, rt,
       {Und, 1, 1, 1, 0.5, Und}, {Und, 1, 2, 1, 0.5, Und}},
      {"three-timer rates", {true, false, Tdivmethod::threetimer, Tdivmetric::rates}, rt,
       {Und, 0, 0, 0, lh, Und}, {Und, 0, l2, 0, lh, Und}},
      // Gap-fillers: A (2 and 5, not 4) at level 3 above and level 4 below.
      {"gap-filler ratios", {false, false, Tdivmethod::gapfiller, Tdivmetric::ratios}, raw,
       {Und, 1, 1, 0.5, 1, Und}, {Und, 1, 1, 1, 1, Und}},
      {"gap-filler rates", {false, false, Tdivmethod::gapfiller, Tdivmetric::rates}, raw,
       {Und, 0, 0, lh, 0, Und}, {Und, 0, 0, 0, 0, Und}},
      // Endpoint weights: C alone at level 3 adds 1/3, A and D at one
      // neighbour 1/2 each.
      {"endpoint adjusted", {true, true, Tdivmethod::simple, Tdivmetric::counts}, {2, 2.5, 2 + 1.0 / 3 + 0.5, 2.5, 2.5, 2},
       {Und, 1, 1, 1, 0, 0}, {0, 0, 2, 0, 1, Und}},
  };
  const Tmyarray a = divsheet(sixlevels);
  for (const Tdivcase& c : cases) {
    SCOPED_TRACE(c.name);
    const Tdiversityseries d = stratdiversity(a, c.options);
    expectseries(d.richness, c.richness, "richness");
    expectseries(d.orig, c.orig, "origination");
    expectseries(d.extinct, c.extinct, "extinction");
  }
}

// Four levels: X at level 1, Y at 4, Z at 1 and 4; levels 2 and 3 empty.
TEST(Stratdiversity, EmptyLevelsAndZeroRatiosAreUndefined) {
  const Tmyarray a = divsheet({{0, 1, 1}, {0, 0, 0}, {0, 0, 0}, {1, 0, 1}});
  const std::vector<Tdivcase> cases = {
      {"ratios of empty levels", {false, false, Tdivmethod::simple, Tdivmetric::ratios}, {2, 0, 0, 2},
       {Und, Und, Und, 1}, {1, Und, Und, Und}},
      {"no boundary crossers", {false, false, Tdivmethod::simple, Tdivmetric::rates}, {2, 0, 0, 2},
       {Und, Und, Und, Und}, {Und, Und, Und, Und}},
      {"no three-timers", {true, false, Tdivmethod::threetimer, Tdivmetric::ratios}, {2, 1, 1, 2},
       {Und, Und, Und, Und}, {Und, Und, Und, Und}},
      // Z is a gap-filler of both levels: the ratios are 0 where it is the
      // whole denominator, and their logarithms undefined.
      {"gap-filler ratios", {false, false, Tdivmethod::gapfiller, Tdivmetric::ratios}, {2, 0, 0, 2},
       {Und, Und, 0, Und}, {Und, 0, Und, Und}},
      {"gap-filler rates", {false, false, Tdivmethod::gapfiller, Tdivmetric::rates}, {2, 0, 0, 2},
       {Und, Und, Und, Und}, {Und, Und, Und, Und}},
  };
  for (const Tdivcase& c : cases) {
    SCOPED_TRACE(c.name);
    const Tdiversityseries d = stratdiversity(a, c.options);
    expectseries(d.richness, c.richness, "richness");
    expectseries(d.orig, c.orig, "origination");
    expectseries(d.extinct, c.extinct, "extinction");
  }
}

}  // namespace
}  // namespace vemra
