#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <analyses/ordination/pca.h>
#include <analyses/ordination/pcaplots.h>
#include <numerics/mathfunctions.h>

#include "../../support/scripteddialogs.h"
#include "pcatesting.h"

namespace vemra {
namespace {

constexpr double NA = missingvalue;

Tpcaoptions options(bool correlation, Tpcagroups groups = Tpcagroups::disregard, std::int32_t envn = 0) {
  Tpcaoptions o;
  o.correlation = correlation;
  o.groups = groups;
  o.envn = envn;
  return o;
}

void expectclose(double actual, double expected, double tolerance, const char* what) {
  EXPECT_NEAR(actual, expected, tolerance * std::max(1.0, std::fabs(expected))) << what;
}

std::vector<std::int32_t> irisspecies() {
  std::vector<std::int32_t> g;
  for (std::int32_t s = 1; s <= 3; ++s) g.insert(g.end(), 50, s);
  return g;
}

// Iris with its species as the first group column.
TmyarrayP groupediris() {
  TmyarrayP data = test::pcafixture(QStringLiteral("iris.txt"));
  data->group1nums = TarrayI(151);
  const std::vector<std::int32_t> species = irisspecies();
  for (std::int32_t i = 1; i <= 150; ++i) data->group1nums[i] = species[i - 1];
  data->numgroups1 = 3;
  data->group1names = {"setosa", "versicolor", "virginica"};
  return data;
}

// Iris with every value times factor.
TmyarrayP scalediris(double factor) {
  TmyarrayP data = test::pcafixture(QStringLiteral("iris.txt"));
  for (std::int32_t i = 1; i <= 150; ++i)
    for (std::int32_t j = 1; j <= 4; ++j) data->arr[i][j] *= factor;
  return data;
}

// Eigenvalues, coefficients and scores against R. R's signs are arbitrary:
// ours follow the rule that each component's coefficients sum to zero or
// more, so component k of R is turned when its coefficients sum below zero.
TEST(Pca, AgreesWithPrcomp) {
  struct Tcase {
    const char* file;
    bool correlation;
    double eig[4];
    double rot[4][4];  // variables in rows, components in columns
    std::int32_t row;  // a row and its R scores
    double score[4];
  };
  const Tcase cases[] = {
      // R: p <- prcomp(iris[, 1:4]); p$sdev^2; p$rotation; p$x[51, ]
      {"iris.txt", false, {4.228241706034867597, 0.242670747928633412, 0.078209500042919336, 0.023835092973449434},
       {{0.361386591785368361, -0.65658877128684157, 0.582029851306065993, 0.31548719290397603},
        {-0.084522514064568788, -0.73016143478502815, -0.597910830100085167, -0.31972310366612816},
        {0.856670605949835462, 0.17337266279585639, -0.076236075820963367, -0.47983898699463429},
        {0.358289197151550720, 0.07548101991746381, -0.545831432020075225, 0.75365742526404567}},
       51, {1.2848256888583538, -0.68516047046730955, 0.406568025467694549, 0.0185252879232706280}},
      // R: prcomp(iris[, 1:4], scale. = TRUE); p$x[150, ]
      {"iris.txt", true, {2.918497816531996136, 0.914030471468069927, 0.146756875571315032, 0.020714836428619248},
       {{0.52106591467011998, -0.377417615564567321, 0.71956635270081659, 0.26128627995245224},
        {-0.26934744250594234, -0.923295659540714575, -0.24438177951439960, -0.12350961958551929},
        {0.58041309579629441, -0.024491609085585453, -0.14212636933390443, -0.80144924633598780},
        {0.56485653577936068, -0.066941986968057976, -0.63427273711092269, 0.52359713456619117}},
       150, {0.95744848842799279, 0.024250426980428653, -0.52648503306244576, -0.162533529063634052}},
      // R: prcomp(USArrests); p$x["Alabama", ]
      {"usarrests.txt", false, {7011.1148510236034781, 201.9923663226133783, 42.1126507553388052, 6.1642461841631979},
       {{0.041704320628287196, -0.044821656269670065, 0.079890659420810889, -0.994921731246978469},
        {0.995221281426497018, -0.058760027857222979, -0.067569735083804289, 0.038938297635160025},
        {0.046335746119710759, 0.976857479909889470, -0.200546287353865316, -0.058169143058931810},
        {0.075155500585546833, 0.200718066450336768, 0.974080592182491878, 0.072325019637609858}},
       1, {64.802163681743608, -11.4480073977836643, -2.4949328403836573, -2.40790093375486292}},
      // R: prcomp(USArrests, scale. = TRUE); p$x["Wyoming", ]
      {"usarrests.txt", true, {2.48024157914949273, 0.98976515253984065, 0.35656318058082959, 0.17343008772983529},
       {{-0.53589947493815537, -0.41818086542095462, 0.34123272795282827, 0.649227804341944381},
        {-0.58318363490967051, -0.18798560423193905, 0.26814842783288551, -0.743407479936709525},
        {-0.27819087461943315, 0.87280619306042495, 0.37801579308699945, 0.133877730824247809},
        {-0.54343209144568294, 0.16731863540174563, -0.81777790762616576, 0.089024322703624426}},
       50, {0.62310060685361468, -0.31778662460086149, 0.23824048654000701, -0.16497686573002529}},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.correlation ? " correlation" : " covariance"));
    const TmyarrayP data = test::pcafixture(QString::fromLatin1(c.file));
    Tpcaresult r = principalcomponents(*data, options(c.correlation));
    ASSERT_EQ(r.refusal, "");
    ASSERT_EQ(r.numcomp, 4);
    for (std::int32_t k = 1; k <= 4; ++k) {
      expectclose(r.d[k], c.eig[k - 1], 1e-10, "eigenvalue");
      double rsum = 0.0, sum = 0.0;
      for (std::int32_t j = 1; j <= 4; ++j) {
        rsum += c.rot[j - 1][k - 1];
        sum += r.V[j][k];
      }
      EXPECT_GE(sum, 0.0);
      const double sign = rsum < 0.0 ? -1.0 : 1.0;
      for (std::int32_t j = 1; j <= 4; ++j) expectclose(r.V[j][k], sign * c.rot[j - 1][k - 1], 1e-9, "coefficient");
      expectclose(r.scores[c.row][k], sign * c.score[k - 1], 1e-9, "score");
    }
    double total = 0.0;
    for (double e : c.eig) total += e;
    expectclose(r.totalvariance, total, 1e-12, "total variance");
  }
}

