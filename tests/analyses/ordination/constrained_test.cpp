#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <analyses/ordination/cca.h>
#include <analyses/ordination/constrained.h>
#include <analyses/ordination/pls.h>
#include <analyses/ordination/rda.h>
#include <numerics/random.h>
#include <numerics/runtimerandom.h>

#include "../../support/scripteddialogs.h"
#include "pcatesting.h"

using namespace vemra;

namespace {

constexpr double NAc = missingvalue;

// Six sites of equal totals (20) and two environmental variables of mean 0.
std::vector<std::vector<double>> ccarows() {
  return {{1.5, 0.3, 5, 3, 8, 4},    {-0.5, 1.2, 2, 9, 6, 3}, {2, -0.8, 7, 1, 2, 10},
          {-1, 0.1, 4, 4, 4, 8},     {-2.5, -1.5, 1, 8, 9, 2}, {0.5, 0.7, 6, 5, 3, 6}};
}
const QStringList ccanames{"e1", "e2", "s1", "s2", "s3", "s4"};

// The same with unequal site totals and an environment whose weighted means
// are not 0.
std::vector<std::vector<double>> unequalrows() {
  std::vector<std::vector<double>> rows = ccarows();
  const double extra[6] = {0, 3, 1, 5, 2, 7};
  for (int i = 0; i < 6; ++i) {
    rows[i][2] += extra[i];
    rows[i][0] += 1.0;
  }
  return rows;
}

Tccaresult ccaof(const std::vector<std::vector<double>>& rows, std::int32_t nmyst = 0) {
  const TmyarrayP data = test::pcarecord(rows, ccanames);
  Tccaresult r = canonicalcorrespondence(*data, 2, nmyst, nullptr);
  EXPECT_EQ(r.refusal, "");
  return r;
}

}  // namespace

TEST(Constrained, MysteryRowsAtTheBottomOnly) {
  struct Tcase {
    std::vector<std::vector<double>> rows;
    std::int32_t expected;
  };
  const Tcase cases[] = {
      {{{1, 2, 3}, {NAc, 2, 3}, {NAc, NAc, 3}}, 1},  // a row with some cells missing is a site
      {{{1, 2, 3}, {NAc, NAc, 3}, {NAc, NAc, 4}}, 2},
      {{{NAc, NAc, 3}, {1, 2, 3}}, -1},
      {{{1, 2, 3}, {4, 5, 6}}, 0},
  };
  for (const Tcase& c : cases) {
    const TmyarrayP data = test::pcarecord(c.rows, {"a", "b", "c"});
    EXPECT_EQ(mysteryrows(data->arr, data->numrows, 2), c.expected);
  }
}

// vegan 2.6.4: m <- cca(Y ~ ., data = X); eigenvals(m, "constrained"); m$tot.chi
TEST(Cca, EigenvaluesAndInertiaAgreeWithVeganOnEqualTotals) {
  const Tccaresult r = ccaof(ccarows());
  EXPECT_EQ(r.numaxes, 2);
  EXPECT_NEAR(r.lambda[1], 0.13691332442143037, 1e-12);
  EXPECT_NEAR(r.lambda[2], 0.00665502804197437, 1e-12);
  EXPECT_NEAR(r.lambda[3], 0.0, 1e-12);
  EXPECT_NEAR(r.totalinert, 0.263761363636364, 1e-12);
}

// vegan's dune data (Jongman et al. 1987) with A1 and Moisture as the
// numbers 1, 2, 4, 5, vegan 2.6.4: m <- cca(dune ~ A1 + Moisture, data = X);
// m$CCA$eig; m$tot.chi; m$CCA$v and m$CCA$wa (scaling type 1 shows the
// species as v and the sites as wa times the root of the eigenvalue, type 2
// the species times that root and the sites as wa). The sign of an axis is
// free: each axis takes the sign of vegan's score of the first species.
TEST(Cca, DuneAgreesWithVegan) {
  const TmyarrayP data = test::pcafixture(QStringLiteral("dune.txt"));
  Tccaresult r = canonicalcorrespondence(*data, 2, 0, nullptr);
  ASSERT_EQ(r.refusal, "");
  ASSERT_EQ(r.numaxes, 2);
  const double eig[3] = {0, 0.42606134860643102, 0.10900558430885929};
  EXPECT_NEAR(r.lambda[1], eig[1], 1e-12);
  EXPECT_NEAR(r.lambda[2], eig[2], 1e-12);
  EXPECT_NEAR(r.lambda[3], 0.0, 1e-12);
  EXPECT_NEAR(r.totalinert, 2.1152637538810795, 1e-12);
  struct Tscore {
    bool species;
    std::int32_t index;
    double axis1, axis2;  // v or wa
  };
  const Tscore scores[] = {
      {true, 1, 1.2746543774934660, -0.16750502573939233},   // Achimill
      {true, 2, -1.2061092617995308, -0.21791000903574326},  // Agrostol
      {true, 30, -2.0593892305324499, -0.57838987214338944}, // Callcusp
      {false, 1, 1.27417254584449813, 0.76463401780891249},
      {false, 2, 0.86803156737056542, -0.05385602633318276},
      {false, 20, -1.93281526606338994, 0.79201884228945452},
  };
  const double sign[3] = {0, ccaspeciesscore(r, 1, 1, false) * scores[0].axis1 > 0 ? 1.0 : -1.0,
                          ccaspeciesscore(r, 1, 2, false) * scores[0].axis2 > 0 ? 1.0 : -1.0};
  for (const Tscore& s : scores)
    for (const bool type2 : {false, true})
      for (std::int32_t a = 1; a <= 2; ++a) {
        SCOPED_TRACE(testing::Message() << (s.species ? "species " : "site ") << s.index << " axis " << a
                                        << (type2 ? " type 2" : " type 1"));
        const double vegan = a == 1 ? s.axis1 : s.axis2;
        const double root = std::sqrt(eig[a]);
        const double want = s.species ? (type2 ? vegan * root : vegan) : (type2 ? vegan : vegan * root);
        const double got = s.species ? ccaspeciesscore(r, s.index, a, type2) : ccasitescore(r, s.index, a, type2);
        EXPECT_NEAR(sign[a] * got, want, 1e-10);
      }
}

