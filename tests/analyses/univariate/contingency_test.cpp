#include <gtest/gtest.h>

#include <cmath>

#include <analyses/univariate/contingency.h>
#include <analyses/univariate/contingencytexts.h>
#include <numerics/runtimerandom.h>

#include "cellselection.h"

namespace vemra {
namespace {

TarrayII countsof(const Tmyarray& arr) {
  Tcontingencycounts table = contingencycounts(arr);
  EXPECT_TRUE(table.refusal.isEmpty()) << table.refusal.toStdString();
  return std::move(table.counts);
}

// The 2 x 2 table 12, 7 / 5, 9. R: chisq.test(matrix(c(12,5,7,9),2), correct = TRUE):
// X^2 = 1.45599637881468, p = 0.22756821457581; fisher.test: p = 0.166320065773565,
// which is also the exact probability of the tables with these margins whose
// Yates statistic reaches the observed one (sum of dhyper over them).
TEST(Contingency, TwoByTwoTakesTheYatesCorrectionAlsoInTheMonteCarloTest) {
  const Tmyarray arr = test::cellselection(2, 2, {12, 7, 5.9, 9});  // 5.9 counts as 5
  const TarrayII counts = countsof(arr);
  const Tcntab c = cntab1(counts, 2, 2);
  EXPECT_TRUE(c.yates);
  EXPECT_EQ(c.df, 1);
  EXPECT_NEAR(c.chisq, 1.45599637881468, 1e-8);
  EXPECT_NEAR(c.prob, 0.22756821457581, 1e-8);
  EXPECT_NEAR(contingencyfisher(counts, 2, 2).p, 0.166320065773565, 1e-9);
  setruntimeseed(2024);
  QString message;
  EXPECT_NEAR(montecarl(counts, 2, 2, 99999, c.chisq).p, 0.166320065773565, 0.006);
  EXPECT_TRUE(message.isEmpty());
}

// |O - E| below 0.5 in every cell: the correction is clamped at 0.
// R: chisq.test(matrix(c(5,5,5,6),2), correct = TRUE): X^2 = 0, p = 1.
// With an empty third row the table is still 2 x 2 for df and Yates, and the
// Monte Carlo test refuses the zero row total.
TEST(Contingency, YatesClampAndAnEmptyRow) {
  const Tcntab c = cntab1(countsof(test::cellselection(2, 2, {5, 5, 5, 6})), 2, 2);
  EXPECT_EQ(c.chisq, 0);
  EXPECT_EQ(c.prob, 1);

  const TarrayII withempty = countsof(test::cellselection(3, 2, {12, 7, 5, 9, 0, 0}));
  const Tcntab e = cntab1(withempty, 3, 2);
  EXPECT_TRUE(e.yates);
  EXPECT_EQ(e.df, 1);
  EXPECT_NEAR(e.chisq, 1.45599637881468, 1e-8);
  const struct {
    TarrayII counts;
    std::int32_t m, n;
    const char* refusal;
  } refused[] = {
      {withempty, 3, 2, "Error in Monte Carlo: zero row total"},
      {countsof(test::cellselection(2, 2, {1, 0, 1, 0})), 2, 2, "Error in Monte Carlo: zero column total"},
      {countsof(test::cellselection(2, 2, {100000, 1, 100000, 1})), 2, 2,
       "Error in Monte Carlo: total count > 200,000"},
      {countsof(test::cellselection(1, 3, {1, 2, 3})), 1, 3, ""},
  };
  for (const auto& k : refused) {
    const Tmontecarlo r = montecarl(k.counts, k.m, k.n, 999, e.chisq);
    EXPECT_EQ(r.p, -1);
    EXPECT_EQ(r.refusal, QString::fromLatin1(k.refusal));
  }
  EXPECT_EQ(montecarl(withempty, 3, 2, 0, e.chisq).p, 1);
}

// R, t <- matrix(c(8,3,6, 2,7,5, 4,6,9, 10,2,3), 3): chisq.test(t): X^2 =
// 13.4368127622267, df 6, p = 0.0366005813877696; V = sqrt(X^2/(65 * 2)),
// C = sqrt(X^2/(X^2 + 65)); fisher.test(t)$p.value = 0.0466992331368356;
// $residuals, $stdres, $expected, 2 * pnorm(-abs($stdres)); set.seed(1);
// chisq.test(t, simulate.p.value = TRUE, B = 199999)$p.value = 0.03467.
TEST(Contingency, ThreeByFourAgainstR) {
  const Tmyarray arr = test::cellselection(3, 4, {8, 2, 4, 10, 3, 7, 6, 2, 6, 5, 9, 3});
  const TarrayII counts = countsof(arr);
  const Tcntab c = cntab1(counts, 3, 4);
  EXPECT_FALSE(c.yates);
  EXPECT_EQ(c.df, 6);
  EXPECT_NEAR(c.chisq, 13.4368127622267, 1e-8);
  EXPECT_NEAR(c.prob, 0.0366005813877696, 1e-9);
  EXPECT_NEAR(c.cramrv, 0.321496653436664, 1e-9);
  EXPECT_NEAR(c.ccc, 0.41389307842228, 1e-9);
  const Tcontingencyfisher f = contingencyfisher(counts, 3, 4);
  EXPECT_TRUE(f.refusal.isEmpty());
  EXPECT_NEAR(f.p, 0.0466992331368356, 1e-8);
  setruntimeseed(7);
  // Both are Monte Carlo estimates of one p (standard error about 0.0004 each).
  EXPECT_NEAR(montecarl(counts, 3, 4, 199999, c.chisq).p, 0.03467, 0.0025);

  struct Tcell {
    Tresidualview view;
    std::int32_t i, j;
    double value;
  } const cells[] = {
      {residraw, 1, 4, 10 - 5.53846153846154},   {residstandardized, 1, 4, 1.89578930633578},
      {residstandardized, 3, 1, -0.00627270614774005}, {residadjusted, 2, 2, 2.1058063396808633},
      {residadjusted, 1, 2, -1.9814231993273750}, {residp, 1, 4, 0.00649640171046484},
      {residp, 2, 3, 0.6526771888975935},         {residbonferroni, 1, 4, 0.00649640171046484 * 12},
      {residbonferroni, 3, 1, 1},                 {residexpected, 3, 3, 6.72307692307692},
  };
  for (const Tcell& cell : cells) {
    const TarrayDD v = contingencyresiduals(counts, arr, false, cell.view);
    // erfcomp is a Chebyshev fit with relative error below 1.2e-7.
    EXPECT_NEAR(v[cell.i][cell.j], cell.value, 1e-7) << cell.view << " " << cell.i << "," << cell.j;
  }
}

// R: chisq.test(c(10, 20, 30), p = c(0.2, 0.3, 0.5)): X^2 = 0.555555555555556,
// p = 0.757465128396966. The grid uses the expected values as entered.
TEST(Contingency, SampleAgainstExpectedProportions) {
  const Tmyarray arr = test::cellselection(3, 2, {10, 0.2, 20, 0.3, 30, 0.5});
  const TarrayII counts = countsof(arr);
  const Tcntab c = sampleexpected(counts, arr);
  EXPECT_EQ(c.df, 2);
  EXPECT_NEAR(c.chisq, 0.555555555555556, 1e-12);
  EXPECT_NEAR(c.prob, 0.757465128396966, 1e-9);
  const TarrayDD raw = contingencyresiduals(counts, arr, true, residraw);
  EXPECT_DOUBLE_EQ(raw[2][1], 19.7);
  EXPECT_EQ(raw[2][2], 0);
  EXPECT_DOUBLE_EQ(contingencyresiduals(counts, arr, true, residstandardized)[3][1], 29.5 / std::sqrt(0.5));
  EXPECT_TRUE(std::isnan(contingencyresiduals(counts, arr, true, residp)[1][2]));
}

// A table that no test can take is refused once (a negative or all-zero
// table reached Fisher's test and the Monte Carlo test, each with its own
// message, and a chi-square of negative counts was shown).
TEST(Contingency, UnusableTablesAreRefusedWithoutCounts) {
  const auto refusalof = [](const Tmyarray& table) {
    const Tcontingencycounts refused = contingencycounts(table);
    EXPECT_EQ(refused.counts.length(), 0);
    return refused.refusal;
  };
  EXPECT_EQ(refusalof(test::cellselection(2, 2, {1, 2, missingvalue, 4})), "Missing values not supported");
  EXPECT_EQ(refusalof(test::cellselection(2, 2, {3, -1, 2, 4})), "Negative values not supported");
  EXPECT_EQ(refusalof(test::cellselection(2, 2, {0, 0, 0, 0})), "All elements of table are zero");
}

TEST(Contingency, ResultText) {
  Tcontingencytextinput in;
  in.m = 2;
  in.n = 2;
  in.chi = {1.45599637881468, 1, 0.22756821457581, 0.2, 0.3, true};
  in.montecarlop = 0.1662;
  in.fisher.p = 0.16632;
  EXPECT_EQ(contingencytext(in, QLatin1Char('.')),
            "<p align=\"center\"><b>Chi squared</b> (with Yates correction)</p><br>"
            "<p align=\"left\"><b>Rows, columns:</b><ind x=\"110\">2, 2<ind x=\"200\"><b>Degrees freedom:</b>"
            "<ind x=\"310\">1<br><b>Chi<sup>2</sup>:</b><ind x=\"110\">1.456<ind x=\"200\"><b><i>p</i> (no "
            "assoc.):</b><ind x=\"310\">0.22757<br><b>Monte Carlo <i>p</i> :</b><ind x=\"110\">0.1662</p><hr><br>"
            "<p align=\"center\"><b>Fisher\u00b4s exact</b></p><br><p align=\"left\"><b><i>p</i> (no assoc.):</b><ind x=\"110\">0.16632</p><hr><br>"
            "<p align=\"center\"><b>Other statistics</b></p><br><p align=\"left\"><b>Cramer\u00b4s <i>V</i> :</b>"
            "<ind x=\"110\">0.2<ind x=\"200\"><b>Contingency <i>C</i> :</b><ind x=\"310\">0.3</p>");
  in.fisher.p = 1e-7;
  in.montecarlop = -1;
  const QString done = contingencytext(in, QLatin1Char(','));
  EXPECT_TRUE(done.contains(QStringLiteral("<ind x=\"110\">NA</p>")));
  EXPECT_TRUE(done.contains(QStringLiteral("<p align=\"left\"><b><i>p</i> (no assoc.):</b><ind x=\"110\">&lt;0.000001</p>")));
  EXPECT_TRUE(done.contains(QStringLiteral("1,456")));
  in.fisher.refusal = QStringLiteral("Table too large for Fisher´s exact test");
  EXPECT_TRUE(contingencytext(in, QLatin1Char('.')).contains(QStringLiteral("<p align=\"left\">Not available</p>")));
  in.expected = true;
  const QString expected = contingencytext(in, QLatin1Char('.'));
  EXPECT_TRUE(expected.startsWith(QStringLiteral("<p align=\"center\"><b>Chi squared</b></p><br>")));
  EXPECT_TRUE(expected.endsWith(QStringLiteral("0.22757<br></p><hr><br>")));
}

}  // namespace
}  // namespace vemra