// Every coefficient of R's first USArrests component (correlation matrix) is
// negative: the sign rule turns the whole component.
TEST(Pca, ComponentsWhoseCoefficientsSumBelowZeroAreTurned) {
  Tpcaresult r = principalcomponents(*test::pcafixture(QStringLiteral("usarrests.txt")), options(true));
  ASSERT_EQ(r.refusal, "");
  for (std::int32_t j = 1; j <= 4; ++j) EXPECT_GT(r.V[j][1], 0.0);
  // R: prcomp(USArrests, scale. = TRUE)$rotation["Murder", "PC1"] = -0.5359
  EXPECT_NEAR(r.V[1][1], 0.53589947493815537, 1e-9);
}

// Percentages of four parts, each row summing to 100: every centred row sums
// to zero, so does every component's coefficients, and the sum leaves the
// sign to rounding. A unit of the data, which changes nothing else, must
// not turn a component over.
TEST(Pca, SignsOfClosedCompositionsDoNotDependOnTheUnit) {
  const std::vector<std::vector<double>> percentages = {
      {31.6, 15.5, 20.0, 32.9}, {37.8, 7.5, 33.9, 20.8},  {55.0, 10.9, 18.7, 15.4}, {25.3, 30.5, 18.5, 25.7},
      {34.5, 10.7, 36.1, 18.7}, {8.4, 24.0, 38.7, 28.9},  {23.5, 40.9, 21.5, 14.1}, {10.7, 32.4, 32.4, 24.5},
      {34.2, 35.1, 15.0, 15.7}, {26.8, 27.3, 22.9, 23.0}};
  const auto components = [&](double factor) {
    std::vector<std::vector<double>> rows = percentages;
    for (std::vector<double>& row : rows)
      for (double& v : row) v *= factor;
    Tpcaresult r = principalcomponents(*test::pcarecord(rows, {"A", "B", "C", "D"}), options(false));
    EXPECT_EQ(r.refusal, "") << factor;
    return r;
  };
  const Tpcaresult own = components(1);
  for (const double factor : {3.0, 7.0, 1e-3, 1e-6}) {
    const Tpcaresult r = components(factor);
    for (std::int32_t k = 1; k <= 3; ++k) {
      double agreement = 0;
      for (std::int32_t j = 1; j <= 4; ++j) agreement += r.V[j][k] * own.V[j][k];
      EXPECT_NEAR(agreement, 1, 1e-9) << "component " << k << " times " << factor;
    }
  }
}

// The determinant of the correlation matrix (the product of the eigenvalues),
// Bartlett's test and KMO. R: R <- cor(USArrests); det(R); with Q <- solve(R)
// and the partial correlations P <- -Q / sqrt(outer(diag(Q), diag(Q))):
// sum(R^2) / (sum(R^2) + sum(P^2)) off the diagonal; chi2 <- -(49 - 13/6) *
// log(det(R)); pchisq(chi2, 6, lower.tail = FALSE).
TEST(Pca, SphericityAndKmo) {
  Tpcaresult r = principalcomponents(*test::pcafixture(QStringLiteral("usarrests.txt")), options(true));
  ASSERT_EQ(r.refusal, "");
  EXPECT_NEAR(r.determinant, 0.15180535152731117, 1e-12);
  EXPECT_NEAR(r.kmo, 0.65381500627402023, 1e-12);
  const Tbartlett t = bartletttest(r);
  EXPECT_NEAR(t.chi2, 88.288146865955355, 1e-9);
  EXPECT_EQ(t.df, 6.0);
  EXPECT_NEAR(t.prob, 6.8684230733583244e-17, 1e-22);

  // Variance-covariance: no KMO; the determinant of the proportions d_j / T,
  // chi2 = -(M - (2p + 1 + 2/p) / 6) ln det with df (p + 2)(p - 1) / 2.
  r = principalcomponents(*test::pcafixture(QStringLiteral("usarrests.txt")), options(false));
  ASSERT_EQ(r.refusal, "");
  EXPECT_EQ(r.kmo, 0.0);
  double det = 1.0;
  for (std::int32_t j = 1; j <= 4; ++j) det *= r.d[j] / r.totalvariance;
  EXPECT_NEAR(r.determinant, det, 1e-18);
  const Tbartlett v = bartletttest(r);
  EXPECT_NEAR(v.chi2, -(50.0 - (8.0 + 1.0 + 0.5) / 6.0) * std::log(det), 1e-9);
  EXPECT_EQ(v.df, 9.0);
  EXPECT_NEAR(v.prob, gammq(4.5, v.chi2 / 2.0), 1e-15);
}