// The environment is centred and scaled: adding a constant to a variable
// (a change of units such as Celsius to Kelvin) or multiplying it changes
// nothing, the mystery rows and the environmental arrows included.
TEST(Cca, ShiftingOrScalingAVariableChangesNothing) {
  const TmyarrayP base = test::pcafixture(QStringLiteral("dune.txt"));
  for (std::int32_t k = 1; k <= 2; ++k) base->arr[20][k] = NAc;  // the last site becomes a mystery row
  Tccaresult before = canonicalcorrespondence(*base, 2, 1, nullptr);
  ASSERT_EQ(before.refusal, "");
  const struct {
    std::int32_t column;
    double factor, shift;
  } cases[] = {{1, 1.0, 100.0}, {2, 1.0, -3.0}, {1, 3.0, 0.0}, {2, 0.5, 7.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.column << " x " << c.factor << " + " << c.shift);
    const TmyarrayP data = test::pcafixture(QStringLiteral("dune.txt"));
    for (std::int32_t i = 1; i <= 19; ++i) data->arr[i][c.column] = data->arr[i][c.column] * c.factor + c.shift;
    for (std::int32_t k = 1; k <= 2; ++k) data->arr[20][k] = NAc;
    Tccaresult after = canonicalcorrespondence(*data, 2, 1, nullptr);
    ASSERT_EQ(after.refusal, "");
    for (std::int32_t a = 1; a <= 2; ++a) {
      EXPECT_NEAR(after.lambda[a], before.lambda[a], 1e-12);
      const double sign = after.U[1][a] * before.U[1][a] > 0 ? 1.0 : -1.0;
      for (std::int32_t j = 1; j <= after.P; ++j)
        EXPECT_NEAR(sign * ccaspeciesscore(after, j, a, false), ccaspeciesscore(before, j, a, false), 1e-10);
      for (std::int32_t i = 1; i <= 20; ++i)
        EXPECT_NEAR(sign * ccasitescore(after, i, a, false), ccasitescore(before, i, a, false), 1e-10);
      for (std::int32_t k = 1; k <= 2; ++k) EXPECT_NEAR(sign * after.Cor[k][a], before.Cor[k][a], 1e-10);
    }
  }
}

// A mystery row is placed from its counts (against the margins of all rows);
// its missing count takes the mean of the mystery rows only.
TEST(Cca, MysteryRowsArePlacedFromTheirCounts) {
  std::vector<std::vector<double>> rows = ccarows();
  rows.push_back({NAc, NAc, 4, 6, 5, 5});
  rows.push_back({NAc, NAc, 2, NAc, 7, 1});
  const Tccaresult r = ccaof(rows, 2);
  const Tccaresult base = ccaof(ccarows());
  EXPECT_NEAR(r.lambda[1], base.lambda[1], 1e-12);
  EXPECT_DOUBLE_EQ(r.fimyst[2], 2 + 6 + 7 + 1);
  const double fpp = r.fppmyst, fj = r.fj[1] + 4 + 2;
  const double q = (2 * fpp - 16 * fj) / (fpp * std::sqrt(16 * fj));
  EXPECT_NEAR(r.Qbmyst[2][1], q, 1e-12);
  EXPECT_NE(r.Vhatmyst[1][1], 0.0);
}

