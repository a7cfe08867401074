#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <analyses/univariate/mantelcochran.h>
#include <analyses/univariate/mantelcochrantexts.h>

#include "measurementrows.h"

namespace vemra {
namespace {

Tmantelcochran mantelcochranof(const std::vector<std::pair<double, double>>& rows) {
  const Tmantelcochran m = mantelcochran(test::measurementrows(rows));
  EXPECT_TRUE(m.refusal.isEmpty()) << m.refusal.toStdString();
  return m;
}

// R: mantelhaen.test(array(c(12,5,8,15, 7,9,3,11, 20,14,10,18), c(2,2,3)), correct = TRUE)
// (|D| >= 0.5 here, where R keeps the correction too).
TEST(MantelCochran, ThreeTablesAgainstR) {
  const Tmantelcochran m = mantelcochranof({{12, 8}, {5, 15}, {7, 3}, {9, 11}, {20, 10}, {14, 18}});
  EXPECT_NEAR(m.chi2, 8.31074460394235537, 1e-10);
  EXPECT_NEAR(m.p, 0.00394112308840031, 1e-9);
  EXPECT_NEAR(m.oddsratio, 3.09594000517196788, 1e-12);
  EXPECT_NEAR(m.lower, 1.49417483581600585, 1e-4);  // R uses qnorm(0.975), we 1.96
  EXPECT_NEAR(m.upper, 6.41480788316829376, 1e-3);
}

TEST(MantelCochran, OneTableAndClampedCorrection) {
  // One table: (n - 1)/n times R's chisq.test(matrix(c(12,5,8,15), 2), correct = TRUE)
  // statistic 3.68286445012788; the odds ratio is ad/(bc).
  const Tmantelcochran one = mantelcochranof({{12, 8}, {5, 15}});
  EXPECT_NEAR(one.chi2, 3.68286445012788 * 39 / 40, 1e-11);
  EXPECT_NEAR(one.oddsratio, 12.0 * 15 / (8 * 5), 1e-14);
  // |D| = 0.238 < 0.5: the clamped correction gives 0 and p = 1.
  const Tmantelcochran small = mantelcochranof({{5, 5}, {5, 6}});
  EXPECT_EQ(small.chi2, 0);
  EXPECT_NEAR(small.p, 1, 1e-12);
}

TEST(MantelCochran, UndefinedValues) {
  // R = 0: OR 0, no limits. S = 0: OR N/A. A table with total below 2 adds
  // nothing, so V = 0 leaves chi2 and p undefined.
  const Tmantelcochran rzero = mantelcochranof({{0, 4}, {3, 0}});
  EXPECT_EQ(rzero.oddsratio, 0);
  EXPECT_TRUE(std::isnan(rzero.lower) && std::isnan(rzero.upper));
  const Tmantelcochran szero = mantelcochranof({{4, 0}, {3, 2}});
  EXPECT_TRUE(std::isnan(szero.oddsratio) && std::isnan(szero.upper));
  const Tmantelcochran tiny = mantelcochranof({{1, 0}, {0, 0}});
  EXPECT_TRUE(std::isnan(tiny.chi2) && std::isnan(tiny.p));
}

TEST(MantelCochran, Refusals) {
  const struct {
    Tmyarray sel;
    const char* message;
  } cases[] = {
      {test::measurementrows({{1, 2}, {3, 4}, {5, 6}}), "Two columns, and even number of rows required"},
      {test::measurementrows({{1, 2}, {3, 4}}, 3), "Two columns, and even number of rows required"},
      {test::measurementrows({{1, 2}, {missingvalue, 4}}), "Missing values not supported"},
      // Counts are not negative (an odds ratio of -1 was shown).
      {test::measurementrows({{1, 2}, {3, 4}, {5, -2}, {3, 4}}), "Negative values not supported"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mantelcochran(c.sel).refusal, QString::fromLatin1(c.message));
  }
}

// The note at p = 0.05 is "not significant"; without V no verdict; undefined
// values read "N/A".
TEST(MantelCochran, TextAndNote) {
  Tmantelcochran m{2.5, 0.05, 3.095940005, std::nan(""), 6.4148, {}};
  EXPECT_EQ(mantelcochrantext(m, QLatin1Char(',')),
            "<b>chi<sup>2</sup><sub>MH</sub></b>:<ind x=\"150\">2,5<br><b><i>p</i> (no effect)</b>:<ind x=\"150\">"
            "0,05<br><b>Common odds ratio</b>:<ind x=\"150\">3,0959<br><b>95 % conf</b>:<ind x=\"150\">(N/A "
            "6,4148)<br>");
  const QString start = QStringLiteral("<i>Oltra says:</i> The odds ratio, pooled over all your 2x2 tables, is 3.096.");
  EXPECT_EQ(mantelcochrannote(m, QLatin1Char('.')),
            start + " This is not significantly different from 1 (<i>p</i> = 0.05), meaning there is no "
                    "significant effect in the 2x2 tables.");
  m.p = 0.0499;
  EXPECT_TRUE(mantelcochrannote(m, QLatin1Char('.')).contains(QStringLiteral(" This is significantly different")));
  m.p = std::nan("");
  EXPECT_EQ(mantelcochrannote(m, QLatin1Char('.')), start);
}

}  // namespace
}  // namespace vemra