// Fewer rows than variables: r - 1 components, found from the 3 x 5 matrix
// itself. R: prcomp(matrix(c(1,4,2,8,5, 3,1,7,2,6, 9,5,5,1,2), 3, byrow = TRUE))
TEST(Pca, FewerRowsThanVariables) {
  const TmyarrayP data = test::pcarecord({{1, 4, 2, 8, 5}, {3, 1, 7, 2, 6}, {9, 5, 5, 1, 2}}, {"a", "b", "c", "d", "e"});
  Tpcaresult r = principalcomponents(*data, options(false));
  ASSERT_EQ(r.refusal, "");
  EXPECT_EQ(r.numcomp, 2);
  EXPECT_NEAR(r.d[1], 3.3004309384269327e+01, 1e-10);
  EXPECT_NEAR(r.d[2], 1.3662357282397327e+01, 1e-10);
  EXPECT_NEAR(r.totalvariance, 3.3004309384269327e+01 + 1.3662357282397327e+01, 1e-10);
  EXPECT_EQ(r.kmo, 0.0);
  EXPECT_EQ(r.scores.cols(), 3);
}

// Within-group: the data less their species means; between-group: the three
// species means, so at most two components.
// R: prcomp(x - apply(x, 2, function(col) ave(col, Species)))$sdev^2;
// m <- aggregate(x, list(Species), mean)[, -1]; prcomp(m)$sdev^2;
// prcomp(m, scale. = TRUE)$sdev^2
TEST(Pca, WithinAndBetweenGroups) {
  TmyarrayP data = groupediris();

  Tpcaresult r = principalcomponents(*data, options(false, Tpcagroups::withingroup));
  ASSERT_EQ(r.refusal, "");
  EXPECT_EQ(r.numcomp, 4);
  const double within[] = {0.437612013669233912, 0.085026486002952054, 0.054609369358353969,
                           0.022063540365433593};
  for (std::int32_t k = 1; k <= 4; ++k) expectclose(r.d[k], within[k - 1], 1e-10, "within");

  r = principalcomponents(*data, options(false, Tpcagroups::betweengroup));

  ASSERT_EQ(r.refusal, "");
  EXPECT_EQ(r.numcomp, 2);
  expectclose(r.d[1], 5.8700024918046587, 1e-10, "between");
  expectclose(r.d[2], 5.0729508195339348e-02, 1e-10, "between");
  // The scores are those of all 150 rows.
  EXPECT_EQ(r.scores.length(), 151);

  r = principalcomponents(*data, options(true, Tpcagroups::betweengroup));

  ASSERT_EQ(r.refusal, "");
  expectclose(r.d[1], 3.6651227066487588, 1e-10, "between, correlation");
  expectclose(r.d[2], 3.3487729335123956e-01, 1e-10, "between, correlation");

  // A single group: the group options are not in force.
  data->numgroups1 = 1;
  r = principalcomponents(*data, options(false, Tpcagroups::betweengroup));
  ASSERT_EQ(r.refusal, "");
  EXPECT_FALSE(r.groupsinforce);
  expectclose(r.d[1], 4.228241706034867597, 1e-10, "one group");
}

// The loading correlations with the group options are those of the columns
// with the scores the window shows, never above 1 (the eigenvalue of the
// group matrix over the column's total variance gave 1.18 and 1.32 here).
// R, X <- as.matrix(iris[, 1:4]) and Xc <- scale(X, scale = FALSE):
// between-group, G <- scale(aggregate(X, list(iris$Species), mean)[, -1],
// scale = FALSE); V <- eigen(cov(G))$vectors (signs so that each column sums
// to >= 0); cor(Xc, Xc %*% V). Within-group with rows 1, 51, 101 and 150 in
// no group: W = X less the species means in the grouped rows, centred; V
// from eigen(cov(W)) likewise.
TEST(Pca, LoadingCorrelationsWithGroupsAreThoseOfTheScores) {
  TmyarrayP data = groupediris();
  Tpcaresult r = principalcomponents(*data, options(false, Tpcagroups::betweengroup));
  ASSERT_EQ(r.refusal, "");
  const double between[4][2] = {{0.89291139307202472, 0.44689997084450939},
                                {-0.40703993512293002, 0.82738213119062409},
                                {0.99834060229185206, 0.10774455376614300},
                                {0.96732721470160787, 0.16564434078292789}};
  for (std::int32_t j = 1; j <= 4; ++j)
    for (std::int32_t k = 1; k <= 2; ++k) EXPECT_NEAR(loadingcorrelation(r, j, k), between[j - 1][k - 1], 1e-12) << j << k;

  for (std::int32_t i : {1, 51, 101, 150}) data->group1nums[i] = static_cast<std::int32_t>(missingvalue);
  r = principalcomponents(*data, options(false, Tpcagroups::withingroup));
  ASSERT_EQ(r.refusal, "");
  const double within[4][2] = {{0.95849935365610250, -0.75587148511940727},
                               {-0.23296658860433597, 0.61932884110845654},
                               {0.96887370677632068, -0.97162685454457853},
                               {0.93588991235391217, -0.93685355324623110}};
  for (std::int32_t j = 1; j <= 4; ++j)
    for (std::int32_t k = 1; k <= 2; ++k) EXPECT_NEAR(loadingcorrelation(r, j, k), within[j - 1][k - 1], 1e-12) << j << k;
}