TEST(Cca, FailuresStopWithTheirMessage) {
  struct Tcase {
    std::vector<std::vector<double>> rows;
    std::int32_t nmyst;
    const char* error;
  };
  const Tcase cases[] = {
      {{{1, 2, 0, 0, 0, 0}, {2, 1, 1, 2, 3, 4}, {3, 5, 4, 3, 2, 1}}, 0, "Zero row total for row 1"},
      {{{1, 2, 1, 0, 3, 4}, {2, 1, 1, 0, 3, 4}, {3, 5, 4, 0, 2, 1}}, 0, "Zero column total for column \"s2\""},
      // A species present only in the mystery rows.
      {{{1, 2, 1, 0, 3, 4}, {2, 1, 1, 0, 3, 4}, {NAc, NAc, 4, 5, 2, 1}}, 1, "Zero column total for column \"s2\""},
      {{{1, 2, 1, 2, 3, 4}, {1, 1, 1, 5, 3, 4}, {1, 5, 4, 3, 2, 1}}, 0, "Zero standard deviation in envir. variable 1"},
      {{{1, 2, 1, 2, 3, 4}, {2, NAc, 1, 5, 3, 4}, {NAc, NAc, NAc, 3, 2, 1}, {NAc, NAc, NAc, 3, 2, 1}}, 2,
       "No valid data in column s1"},
      // Every row has the same profile: no inertia, no spread on axis 1.
      {{{1, 2, 1, 2, 3, 4}, {2, 1, 2, 4, 6, 8}, {3, 5, 3, 6, 9, 12}}, 0,
       "Zero standard deviation in site scores, axis 1"},
      // The same in values equal within rounding: 0.3 beside 0.1 + 0.2, and
      // one-decimal profiles, whose chi-square contributions leave rounding.
      {{{0.3, 2, 1, 2, 3, 4}, {0.1 + 0.2, 1, 1, 5, 3, 4}, {0.3, 5, 4, 3, 2, 1}}, 0,
       "Zero standard deviation in envir. variable 1"},
      {{{1, 2, 0.1, 0.2, 0.3, 0.7}, {2, 1, 0.2, 0.4, 0.6, 1.4}, {3, 5, 0.3, 0.6, 0.9, 2.1}}, 0,
       "Zero standard deviation in site scores, axis 1"},
      // Negative abundances have no chi-square contributions (their roots
      // were NAN in every table), in the sites or the mystery rows.
      {{{1, 2, 1, -2, 3, 4}, {2, 1, 1, 2, 3, 4}, {3, 5, 4, 3, 2, 1}}, 0,
       "Negative values not allowed for correspondence analysis"},
      {{{1, 2, 1, 2, 3, 4}, {2, 1, 1, 2, 3, 4}, {3, 5, 4, 3, 2, 1}, {NAc, NAc, 4, -3, 2, 1}}, 1,
       "Negative values not allowed for correspondence analysis"},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(c.error);
    test::TdialogScope scope;
    const TmyarrayP data = test::pcarecord(c.rows, ccanames);
    Tccaresult r = canonicalcorrespondence(*data, 2, c.nmyst, nullptr);
    EXPECT_EQ(r.refusal, QString::fromLatin1(c.error));
    EXPECT_TRUE(r.warnings.isEmpty());
    EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  }
}

// Two collinear variables leave R singular: the pseudo-inverse carries on,
// with the analysis of one of them. The axis that the aliased variable adds
// has an eigenvalue of rounding: it is no axis, as vegan drops the variable.
// vegan 2.6.4: eigenvals(cca(Y ~ e1 + e2 + e3, X), "constrained") with
// e3 = 2 e1 gives the two axes of e1 and e2 alone (as above).
TEST(Cca, CollinearVariablesGoThroughThePseudoInverse) {
  std::vector<std::vector<double>> rows = ccarows();
  for (auto& row : rows) row[1] = 2 * row[0];
  const Tccaresult r = ccaof(rows);
  EXPECT_GT(r.lambda[1], 0.0);
  EXPECT_EQ(r.lambda[2], 0.0);
  EXPECT_EQ(r.numaxes, 1);

  std::vector<std::vector<double>> three = ccarows();
  for (auto& row : three) row.insert(row.begin() + 2, 2 * row[0]);
  const TmyarrayP data = test::pcarecord(three, {"e1", "e2", "e3", "s1", "s2", "s3", "s4"});
  Tccaresult aliased = canonicalcorrespondence(*data, 3, 0, nullptr);
  ASSERT_EQ(aliased.refusal, "");
  EXPECT_EQ(aliased.numaxes, 2);
  EXPECT_NEAR(aliased.lambda[1], 0.13691332442143037, 1e-12);
  EXPECT_NEAR(aliased.lambda[2], 0.00665502804197437, 1e-12);
  EXPECT_EQ(aliased.lambda[3], 0.0);
  EXPECT_EQ(aliased.Cor.cols(), 3);
}

// The environment, the counts or both in any unit: vegan's eigenvalues of
// the rows of unequal totals (cca(Y ~ ., X), as below) and the scores of
// unit 1. Near 1E-170 the squared deviations of the environment underflowed
// ("SVD did not converge") and the products of the counts' totals did (NAN
// eigenvalues and scores); with both near 1E-165 the products of the
// environment and the site totals in its weighted mean did (other
// eigenvalues).
TEST(Cca, TheSameInEveryUnit) {
  const Tccaresult own = ccaof(unequalrows());
  for (const char* scaled : {"environment", "counts", "sheet"})
    for (const double unit : {1e-17, 1e-165, 1e-170, 1e-300, 1e-6, 1e150}) {
      SCOPED_TRACE(testing::Message() << scaled << " times " << unit);
      const std::size_t first = scaled == std::string("counts") ? 2 : 0;
      const std::size_t end = scaled == std::string("environment") ? 2 : 6;
      std::vector<std::vector<double>> rows = unequalrows();
      for (auto& row : rows)
        for (std::size_t c = first; c < end; ++c) row[c] *= unit;
      const TmyarrayP data = test::pcarecord(rows, ccanames);
      Tccaresult r = canonicalcorrespondence(*data, 2, 0, nullptr);
      ASSERT_EQ(r.refusal, "") << r.refusal.toStdString();
      EXPECT_EQ(r.numaxes, 2);
      EXPECT_NEAR(r.lambda[1], 0.09197104486969718, 1e-13);
      EXPECT_NEAR(r.lambda[2], 0.012625152727621726, 1e-13);
      for (std::int32_t a = 1; a <= 2; ++a) {
        const double sign = r.U[1][a] * own.U[1][a] > 0 ? 1.0 : -1.0;
        for (std::int32_t j = 1; j <= r.P; ++j)
          EXPECT_NEAR(sign * ccaspeciesscore(r, j, a, false), ccaspeciesscore(own, j, a, false), 1e-10);
        for (std::int32_t i = 1; i <= r.N; ++i)
          EXPECT_NEAR(sign * ccasitescore(r, i, a, false), ccasitescore(own, i, a, false), 1e-10);
        for (std::int32_t k = 1; k <= 2; ++k) EXPECT_NEAR(sign * r.Cor[k][a], own.Cor[k][a], 1e-10);
      }
    }
}

