#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <analyses/curvefit/gausspacking.h>

namespace vemra {
namespace {

constexpr double packmissing = 2147483647.0;

// A selection of the given rows (gradient first, then the taxa).
Tmyarray packarray(const std::vector<std::vector<double>>& rows) {
  Tmyarray a;
  a.numrows = static_cast<std::int32_t>(rows.size());
  a.numcolumns = static_cast<std::int32_t>(rows[0].size());
  a.arr = TarrayDD(a.numrows + 1, a.numcolumns + 1);
  for (std::int32_t i = 1; i <= a.numrows; ++i)
    for (std::int32_t j = 1; j <= a.numcolumns; ++j) a.arr[i][j] = rows[i - 1][j - 1];
  return a;
}

// SciPy: curve_fit(a exp(-(x - b)^2 / (2 c^2)), t, y, p0 = (12, 5.3488, 2.2963),
// method = "lm") from the start values max y, sum t y / sum y and the spread
// of t where y > 0; R^2 = 1 - SSres/SStot.
TEST(SpeciesPacking, MatchesCurveFitAndHandlesDegenerateTaxa) {
  const Tmyarray a = packarray({{1, 0, 0, 0},
                                {2, 1, 0, 3},
                                {3, 3, 0, packmissing},
                                {4, 8, 0, 3},
                                {5, 12, 0, 3},
                                {6, 10, 0, 3},
                                {7, 6, 0, 3},
                                {8, 2, 0, 3},
                                {9, 1, 0, 3},
                                {10, 0, 0, 0}});
  const Tspeciespack r = speciespack(a);
  ASSERT_EQ(r.N, 3);
  EXPECT_EQ(r.minx, 1);
  EXPECT_EQ(r.maxx, 10);
  EXPECT_NEAR(r.avec[1], 11.860862464227303, 1e-6);
  EXPECT_NEAR(r.bvec[1], 5.284002142954805, 1e-6);
  EXPECT_NEAR(std::fabs(r.cvec[1]), 1.4361362145179528, 1e-6);
  EXPECT_NEAR(r.r2vec[1], 0.9948236428081343, 1e-8);
  // Absent everywhere: 0, 1, 1 without a fit; its R^2 has no spread to explain.
  EXPECT_EQ(r.avec[2], 0);
  EXPECT_EQ(r.bvec[2], 1);
  EXPECT_EQ(r.cvec[2], 1);
  EXPECT_TRUE(std::isnan(r.r2vec[2]));
  EXPECT_TRUE(std::isfinite(r.avec[3]));
}

// A taxon of negative values alone is present at no value of the gradient:
// no search for the one value where it is present (which ran off the end),
// but its largest value and weighted mean gradient value (20 / 7) as the
// starts the fit keeps.
TEST(SpeciesPacking, ATaxonOfNegativeValuesIsPresentNowhere) {
  const Tspeciespack r = speciespack(packarray({{1, 0, -1}, {2, 1, -2}, {3, 3, -1}, {4, 1, -3}}));
  ASSERT_EQ(r.N, 2);
  EXPECT_EQ(r.avec[2], -1);
  EXPECT_NEAR(r.bvec[2], 20.0 / 7, 1e-12);
}

// The same gradient and abundances in other units (every cell times one
// factor): the same gradient range and fits, read in the data's unit, and
// the same R^2. Near
// 1E-298 the sums of squares alone would underflow and leave R^2 undefined.
TEST(SpeciesPacking, TheSameFitsInEveryUnit) {
  const std::vector<std::vector<double>> rows = {{1, 0, 2}, {2, 1, 4}, {3, 3, 7}, {4, 8, 9}, {5, 12, 7},
                                                 {6, 10, 5}, {7, 6, 2}, {8, 2, 1}, {9, 1, 0}, {10, 0, 0}};
  const Tspeciespack r = speciespack(packarray(rows));
  for (const double factor : {1e-298, 1e-150, 1e100}) {
    std::vector<std::vector<double>> scaled = rows;
    for (auto& row : scaled)
      for (double& v : row) v *= factor;
    const Tspeciespack s = speciespack(packarray(scaled));
    EXPECT_EQ(s.minx, 1 * factor);
    EXPECT_EQ(s.maxx, 10 * factor);
    for (std::int32_t j = 1; j <= 2; ++j) {
      EXPECT_NEAR(s.avec[j] / factor, r.avec[j], 1e-6 * std::fabs(r.avec[j])) << factor << " " << j;
      EXPECT_NEAR(s.bvec[j] / factor, r.bvec[j], 1e-6 * std::fabs(r.bvec[j])) << factor << " " << j;
      EXPECT_NEAR(std::fabs(s.cvec[j]) / factor, std::fabs(r.cvec[j]), 1e-6 * std::fabs(r.cvec[j]))
          << factor << " " << j;
      EXPECT_NEAR(s.r2vec[j], r.r2vec[j], 1e-8) << factor << " " << j;
    }
  }
}

TEST(SpeciesPacking, SingleOccurrenceAndMissingGradient) {
  const Tmyarray a = packarray({{packmissing, 5, 5},
                                {2, 0, packmissing},
                                {4, 7, packmissing},
                                {12, 0, packmissing}});
  const Tspeciespack r = speciespack(a);
  EXPECT_EQ(r.minx, 2);
  EXPECT_EQ(r.maxx, 12);
  // Present in one row only: no spread, so its start values and a tolerance
  // of a hundredth of the gradient's range.
  EXPECT_EQ(r.avec[1], 7);
  EXPECT_EQ(r.bvec[1], 4);
  EXPECT_DOUBLE_EQ(r.cvec[1], 0.1);
  // No complete pair at all counts as absent, not as -2147483647.
  EXPECT_EQ(r.avec[2], 0);
  EXPECT_EQ(r.bvec[2], 1);
}

// A gradient of one value, 0.7 or 0.1 (no binary fraction), or 0.3 beside
// 0.1 + 0.2, leaves the taxa without spread along it, as 0.5 does: the value
// as their optimum, a tolerance of a hundredth of the gradient's range, 0
// (not 5.5E-19 from a range of rounding), a range of none, and the R^2 of
// 0.5, not a fit to the rounding of the value.
TEST(SpeciesPacking, AGradientOfOneValueGivesEveryValueTheSameAnswer) {
  std::vector<std::vector<double>> rows;
  for (int r = 1; r <= 20; ++r) rows.push_back({0, double((r * 7 + 5) % 17) + 2.5, double((r * 7 + 9) % 17) + 3});
  for (auto& row : rows) row[0] = 0.5;
  const Tspeciespack own = speciespack(packarray(rows));
  for (const auto& [even, odd] : {std::pair{0.7, 0.7}, std::pair{0.1, 0.1}, std::pair{0.3, 0.1 + 0.2}}) {
    SCOPED_TRACE(odd);
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i][0] = i % 2 ? odd : even;
    const Tspeciespack r = speciespack(packarray(rows));
    EXPECT_EQ(r.maxx, r.minx);
    for (std::int32_t j = 1; j <= 2; ++j) {
      EXPECT_EQ(r.cvec[j], 0) << j;
      EXPECT_EQ(r.bvec[j], even) << j;
      EXPECT_NEAR(r.r2vec[j], own.r2vec[j], 1e-12) << j;
    }
  }
}

// A taxon present at 1E11 + 0.1, + 0.2 and + 0.3 (apart in their 12th
// digit) has a spread along the gradient, read from those values: fitted
// from the middle, where a spread of 8E-13 of their size was taken for a
// single value (the first, with a hundredth of the range as tolerance).
TEST(SpeciesPacking, ValuesApartInTheTwelfthDigitHaveSpread) {
  const Tspeciespack r = speciespack(packarray({{1e11 + 0.1, 1}, {1e11 + 0.2, 3}, {1e11 + 0.3, 1}}));
  EXPECT_EQ(r.avec[1], 3);
  EXPECT_NEAR(r.bvec[1], 1e11 + 0.2, 1e-3);
  EXPECT_GT(r.cvec[1], 10 * (r.maxx - r.minx) / 100);
}

// The curve keeps its shape at any scale of the gradient, and a curve of no
// width is its maximum at the optimum alone.
TEST(SpeciesPacking, ResponseAtAnyScale) {
  for (const double scale : {1.0, 1e-300, 1e140}) {
    SCOPED_TRACE(scale);
    EXPECT_DOUBLE_EQ(gaussianresponse(8, 3 * scale, 2 * scale, 5 * scale), 8 * std::exp(-0.5));
    EXPECT_EQ(gaussianresponse(8, 3 * scale, 2 * scale, 3 * scale), 8);
  }
  EXPECT_EQ(gaussianresponse(8, 3, 0, 3), 8);
  EXPECT_EQ(gaussianresponse(8, 3, 0, 3.5), 0);
  // The optimum of a curve of no width is a value of the gradient, which
  // those equal to it within rounding share.
  EXPECT_EQ(gaussianresponse(8, 0.3, 0, 0.1 + 0.2), 8);
}

}  // namespace
}  // namespace vemra