// The correlation matrix of iris in another unit has iris's eigenvalues:
// the standard deviations are taken from deviations scaled by a power of
// two, which values near 1E-300 no longer underflow to a "Zero variance in
// column". R: p <- prcomp(iris[, 1:4], scale. = TRUE); p$sdev^2;
// cor(iris[, 1:4], p$x)[3, 1]; KMO from solve(cor(iris[, 1:4])).
TEST(Pca, CorrelationMatrixDoesNotDependOnTheUnit) {
  const double eigenvalues[] = {2.918497816531997, 0.91403047146807026, 0.14675687557131503, 0.020714836428619224};
  for (double factor : {1.0, 1e-12, 1e-300, 1e130}) {
    test::TdialogScope scope;
    TmyarrayP data = scalediris(factor);
    Tpcaresult r = principalcomponents(*data, options(true));
    ASSERT_EQ(r.refusal, "") << factor << r.refusal.toStdString();
    for (std::int32_t k = 1; k <= 4; ++k) EXPECT_NEAR(r.d[k], eigenvalues[k - 1], 1e-12) << factor << " " << k;
    EXPECT_NEAR(r.kmo, 0.540076675009721, 1e-12) << factor;
    EXPECT_NEAR(loadingcorrelation(r, 3, 1), 0.991555183419361, 1e-12) << factor;
  }
}

// The variance-covariance matrix of iris in another unit: the data are
// decomposed in a power-of-two unit, so that eigenvalues near 1E-600 do not
// underflow to a "Total variance is zero", and the listing threshold is
// taken in the data's unit, so that those near 1E-34 or 1E-300 still offer
// their components. Percentages and coefficients are those of iris,
// eigenvalues and scores those of iris in the other unit (0 where that
// underflows). R: p <- prcomp(iris[, 1:4]); p$sdev^2; p$x[51, 1].
TEST(Pca, CovarianceMatrixDoesNotDependOnTheUnit) {
  const double eigenvalues[] = {4.228241706034867597, 0.242670747928633412, 0.078209500042919336,
                                0.023835092973449434};
  const double total = eigenvalues[0] + eigenvalues[1] + eigenvalues[2] + eigenvalues[3];
  const double determinant = eigenvalues[0] * eigenvalues[1] * eigenvalues[2] * eigenvalues[3] / std::pow(total, 4);
  for (double factor : {1.0, 1e-17, 1e-150, 0x1p-990, 1e-298, 1e100}) {
    test::TdialogScope scope;
    TmyarrayP data = scalediris(factor);
    Tpcaresult r = principalcomponents(*data, options(false));
    ASSERT_EQ(r.refusal, "") << factor << r.refusal.toStdString();
    EXPECT_EQ(r.listed, 4) << factor;  // every component offered in the lists
    const TarrayD pct = percentvariance(r);
    for (std::int32_t k = 1; k <= 4; ++k) {
      EXPECT_NEAR(pct[k], 100.0 * eigenvalues[k - 1] / total, 1e-10) << factor << " " << k;
      if (factor * factor > 1e-280) {
        EXPECT_NEAR(owneigenvalue(r.d[k], r.unitexponent) / (factor * factor), eigenvalues[k - 1],
                    1e-12 * eigenvalues[k - 1])
            << factor << " " << k;
      }
    }
    EXPECT_NEAR(r.scores[51][1] / factor, 1.2848256888583538, 1e-12) << factor;
    EXPECT_NEAR(scorefactor(r, 1, true) * r.scores[51][1], 1.2848256888583538 / std::sqrt(eigenvalues[0]), 1e-12)
        << factor;
    EXPECT_NEAR(r.determinant / determinant, 1.0, 1e-10) << factor;
  }
}

// Ten rows of a column of values 1..10 (the first missing when asked) and
// a column of ten values 0.7.
std::vector<std::vector<double>> seventenths(double first = 1) {
  std::vector<std::vector<double>> rows;
  for (int i = 1; i <= 10; ++i) rows.push_back({i == 1 ? first : i, 0.7});
  return rows;
}

Tpcaoptions iterativeoptions() {
  Tpcaoptions o = options(true);
  o.iterative = true;
  return o;
}

TEST(Pca, FailuresStopTheRunWithTheirMessage) {
  struct Tcase {
    std::vector<std::vector<double>> rows;
    std::vector<std::int32_t> groups;
    Tpcaoptions options;
    const char* error;
  };
  const Tcase cases[] = {
      {{{1, 5}, {2, 5}, {3, 5}}, {}, options(true), "Zero variance in column"},
      {{{1, NA}, {2, NA}, {3, NA}}, {}, options(false), "No values for variable b"},
      // Imputation fills every column that has a known cell: only an empty
      // column reaches the group means without values.
      {{{1, NA}, {2, NA}, {3, NA}, {4, NA}}, {1, 2, 1, 2}, options(false, Tpcagroups::withingroup),
       "No values for variable b in group g1"},
      {{{1, NA}, {2, NA}, {3, NA}, {4, NA}}, {1, 2, 1, 2}, options(false, Tpcagroups::betweengroup),
       "No values for variable b in group g1"},
      // Both groups have the mean 2 in column a.
      {{{1, 2}, {3, 2}, {2, 1}, {2, 3}}, {1, 1, 2, 2}, options(true, Tpcagroups::betweengroup),
       "Zero variance in column"},
      {{{2, 3}, {2, 3}, {2, 3}}, {}, options(false), "Total variance is zero"},
      // Ten values 0.7 have the mean 0.69999999999999984 and a standard
      // deviation of 1.17E-16, rounding and no spread, also within groups
      // and through iterative imputation.
      {seventenths(), {}, options(true), "Zero variance in column"},
      {seventenths(), {1, 2, 1, 2, 1, 2, 1, 2, 1, 2}, options(true, Tpcagroups::withingroup),
       "Zero variance in column"},
      {seventenths(NA), {}, iterativeoptions(), "Zero variance in column"},
      {{{1, 2}, {2, 3}}, {}, options(false, Tpcagroups::disregard, 2),
       "The supplementary variables leave no variable to analyse"},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(c.error);
    test::TdialogScope scope;
    const TmyarrayP data = test::pcarecord(c.rows, {"a", "b"}, c.groups);
    Tpcaresult r = principalcomponents(*data, c.options);
    EXPECT_EQ(r.refusal, QString::fromLatin1(c.error));
    EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  }
}