TEST(Cca, PermutationTestIsTheSameOnOneThreadOrMany) {
  const Tccaresult r = ccaof(ccarows());
  std::vector<int> progress;
  setruntimeseed(12345);
  const Tccapermutation serial = ccapermutationtest(r, 250, [&](int p) { progress.push_back(p); }, false);
  ASSERT_TRUE(serial.refusal.isEmpty());
  setruntimeseed(12345);
  const Tccapermutation parallel = ccapermutationtest(r, 250, nullptr, true);
  ASSERT_TRUE(parallel.refusal.isEmpty());
  EXPECT_EQ(progress, (std::vector<int>{40, 80}));
  EXPECT_DOUBLE_EQ(serial.trace, r.lambda[1] + r.lambda[2]);
  EXPECT_EQ(serial.tracep, parallel.tracep);
  EXPECT_EQ(serial.pvec[1], parallel.pvec[1]);
  EXPECT_EQ(serial.pvec[2], parallel.pvec[2]);
  for (double p : {serial.tracep, serial.pvec[1], serial.pvec[2]}) {
    EXPECT_GE(p, 1.0 / 251);
    EXPECT_LE(p, 1.0);
  }
}

// A Python replay (numpy) of the weighted centring and scaling, the
// pseudo-inverse regression and the eigenanalysis, with the row swaps drawn
// from the runtime generator seeded 12345, on unequal site totals and an
// environment whose weighted means are not 0: eigenvalues, counts and p
// values agree exactly. The eigenvalues are also vegan's (cca(Y ~ ., X)).
TEST(Cca, PermutationCountsAgreeWithALiteralReplay) {
  const Tccaresult r = ccaof(unequalrows());
  EXPECT_NEAR(r.lambda[1], 0.09197104486969718, 1e-13);
  EXPECT_NEAR(r.lambda[2], 0.012625152727621726, 1e-13);
  TarrayD fast;  // the permutations' M x M route
  ASSERT_EQ(ccaconstrained(r, nullptr, fast, nullptr, nullptr, nullptr), 0);
  for (std::int32_t a = 1; a <= r.P; ++a) EXPECT_NEAR(fast[a], r.lambda[a], 1e-14);
  setruntimeseed(12345);
  const Tccapermutation t = ccapermutationtest(r, 199, nullptr);
  ASSERT_TRUE(t.refusal.isEmpty());
  EXPECT_DOUBLE_EQ(t.pvec[1], 0.43);
  EXPECT_DOUBLE_EQ(t.pvec[2], 0.425);
  EXPECT_DOUBLE_EQ(t.tracep, 0.405);
}

// Eight sites of two explanatory variables (times xunit) and three
// responses, and a mystery row.
TmyarrayP rdarecord(double xunit = 1) {
  const std::vector<double> a{1, 2, 3, 4, 5, 6, 7, 8}, b{2.1, 0.5, 3.3, 1.2, 4.8, 2.2, 0.9, 3.7};
  const double y[8][3] = {{3.1, 2.0, 5.5}, {4.2, 1.1, 6.0}, {5.9, 3.3, 4.4}, {6.1, 2.2, 7.7},
                          {8.3, 4.1, 5.2}, {8.8, 3.0, 8.1}, {9.7, 2.4, 6.6}, {11.2, 5.0, 7.0}};
  std::vector<std::vector<double>> rows;
  for (int i = 0; i < 8; ++i) rows.push_back({a[i] * xunit, b[i] * xunit, y[i][0], y[i][1], y[i][2]});
  rows.push_back({NAc, NAc, 5, 3, 6});
  return test::pcarecord(rows, {"a", "b", "y1", "y2", "y3"});
}

// vegan 2.6.4: r <- rda(Yr ~ ., data = Xr); r$CCA$eig, r$CA$eig,
// RsquareAdj(r), anova(r)$F[1], spenvcor(r), r$CCA$biplot
TEST(Rda, AgreesWithVegan) {
  const TmyarrayP data = rdarecord();
  Trdaresult r;
  setruntimeseed(7);
  r = redundancyanalysis(*data, 2, 1, 999, nullptr);
  ASSERT_EQ(r.refusal, "");
  EXPECT_EQ(r.numaxes, 2);
  EXPECT_EQ(r.numnon, 3);
  EXPECT_NEAR(r.d[1], 8.97627068598679, 1e-10);
  EXPECT_NEAR(r.d[2], 1.16750998685529, 1e-10);
  EXPECT_NEAR(r.dnon[1], 0.7514868843466155, 1e-10);
  EXPECT_NEAR(r.dnon[2], 0.0733253768295636, 1e-10);
  EXPECT_NEAR(r.dnon[3], 0.0108713516960292, 1e-10);
  EXPECT_NEAR(r.r2, 0.923886667771255, 1e-10);
  EXPECT_NEAR(r.r2adj, 0.893441334879757, 1e-10);
  EXPECT_NEAR(r.Fstat, 30.3457568049538, 1e-8);
  EXPECT_NEAR(r.corr[1], 0.999183499000085, 1e-10);
  EXPECT_NEAR(r.corr[2], 0.870023355372699, 1e-10);
  const double biplot[2][2] = {{0.988421372078926, 0.151733948797275}, {0.406544946436435, -0.913630782388048}};
  for (int m = 0; m < 2; ++m)
    for (int k = 0; k < 2; ++k) EXPECT_NEAR(std::fabs(r.Rxz[m + 1][k + 1]), std::fabs(biplot[m][k]), 1e-10);
  EXPECT_TRUE(r.tested);
  EXPECT_DOUBLE_EQ(r.p, 0.001);  // so strong a fit is never reached
  // The mystery row is centred by the means of the fitted rows.
  EXPECT_NEAR(r.Ymyst[1][1], 5 - (3.1 + 4.2 + 5.9 + 6.1 + 8.3 + 8.8 + 9.7 + 11.2) / 8, 1e-12);
}