// Data without spread in one-decimal values are refused as the same data in
// values a binary fraction holds: identical rows, groups each of identical
// rows (within-group), groups of equal means (between-group; the means of
// 0.1, 0.4, 0.7 and of 0.4 three times are 0.39999999999999997 and
// 0.4000000000000001). Centring left residues near 1E-16 whose eigenvalue
// 6.1E-29 was shown as 100 % of the variance.
TEST(Pca, DataWithoutSpreadInDecimalsAreRefusedAsInBinary) {
  struct Tcase {
    const char* what;
    std::vector<std::vector<double>> binary, decimal;
    std::vector<std::int32_t> groups;
    Tpcaoptions options;
    const char* error;
  };
  const std::vector<std::vector<double>> decimalrow(6, {1.1, 33.3, 2.675}), binaryrow(6, {0.5, 4, 2});
  const Tcase cases[] = {
      {"identical rows", binaryrow, decimalrow, {}, options(false), "Total variance is zero"},
      {"identical rows, correlation", binaryrow, decimalrow, {}, options(true), "Zero variance in column"},
      {"identical rows within groups",
       {{0.5, 4, 1}, {2, 8, 1}, {0.5, 4, 1}, {2, 8, 1}, {0.5, 4, 1}, {2, 8, 1}},
       {{1.1, 33.3, 0.7}, {0.7, 2.675, 0.7}, {1.1, 33.3, 0.7}, {0.7, 2.675, 0.7}, {1.1, 33.3, 0.7},
        {0.7, 2.675, 0.7}},
       {1, 2, 1, 2, 1, 2},
       options(false, Tpcagroups::withingroup),
       "Total variance is zero"},
      {"equal group means",
       {{1, 2, 1}, {4, 8, 1}, {7, 11, 1}, {4, 7, 1}, {4, 7, 1}, {4, 7, 1}},
       {{0.1, 0.2, 0.3}, {0.4, 0.8, 0.3}, {0.7, 1.1, 0.3}, {0.4, 0.7, 0.3}, {0.4, 0.7, 0.3}, {0.4, 0.7, 0.3}},
       {1, 1, 1, 2, 2, 2},
       options(false, Tpcagroups::betweengroup),
       "Total variance is zero"},
  };
  for (const Tcase& c : cases)
    for (const auto* rows : {&c.binary, &c.decimal}) {
      SCOPED_TRACE(std::string(c.what) + (rows == &c.binary ? ", binary" : ", decimal"));
      const Tpcaresult r = principalcomponents(*test::pcarecord(*rows, {"a", "b", "c"}, c.groups), c.options);
      EXPECT_EQ(r.refusal, QString::fromLatin1(c.error));
    }
}

// Values that differ in their 13th significant digit are data, not
// rounding: under the correlation matrix they are standardised (their
// standard deviation of 1.9E-13 was refused as "Zero variance in column").
// A column 1 + i 1E-13 beside i is a line up to the rounding of 1 + i 1E-13
// (1E-3 of a step), so the eigenvalues of the correlation matrix of the two
// are 2 and 0 to within that.
TEST(Pca, ValuesDifferingInTheirThirteenthDigitHaveSpread) {
  std::vector<std::vector<double>> rows;
  for (int i = 1; i <= 6; ++i) rows.push_back({double(i), 1 + i * 1e-13});
  const Tpcaresult r = principalcomponents(*test::pcarecord(rows, {"a", "b"}), options(true));
  ASSERT_EQ(r.refusal, "");
  EXPECT_NEAR(r.d[1], 2.0, 1e-4);
  EXPECT_NEAR(r.d[2], 0.0, 1e-4);
}

// The analysis takes at most 10,000 columns, supplementary ones included,
// and refuses a wider record itself, before any other check.
TEST(Pca, RefusesMoreThanTenThousandColumns) {
  for (const std::int32_t columns : {10000, 10001}) {
    std::vector<std::vector<double>> rows(3);
    QStringList names;
    for (std::int32_t j = 1; j <= columns; ++j) {
      names << QStringLiteral("v%1").arg(j);
      for (std::size_t i = 0; i < rows.size(); ++i) rows[i].push_back(double((j * 7 + 3 * i) % 11));
    }
    const TmyarrayP data = test::pcarecord(rows, names);
    for (const std::int32_t envn : {0, columns}) {
      const Tpcaresult r = principalcomponents(*data, options(false, Tpcagroups::disregard, envn));
      const char* expected = columns > 10000 ? "PCA handles maximum 10,000 columns"
                             : envn > 0      ? "The supplementary variables leave no variable to analyse"
                                             : "";
      EXPECT_EQ(r.refusal, QString::fromLatin1(expected)) << columns << " columns, " << envn << " supplementary";
    }
  }
}

// Under the variance-covariance matrix a constant column takes no part: the
// other axes have no coefficient for it, and its own axis has the eigenvalue
// 0, on which every row scores 0, not the rounding that the decomposition
// leaves (4.05E-31 and scores of 1E-15 on a sheet of 20 rows). The product of
// the eigenvalues is then 0, so Bartlett's test is not computed. A column of
// 0.7, which centres to residues near 1E-16, is as constant as one of 7.5.
TEST(Pca, ConstantColumnUnderCovariance) {
  for (const double constant : {7.5, 0.7}) {
    SCOPED_TRACE(constant);
    test::TdialogScope scope;
    std::vector<std::vector<double>> rows;
    for (int i = 0; i < 20; ++i)
      rows.push_back({double((i * 7 + 3) % 17), constant, (i * 7 + 16) % 17 + 1.0, i % 5 * 0.3});
    const TmyarrayP data = test::pcarecord(rows, {"a", "b", "c", "d"});
    Tpcaresult r = principalcomponents(*data, options(false));
    ASSERT_EQ(r.refusal, "");
    ASSERT_EQ(r.numcomp, 4);
    EXPECT_GT(r.d[3], 0.01);
    EXPECT_EQ(r.d[4], 0.0);
    for (std::int32_t k = 1; k <= 3; ++k) EXPECT_EQ(r.V[2][k], 0.0) << k;
    for (std::int32_t j : {1, 3, 4}) EXPECT_EQ(r.V[j][4], 0.0) << j;
    EXPECT_DOUBLE_EQ(r.V[2][4], 1.0);
    for (std::int32_t i = 1; i <= 20; ++i) EXPECT_EQ(r.scores[i][4], 0.0) << i;
    EXPECT_EQ(loadingcorrelation(r, 2, 1), 0.0);
    EXPECT_EQ(r.determinant, 0.0);
    EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  }
}

// A value equal to its column's mean in exact arithmetic is centred to 0,
// not to the rounding of the mean: 0.2 beside 0.1 and 0.3 (mean
// 0.20000000000000004) scores 0 on the axis of that column, as 2 beside 1
// and 3 does.
TEST(Pca, ValueAtItsColumnMeanScoresZero) {
  for (const double unit : {1.0, 0.1}) {
    SCOPED_TRACE(unit);
    const std::vector<std::vector<double>> rows{{0.5, 1 * unit}, {0.5, 2 * unit}, {0.5, 3 * unit}};
    const Tpcaresult r = principalcomponents(*test::pcarecord(rows, {"a", "b"}), options(false));
    ASSERT_EQ(r.refusal, "");
    EXPECT_DOUBLE_EQ(std::fabs(r.scores[1][1]), unit);
    EXPECT_EQ(r.scores[2][1], 0.0);
    EXPECT_EQ(r.arr[2][2], 0.0);
  }
}

// Three distinct rows, each repeated, span two axes; the other two have the
// eigenvalue 0, and any two orthonormal directions beside the first two are
// their eigenvectors. Their coefficients are the Gram-Schmidt basis of the
// unit vectors of the variables in order against the first two, whatever
// unit the data are in, not the basis rounding picks (another one at each
// factor).
TEST(Pca, AxesWithoutVarianceHaveTheSameCoefficientsInAnyUnit) {
  const double rows3[3][4] = {{1.5, 2.25, 4, 3.5}, {2.5, 1.75, 5, 2}, {3, 3.25, 4.5, 1.25}};
  const auto run = [&](double unit) {
    std::vector<std::vector<double>> rows;
    for (int i = 0; i < 20; ++i) {
      rows.emplace_back();
      for (double v : rows3[i % 3]) rows.back().push_back(QString::number(v * unit, 'g', 12).toDouble());
    }
    return principalcomponents(*test::pcarecord(rows, {"a", "b", "c", "d"}), options(false));
  };
  const Tpcaresult exact = run(1);
  ASSERT_EQ(exact.refusal, "");
  ASSERT_EQ(exact.numcomp, 4);
  EXPECT_EQ(exact.d[3], 0.0);
  EXPECT_EQ(exact.d[4], 0.0);
  // The rows span the differences of the second and third row from the
  // first; Gram-Schmidt of (1, 0, 0, 0) and then (0, 1, 0, 0) against them,
  // in exact fractions (Python's fractions module), gives (137, -16, -28,
  // 78) / 189 and (0, 144, 252, 120) / 685, here normalised.
  const double third[] = {0.85139164012088164, -0.099432600306088359, -0.17400705053565463, 0.48473392649218078};
  const double fourth[] = {0.0, 0.45849643194052203, 0.8023687558959135, 0.38208035995043504};
  for (std::int32_t j = 1; j <= 4; ++j) {
    EXPECT_NEAR(exact.V[j][3], third[j - 1], 1e-14) << j;
    EXPECT_NEAR(exact.V[j][4], fourth[j - 1], 1e-14) << j;
  }
  for (const double unit : {0.1, 0.7, 1.4}) {
    SCOPED_TRACE(unit);
    const Tpcaresult twin = run(unit);
    ASSERT_EQ(twin.refusal, "");
    for (std::int32_t k = 1; k <= 4; ++k)
      for (std::int32_t j = 1; j <= 4; ++j) EXPECT_NEAR(twin.V[j][k], exact.V[j][k], 1e-12) << j << " " << k;
  }
}