// The explanatory variables in another unit give vegan's fit (as above):
// near 1E-158 their cross-products X'X underflowed to "Error in Gauss - ill
// conditioned matrix".
TEST(Rda, ExplanatoryVariablesInAnyUnit) {
  setruntimeseed(7);
  const Trdaresult own = redundancyanalysis(*rdarecord(), 2, 1, 999, nullptr);
  for (const double xunit : {1e-17, 1e-158, 1e-300, 1e150}) {
    SCOPED_TRACE(xunit);
    setruntimeseed(7);
    const Trdaresult r = redundancyanalysis(*rdarecord(xunit), 2, 1, 999, nullptr);
    ASSERT_EQ(r.refusal, "");
    EXPECT_NEAR(r.d[1], 8.97627068598679, 1e-10);
    EXPECT_NEAR(r.d[2], 1.16750998685529, 1e-10);
    EXPECT_NEAR(r.dnon[1], 0.7514868843466155, 1e-10);
    EXPECT_NEAR(r.r2, 0.923886667771255, 1e-10);
    EXPECT_NEAR(r.Fstat, 30.3457568049538, 1e-8);
    EXPECT_EQ(r.p, own.p);
    for (std::int32_t m = 1; m <= 2; ++m)
      for (std::int32_t k = 1; k <= 2; ++k) EXPECT_NEAR(r.Rxz[m][k], own.Rxz[m][k], 1e-10);
    EXPECT_NEAR(rdasitescore(r, 9, 1, true, false), rdasitescore(own, 9, 1, true, false), 1e-10);
  }
}

// Three distinct rows, each repeated: two explanatory variables fit the
// responses exactly, so the residual has no axis and the fit an infinite F
// (R^2 1), whatever unit the data are in; the rounding of the fitted values
// left residual eigenvalues near 1E-31 and an F of -1.9E16 whose p was 1.
// Responses whose sum is a line in the explanatory variables leave the
// second residual axis without variance: its sites score 0.
TEST(Rda, PerfectFitsLeaveNoResidualAxes) {
  const double distinct[3][4] = {{1.5, 2.25, 4, 3.5}, {2.5, 1.75, 5, 2}, {3, 3.25, 4.5, 1.25}};
  for (const double unit : {1.0, 0.1, 0.7}) {
    SCOPED_TRACE(unit);
    std::vector<std::vector<double>> rows;
    for (int i = 0; i < 20; ++i) {
      rows.emplace_back();
      for (double v : distinct[i % 3]) rows.back().push_back(QString::number(v * unit, 'g', 12).toDouble());
    }
    setruntimeseed(7);
    const Trdaresult r = redundancyanalysis(*test::pcarecord(rows, {"a", "b", "c", "d"}), 2, 0, 99, nullptr);
    ASSERT_EQ(r.refusal, "");
    EXPECT_GT(r.d[2], 0.0);
    EXPECT_EQ(r.r2, 1.0);
    EXPECT_EQ(r.r2adj, 1.0);
    EXPECT_EQ(r.Fstat, HUGE_VAL);
    EXPECT_DOUBLE_EQ(r.p, 0.01);  // no permutation fits exactly
    for (std::int32_t k = 1; k <= r.numnon; ++k) {
      EXPECT_EQ(r.dnon[k], 0.0) << k;
      for (std::int32_t i = 1; i <= r.N; ++i) EXPECT_EQ(r.Fnon[i][k], 0.0) << i << " " << k;
    }
  }
  std::vector<std::vector<double>> rows;
  for (int i = 0; i < 12; ++i) {
    const double a = (i * 7) % 11 * 0.1 + 0.3, b = (i * 5) % 7 * 0.37, c = (i * 3) % 5 * 0.7;
    rows.push_back({a, b, c, a - b - c});
  }
  const Trdaresult r = redundancyanalysis(*test::pcarecord(rows, {"a", "b", "c", "d"}), 2, 0, 99, nullptr);
  ASSERT_EQ(r.refusal, "");
  EXPECT_GT(r.dnon[1], 0.0);
  EXPECT_EQ(r.dnon[2], 0.0);
  for (std::int32_t i = 1; i <= r.N; ++i) EXPECT_EQ(r.Fnon[i][2], 0.0) << i;
}