// A column that is the sum of two others leaves an axis of eigenvalue 0
// across the three: its coefficients are a direction of their own, but every
// row scores 0 on it.
TEST(Pca, CollinearColumnsLeaveAnAxisOfZeroScores) {
  std::vector<std::vector<double>> rows;
  for (int i = 0; i < 12; ++i) {
    const double a = (i * 7 + 3) % 17 * 0.1, b = (i * 5 + 1) % 13 * 0.7;
    rows.push_back({a, b, a + b});
  }
  Tpcaresult r = principalcomponents(*test::pcarecord(rows, {"a", "b", "a+b"}), options(false));
  ASSERT_EQ(r.refusal, "");
  ASSERT_EQ(r.numcomp, 3);
  EXPECT_EQ(r.d[3], 0.0);
  EXPECT_NEAR(std::fabs(r.V[3][3]), 1.0 / std::sqrt(3.0), 1e-12);
  for (std::int32_t i = 1; i <= 12; ++i) EXPECT_EQ(r.scores[i][3], 0.0) << i;

  // Their correlation matrix is singular, though rounding leaves it a pivot:
  // no partial correlations, so KMO is 0 as for any matrix without an inverse.
  r = principalcomponents(*test::pcarecord(rows, {"a", "b", "a+b"}), options(true));
  ASSERT_EQ(r.refusal, "");
  EXPECT_EQ(r.kmo, 0.0);
}

// The correlations of a supplementary variable with the scores, and the
// loading correlations. R: p <- prcomp(USArrests[, 2:4], scale. = TRUE);
// cor(USArrests$Murder, p$x); p$rotation %*% diag(p$sdev) for the loadings.
TEST(Pca, SupplementaryAndLoadingCorrelations) {
  Tpcaresult r = principalcomponents(*test::pcafixture(QStringLiteral("usarrests.txt")), options(true, Tpcagroups::disregard, 1));
  ASSERT_EQ(r.refusal, "");
  ASSERT_EQ(r.p, 3);
  ASSERT_EQ(r.numcomp, 3);
  const double envcorr[] = {-0.63764875482549499, 0.47592719271791512, 0.19739051415450304};
  // R: colSums(p$rotation). Each of our components sums to 0 or more, so R's
  // component k is ours where its sum is too, and ours turned elsewhere.
  const double rotationsums[] = {-1.71578932440725995, -0.21373972483826242, 0.10189369105171786};
  for (std::int32_t k = 1; k <= 3; ++k) {
    double sum = 0.0;
    for (std::int32_t j = 1; j <= 3; ++j) sum += r.V[j][k];
    EXPECT_GE(sum, 0.0) << k;
    const double turn = rotationsums[k - 1] < 0.0 ? -1.0 : 1.0;
    EXPECT_NEAR(r.envcorr[1][k], turn * envcorr[k - 1], 1e-12) << k;
    for (std::int32_t j = 1; j <= 3; ++j)
      EXPECT_NEAR(loadingcorrelation(r, j, k), r.V[j][k] * std::sqrt(r.d[k]), 1e-12);
  }
  // The first component: Assault, UrbanPop and Rape all load positively.
  EXPECT_NEAR(r.envcorr[1][1], 0.63764875482549499, 1e-12);

  // Near 1E-298 the correlations are the same: their sums of squares are
  // taken from deviations scaled by powers of two, not squared to 0.
  test::TdialogScope scope;
  TmyarrayP tiny = test::pcafixture(QStringLiteral("usarrests.txt"));
  for (std::int32_t i = 1; i <= tiny->numrows; ++i)
    for (std::int32_t j = 1; j <= tiny->numcolumns; ++j) tiny->arr[i][j] *= 1e-298;
  Tpcaresult t = principalcomponents(*tiny, options(true, Tpcagroups::disregard, 1));
  ASSERT_EQ(t.refusal, "");
  for (std::int32_t k = 1; k <= 3; ++k) EXPECT_NEAR(t.envcorr[1][k], r.envcorr[1][k], 1e-12) << k;
  EXPECT_TRUE(scope.dialogs.errors().isEmpty()) << scope.dialogs.errors().join("").toStdString();
}

TEST(Pca, MissingCellsAreImputed) {
  // Mean imputation: the missing cell takes its column's mean, 2.
  const TmyarrayP data = test::pcarecord({{1, 2}, {NA, 3}, {3, 7}, {2, 4}}, {"a", "b"});
  Tpcaresult r = principalcomponents(*data, options(false));
  ASSERT_EQ(r.refusal, "");
  EXPECT_EQ(r.arr[2][1], 0.0);  // centred

  // Iterative imputation of data of rank 2 after centring (c = a + b): the
  // rank-2 reconstruction converges on the cell's own value, 4 + 9, to
  // within a thousandth of the standard deviation of c's known cells (3.56),
  // the unit in which the passes stop.
  TarrayDD a = test::pcarecord({{1, 2, 3}, {2, 5, 7}, {3, 1, 4}, {4, 9, NA}, {5, 3, 8}, {6, 6, 12}}, {"a", "b", "c"})->arr;
  std::int32_t err = 0;
  iterate_missing(a, 6, 3, false, err);
  EXPECT_EQ(err, 0);
  EXPECT_NEAR(a[4][3], 13.0, 3.56e-3);
  EXPECT_NEAR(a[1][1], 1.0, 1e-12);  // the known cells back in their own units
  EXPECT_NEAR(a[6][3], 12.0, 1e-12);

  TarrayDD b = test::pcarecord({{1, 2, 3}, {2, 5, 7}, {3, 1, 4}, {4, 9, NA}, {5, 3, 8}, {6, 6, 12}}, {"a", "b", "c"})->arr;
  iterate_missing(b, 6, 3, true, err);
  EXPECT_NEAR(b[4][3], 13.0, 3.56e-3);
}

// R's mtcars, rows 1..12, columns mpg, disp, hp, drat, wt and qsec, with
// three cells missing, under the correlation matrix with iterative
// imputation: the same eigenvalues in any unit. The imputation stopped when
// the cells changed by less than 0.0001 in the data's unit, which at 1E-6
// was after the first reconstruction.
TEST(Pca, IterativeImputationStopsAlikeInEveryUnit) {
  const std::vector<std::vector<double>> rows = {
      {21, 160, 110, 3.9, 2.62, 16.46},      {21, 160, NA, 3.9, 2.875, 17.02},
      {22.8, 108, 93, 3.85, 2.32, 18.61},    {21.4, 258, 110, 3.08, 3.215, 19.44},
      {18.7, 360, 175, 3.15, 3.44, 17.02},   {18.1, 225, 105, 2.76, 3.46, 20.22},
      {14.3, 360, 245, 3.21, NA, 15.84},     {24.4, 146.7, 62, 3.69, 3.19, 20},
      {22.8, 140.8, 95, 3.92, 3.15, 22.9},   {19.2, 167.6, 123, 3.92, 3.44, 18.3},
      {NA, 167.6, 123, 3.92, 3.44, 18.9},    {16.4, 275.8, 180, 3.07, 4.07, 17.4}};
  // The fixed point of the rank-2 reconstruction (numpy: the same passes
  // repeated until the cells change by less than 1E-13), then
  // numpy.linalg.eigvalsh(numpy.corrcoef(completed.T)).
  const double fixedpoint[4] = {4.05985071, 1.10850822, 0.48720537, 0.18289538};
  Tpcaoptions o = options(true);
  o.iterative = true;
  std::vector<double> own;
  for (double unit : {1.0, 1e-6, 0x1p-40, 1e6}) {
    SCOPED_TRACE(unit);
    std::vector<std::vector<double>> scaled = rows;
    for (auto& row : scaled)
      for (double& v : row)
        if (!ismissing(v)) v *= unit;
    const TmyarrayP data = test::pcarecord(scaled, {"mpg", "disp", "hp", "drat", "wt", "qsec"});
    Tpcaresult r = principalcomponents(*data, o);
    ASSERT_EQ(r.refusal, "");
    const TarrayD pct = percentvariance(r);  // of 6, the sum of the correlation eigenvalues
    for (std::int32_t k = 1; k <= 4; ++k) {
      const double eigenvalue = pct[k] * 6 / 100;
      EXPECT_NEAR(eigenvalue, fixedpoint[k - 1], 1e-3) << k;
      if (own.size() < 4)
        own.push_back(eigenvalue);
      else
        EXPECT_NEAR(eigenvalue, own[k - 1], 1e-9 * own[k - 1]) << k;
    }
  }
}

TEST(Pca, BrokenStickAndInformativeCounts) {
  // b_k = (100 / n) sum_{m = k..n} 1 / m; a single component is 100.
  const TarrayD b = brokenstick(4);
  EXPECT_NEAR(b[1], 25.0 * (1.0 + 1.0 / 2 + 1.0 / 3 + 1.0 / 4), 1e-12);
  EXPECT_NEAR(b[4], 25.0 / 4, 1e-12);
  EXPECT_EQ(brokenstick(1)[1], 100.0);

  struct Tcase {
    std::vector<double> pct;
    std::int32_t nb, nk;
  };
  // Broken stick of 4: 52.08, 27.08, 14.58, 6.25; average 25.
  const Tcase cases[] = {
      {{60, 30, 6, 4}, 2, 2},
      {{50, 28, 20, 2}, 0, 2},   // the first below its stick ends the count
      {{52.1, 20, 16, 11.9}, 1, 1},
      {{25, 25, 25, 25}, 0, 0},  // equal to the average is not above it
  };
  for (const Tcase& c : cases) {
    TarrayD pct(5);
    for (std::int32_t k = 1; k <= 4; ++k) pct[k] = c.pct[k - 1];
    std::int32_t nb = -1, nk = -1;
    informativecounts(pct, nb, nk);
    EXPECT_EQ(nb, c.nb) << c.pct[0];
    EXPECT_EQ(nk, c.nk) << c.pct[0];
  }
}

TEST(Pca, CorrvecSkipsMissingPairsAndReportsNoSpread) {
  const TarrayDD u = test::pcarecord({{1, 2}, {2, NA}, {3, 7}, {NA, 1}, {5, 4}}, {"x", "y"})->arr;
  // R: cor(c(1, 3, 5), c(2, 7, 4))
  bool zerovariance = false;
  EXPECT_NEAR(corrvec(u, u, 5, 1, 2, zerovariance), 0.39735970711951318, 1e-14);
  EXPECT_FALSE(zerovariance);
  const TarrayDD flat = test::pcarecord({{1, 2}, {1, 3}}, {"x", "y"})->arr;
  EXPECT_EQ(corrvec(flat, flat, 2, 1, 2, zerovariance), 0.0);
  EXPECT_TRUE(zerovariance);
  // 0.3 beside 0.1 + 0.2 = 0.30000000000000004 has no spread either.
  zerovariance = false;
  const TarrayDD nearflat = test::pcarecord({{0.3, 2}, {0.1 + 0.2, 3}, {0.3, 5}}, {"x", "y"})->arr;
  EXPECT_EQ(corrvec(nearflat, nearflat, 3, 1, 2, zerovariance), 0.0);
  EXPECT_TRUE(zerovariance);
}

}  // namespace
}  // namespace vemra