TEST(Rda, UntestableFitsAndFailures) {
  {
    // Constant responses: SStot = 0, the test is skipped.
    test::TdialogScope scope;
    const TmyarrayP data = test::pcarecord({{1, 2, 5, 5}, {2, 1, 5, 5}, {3, 5, 5, 5}, {4, 2, 5, 5}},
                                           {"a", "b", "c", "d"});
    Trdaresult r = redundancyanalysis(*data, 2, 0, 999, nullptr);
    EXPECT_EQ(r.refusal, "");
    EXPECT_FALSE(r.tested);
    // Every axis has no extent: the scores of either scaling lie at the origin.
    for (const bool type2 : {false, true}) {
      EXPECT_EQ(rdasitescore(r, 1, 1, type2, false), 0.0);
      EXPECT_EQ(rdaexplanatoryscore(r, 1, 1, type2), 0.0);
      EXPECT_EQ(rdaresidualsite(r, 1, 1, type2), 0.0);
    }
  }
  // Constant responses of one-decimal values, whose centring leaves residues
  // near 1E-16, are as constant as 5s: no test and no extent; a constant
  // explanatory variable of 0.7 leaves X'X as singular as one of 7.5 does.
  for (const double constant : {5.0, 0.7}) {
    SCOPED_TRACE(constant);
    test::TdialogScope scope;
    std::vector<std::vector<double>> rows;
    for (int i = 0; i < 10; ++i) rows.push_back({double(i), (i * 3) % 7 * 0.3, constant, constant + 0.5});
    Trdaresult r = redundancyanalysis(*test::pcarecord(rows, {"a", "b", "c", "d"}), 2, 0, 99, nullptr);
    EXPECT_EQ(r.refusal, "");
    EXPECT_FALSE(r.tested);
    EXPECT_EQ(r.r2, 0.0);
    EXPECT_EQ(r.sumeig, 0.0);
    for (const bool type2 : {false, true}) {
      EXPECT_EQ(rdasitescore(r, 1, 1, type2, false), 0.0);
      EXPECT_EQ(rdaresidualsite(r, 1, 1, type2), 0.0);
    }
    for (auto& row : rows) row[1] = constant + 2.5;
    r = redundancyanalysis(*test::pcarecord(rows, {"a", "b", "c", "d"}), 1, 0, 99, nullptr);
    EXPECT_EQ(r.refusal, "") << "one explanatory variable";
    r = redundancyanalysis(*test::pcarecord(rows, {"a", "b", "c", "d"}), 2, 0, 99, nullptr);
    EXPECT_EQ(r.refusal, "Error in Gauss - ill conditioned matrix");
  }
  // X'X is singular: N = 2 (the centred X has rank 1), a column that is the
  // sum of two others, a column of zeros. With decimals the elimination meets
  // a pivot of rounding, not 0, and went on (R^2 0.7656 for two rows, where
  // any fit is exact).
  std::vector<std::vector<double>> collinear;
  for (int i = 0; i < 9; ++i) {
    const double a = (i * 7) % 11 * 0.1 + 0.3, b = (i * 5) % 7 * 0.37;
    collinear.push_back({a, b, a + b, i % 5 * 1.1 + a, (i * 4 + 1) % 9 * 0.7});
  }
  std::vector<std::vector<double>> zeros = collinear;
  for (auto& row : zeros) row[2] = 0.0;
  const std::pair<std::vector<std::vector<double>>, std::int32_t> singular[] = {
      {{{1, 2, 5, 4}, {2, 1, 3, 5}}, 2}, {{{7.5, 3.5, 13.5, 9.5}, {14.5, 10.5, 3.5, 16.5}}, 2},
      {collinear, 3}, {zeros, 3}};
  for (const auto& [rows, M] : singular) {
    test::TdialogScope scope;
    QStringList names;
    for (std::size_t c = 0; c < rows[0].size(); ++c) names << QString(QChar(u'a' + int(c)));
    Trdaresult r = redundancyanalysis(*test::pcarecord(rows, names), M, 0, 999, nullptr);
    EXPECT_EQ(r.refusal, "Error in Gauss - ill conditioned matrix") << rows.size();
    EXPECT_TRUE(scope.dialogs.errors().isEmpty()) << rows.size();
  }
}

// numpy.linalg.svd of the cross block of np.cov (ddof 1) or np.corrcoef;
// sklearn PLSSVD(n_components=2, scale=False/True).fit(X, Y).x_weights_,
// y_weights_ give the loadings up to sign.
TEST(Pls, SingularValuesAndLoadingsAgreeWithNumpy) {
  const TmyarrayP data = test::pcarecord({{1.0, 2.0, 0.5, 3.1, 2.2},
                                          {2.0, 1.5, 1.1, 2.4, 2.9},
                                          {3.0, 3.5, 0.2, 4.4, 3.1},
                                          {4.0, 2.5, 1.9, 3.9, 4.5},
                                          {5.0, 4.5, 0.7, 6.2, 4.0},
                                          {6.0, 3.0, 2.5, 5.1, 6.3},
                                          {7.0, 5.5, 1.2, 7.5, 5.2}},
                                         {"a", "b", "c", "d", "e"});
  struct Tcase {
    bool correlation;
    double d1, d2, sqcovar;
    double x11, x21, y11, y21, y31;
  };
  const Tcase cases[] = {
      {false, 5.11666929, 0.88722516, 69.531418888649, 0.87247952, 0.48865069, 0.14255089, 0.81237297, 0.5654462},
      {true, 1.67784616, 0.48933508, 50.91027570884277, 0.79560747, 0.60581247, 0.20827866, 0.77362835, 0.5984306},
  };
  for (const Tcase& c : cases) {
    Tplsresult r;
    ASSERT_TRUE(twoblockpls(*data, 2, c.correlation, 0, r));
    EXPECT_EQ(r.pmin, 2);
    EXPECT_NEAR(r.D[1], c.d1, 1e-7);
    EXPECT_NEAR(r.D[2], c.d2, 1e-7);
    EXPECT_NEAR(r.sqcovar, c.sqcovar, 1e-9);
    EXPECT_NEAR(std::fabs(r.F1[1][1]), c.x11, 1e-7);
    EXPECT_NEAR(std::fabs(r.F1[2][1]), c.x21, 1e-7);
    EXPECT_NEAR(std::fabs(r.F2[1][1]), c.y11, 1e-7);
    EXPECT_NEAR(std::fabs(r.F2[2][1]), c.y21, 1e-7);
    EXPECT_NEAR(std::fabs(r.F2[3][1]), c.y31, 1e-7);
  }
}

// Other units: the correlation option's squares of values near 1E-300
// underflowed to "Zero variance in column"; the covariances of values near
// 1E100 (1E200, their squares 1E400) and 1E-150 (1E-300) failed the
// decomposition ("SVD did not converge") or left shares of "N/A". The
// shares, tests and loadings are those of the data in their own unit, the
// singular values in the unit's square (0 where that underflows).
TEST(Pls, TheSameInEveryUnit) {
  const std::vector<std::vector<double>> own = {{1.0, 2.0, 0.5, 3.1, 2.2}, {2.0, 1.5, 1.1, 2.4, 2.9},
                                                {3.0, 3.5, 0.2, 4.4, 3.1}, {4.0, 2.5, 1.9, 3.9, 4.5},
                                                {5.0, 4.5, 0.7, 6.2, 4.0}, {6.0, 3.0, 2.5, 5.1, 6.3},
                                                {7.0, 5.5, 1.2, 7.5, 5.2}};
  const QStringList names{"a", "b", "c", "d", "e"};
  for (bool correlation : {false, true}) {
    seedrandom(4);
    Tplsresult base;
    ASSERT_TRUE(twoblockpls(*test::pcarecord(own, names), 2, correlation, 99, base));
    for (double unit : {1e-150, 1e-298, 1e-300, 1e100}) {
      SCOPED_TRACE(testing::Message() << correlation << ' ' << unit);
      std::vector<std::vector<double>> rows = own;
      for (auto& row : rows)
        for (double& v : row) v *= unit;
      test::TdialogScope scope;
      seedrandom(4);
      Tplsresult r;
      ASSERT_TRUE(twoblockpls(*test::pcarecord(rows, names), 2, correlation, 99, r));
      EXPECT_TRUE(scope.dialogs.errors().isEmpty());
      EXPECT_NEAR(r.sqcovar, base.sqcovar, 1e-9);
      const double dunit = correlation ? 1.0 : unit * unit;
      for (std::int32_t k = 1; k <= 2; ++k) {
        EXPECT_NEAR(r.share[k], base.share[k], 1e-9);
        EXPECT_EQ(r.p[k], base.p[k]);
        EXPECT_NEAR(r.D[k], base.D[k] * dunit, 1e-9 * base.D[k] * dunit);
        EXPECT_NEAR(std::fabs(r.F1[1][k]), std::fabs(base.F1[1][k]), 1e-9);
      }
    }
  }
}

TEST(Pls, PermutationsAndRefusals) {
  const TmyarrayP data = test::pcarecord(
      {{1, 2, 1.1, 2.2}, {2, 1, 2.2, 0.9}, {3, 4, 2.8, 4.1}, {4, 3, 4.2, 3.2}, {5, 5, 5.1, 4.8}, {6, 2, 5.9, 2.1}},
      {"a", "b", "c", "d"});
  seedrandom(1);
  Tplsresult r1, r2;
  ASSERT_TRUE(twoblockpls(*data, 2, false, 99, r1));
  ASSERT_TRUE(twoblockpls(*data, 2, false, 99, r2));
  EXPECT_DOUBLE_EQ(r1.D[1], r2.D[1]);
  for (const Tplsresult* r : {&r1, &r2})
    for (std::int32_t k = 1; k <= 2; ++k) {
      EXPECT_GE(r->p[k], 0.01);
      EXPECT_LE(r->p[k], 1.0);
    }
  // A missing cell takes its column's mean.
  const TmyarrayP gap = test::pcarecord({{1, 2, 1, 2}, {2, NAc, 2, 1}, {3, 4, 2, 4}, {4, 3, 4, 3}}, {"a", "b", "c", "d"});
  Tplsresult g;
  ASSERT_TRUE(twoblockpls(*gap, 2, false, 0, g));
  EXPECT_DOUBLE_EQ(g.arr[2][2], 0.0);  // 3 - mean(2, 3, 4, 3)
  {
    test::TdialogScope scope;
    const TmyarrayP flat = test::pcarecord({{1, 2, 1, 2}, {2, 2, 2, 1}, {3, 2, 2, 4}, {4, 2, 4, 3}}, {"a", "b", "c", "d"});
    Tplsresult f;
    EXPECT_FALSE(twoblockpls(*flat, 2, true, 0, f));
    EXPECT_EQ(f.refusal, "Zero variance in column");
    EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  }
  // Ten values 0.7 centre to residues of 1E-16, which are no variance.
  std::vector<std::vector<double>> tenths;
  for (int i = 1; i <= 10; ++i) tenths.push_back({double(i), 0.7, double(i % 3), double(i % 4)});
  Tplsresult t;
  EXPECT_FALSE(twoblockpls(*test::pcarecord(tenths, {"a", "b", "c", "d"}), 2, true, 0, t));
  EXPECT_EQ(t.refusal, "Zero variance in column");
}

// A column of zeros in block 1 leaves a second axis without covariance: its
// singular value is 0, not rounding (9.9E-32), and every permutation reaches
// its share of 0, so p = 1. Blocks that do not covary at all (block 1 all
// zero) have no shares to test and no squared covariance to relate.
TEST(Pls, AxesAndBlocksWithoutCovariance) {
  seedrandom(1);
  std::vector<std::vector<double>> rows;
  for (int i = 3; i < 23; ++i)
    rows.push_back({0.0, (i * 7 + 65) % 17 + 0.5, (i * 7 + 78) % 17 + 1.0, (i * 7 + 91) % 17 + 1.5});
  Tplsresult r;
  ASSERT_TRUE(twoblockpls(*test::pcarecord(rows, {"a", "b", "c", "d"}), 2, false, 99, r));
  EXPECT_GT(r.D[1], 0.1);
  EXPECT_EQ(r.D[2], 0.0);
  EXPECT_EQ(r.p[2], 1.0);
  EXPECT_GT(r.sqcovar, 1.0);

  for (auto& row : rows) row[0] = row[1] = 0.0;
  ASSERT_TRUE(twoblockpls(*test::pcarecord(rows, {"a", "b", "c", "d"}), 2, false, 99, r));
  EXPECT_EQ(r.D[1], 0.0);
  EXPECT_EQ(r.p[1], missingvalue);
  EXPECT_EQ(r.sqcovar, missingvalue);
}

// Block 1 of two equal columns varies along one direction only: its rows
// score 0 on the second axis, not the rounding of (a - a) / sqrt 2 (4.4E-16),
// and that axis carries no covariance whose sign block 2 could follow, so
// block 2's vector takes the sign rule by itself: the same in any unit.
TEST(Pls, BlockWithoutSpreadAlongAnAxisScoresZero) {
  Tplsresult own;
  for (const double unit : {1.0, 0.1, 0.7}) {
    SCOPED_TRACE(unit);
    std::vector<std::vector<double>> rows;
    for (int i = 3; i < 23; ++i) {
      const double a = QString::number(((i * 7 + 52) % 17 + 0.5) * unit, 'g', 12).toDouble();
      rows.push_back({a, a, QString::number(((i * 7 + 78) % 17 + 1.0) * unit, 'g', 12).toDouble(),
                      QString::number(((i * 7 + 91) % 17 + 1.5) * unit, 'g', 12).toDouble()});
    }
    seedrandom(1);
    Tplsresult r;
    ASSERT_TRUE(twoblockpls(*test::pcarecord(rows, {"a", "b", "c", "d"}), 2, false, 9, r));
    EXPECT_EQ(r.D[2], 0.0);
    for (std::int32_t i = 1; i <= 20; ++i) EXPECT_EQ(plsscore(r, 1, i, 2), 0.0) << i;
    if (unit == 1.0) own = r;
    for (std::int32_t j = 1; j <= 2; ++j)
      for (std::int32_t k = 1; k <= 2; ++k) EXPECT_NEAR(r.F2[j][k], own.F2[j][k], 1e-12) << j << " " << k;
  }
}

// Block 2 of two constant columns does not covary with block 1, in values a
// binary fraction holds (5, 2) as in one-decimal values (0.7, 0.1), whose
// centring leaves residues near 1E-16: no singular value of 4.5E-32 with
// 100 % of the covariance, but the shares and p values of blocks without
// covariance.
TEST(Pls, ConstantBlockInDecimalsDoesNotCovary) {
  for (const auto& [first, second] : {std::pair{5.0, 2.0}, std::pair{0.7, 0.1}}) {
    SCOPED_TRACE(first);
    std::vector<std::vector<double>> rows;
    for (int i = 1; i <= 10; ++i) rows.push_back({1.1 * i, i * 7 % 11 * 0.3, first, second});
    seedrandom(1);
    Tplsresult r;
    ASSERT_TRUE(twoblockpls(*test::pcarecord(rows, {"a", "b", "t1", "t2"}), 2, false, 99, r));
    EXPECT_EQ(r.D[1], 0.0);
    EXPECT_EQ(r.S, 0.0);
    for (std::int32_t k = 1; k <= 2; ++k) {
      EXPECT_EQ(r.share[k], missingvalue) << k;
      EXPECT_EQ(r.p[k], missingvalue) << k;
    }
    EXPECT_EQ(r.sqcovar, missingvalue);
  }
}

// One shuffle of the row order is a full Fisher-Yates shuffle: from the same
// order it reaches every one of the 24 orders of four rows, the exchange of
// the first two rows included.
TEST(Pls, ShuffleReachesEveryOrderOfTheRows) {
  seedrandom(1);
  std::set<std::vector<std::int32_t>> reached;
  for (int t = 0; t < 2400; ++t) {
    std::vector<std::int32_t> order{0, 1, 2, 3, 4};
    plsshuffle(order.data(), 4);
    reached.insert(order);
  }
  EXPECT_EQ(reached.size(), 24u);
}
