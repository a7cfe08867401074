#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <vector>

#include <analyses/ordination/correspond.h>

#include "repeatedprofiles.h"

namespace vemra {
namespace {

TarrayDD catable(const std::vector<std::vector<double>>& rows) {
  const auto M = static_cast<std::int32_t>(rows.size()), N = static_cast<std::int32_t>(rows[0].size());
  TarrayDD x(M + 1, N + 1);
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= N; ++j) x[i][j] = rows[i - 1][j - 1];
  return x;
}

TarrayDD catransposed(const TarrayDD& x, std::int32_t M, std::int32_t N) {
  TarrayDD t(N + 1, M + 1);
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= N; ++j) t[j][i] = x[i][j];
  return t;
}

// Five samples of four taxa, the table of the reference values below.
TarrayDD cafive() { return catable({{10, 2, 3, 0}, {4, 8, 1, 2}, {0, 3, 9, 5}, {6, 1, 2, 7}, {2, 5, 4, 4}}); }

// R (base svd of the standardised residuals, as ca::ca computes them):
// P <- x/sum(x); r <- rowSums(P); cc <- colSums(P); S <- (P - r %o% cc)/sqrt(r %o% cc)
// s <- svd(S); s$d^2; abs(diag(1/sqrt(r)) %*% s$u %*% diag(s$d)) (F) and the same with v, cc (G);
// r * (F[,1]/s$d[1])^2 (CTR of axis 1). vegan::cca(x)$CA$eig gives the same eigenvalues.
const double caeigen[] = {2.701639756e-01, 1.505232138e-01, 8.376320991e-02};
const double caF[5][3] = {{0.7996064077, 0.2245865392, 0.35091457273},
                          {0.2090743434, 0.6780320592, 0.10809073501},
                          {0.7470195363, 0.1691770532, 0.25817129279},
                          {0.1080157781, 0.4330494403, 0.45715240762},
                          {0.2772754400, 0.2002078765, 0.04778873476}};
const double caG[4][3] = {{0.7805772182, 0.2028746019, 0.03742467779},
                          {0.0250729358, 0.6831103979, 0.01536272254},
                          {0.5071396478, 0.2148260647, 0.39329916510},
                          {0.3922588729, 0.2463422827, 0.44467418445}};
const double cactr1[] = {0.455115628580, 0.031115064182, 0.450184771361, 0.008858747817, 0.054725788061};

// The decomposition is made of S or of its transpose depending on the shape;
// both give the same eigenvalues and coordinates (up to sign).
TEST(Correspondence, AgreesWithReferenceInBothOrientations) {
  const TarrayDD x = cafive();
  for (const bool transposed : {false, true}) {
    SCOPED_TRACE(transposed);
    const std::int32_t M = transposed ? 4 : 5, N = transposed ? 5 : 4;
    const Tcorrespondresult r = correspondence(transposed ? catransposed(x, 5, 4) : x, M, N);
    ASSERT_EQ(r.refusal, "");
    EXPECT_EQ(r.it, 4);
    EXPECT_EQ(r.axes, 3);
    EXPECT_NEAR(r.inertia, 0.5044503992, 1e-9);  // chisq.test(x)$statistic / sum(x)
    for (std::int32_t k = 1; k <= 3; ++k) {
      EXPECT_NEAR(r.Dalpha[k] * r.Dalpha[k], caeigen[k - 1], 1e-9);
      const TarrayDD& rowsF = transposed ? r.G : r.F;
      const TarrayDD& colsG = transposed ? r.F : r.G;
      for (std::int32_t i = 1; i <= 5; ++i) EXPECT_NEAR(std::fabs(rowsF[i][k]), caF[i - 1][k - 1], 1e-8);
      for (std::int32_t j = 1; j <= 4; ++j) EXPECT_NEAR(std::fabs(colsG[j][k]), caG[j - 1][k - 1], 1e-8);
    }
    for (std::int32_t i = 1; i <= 5; ++i)
      EXPECT_NEAR(transposed ? cacolumnctr(r, i, 1) : carowctr(r, i, 1), cactr1[i - 1], 1e-9);
  }
}

// CTR sums to 1 down each axis; COR of each row or column to 1 over the axes.
TEST(Correspondence, ContributionsSumToOne) {
  const Tcorrespondresult r = correspondence(cafive(), 5, 4);
  ASSERT_EQ(r.refusal, "");
  for (std::int32_t k = 1; k <= 3; ++k) {
    double rows = 0, cols = 0;
    for (std::int32_t i = 1; i <= 5; ++i) rows += carowctr(r, i, k);
    for (std::int32_t j = 1; j <= 4; ++j) cols += cacolumnctr(r, j, k);
    EXPECT_NEAR(rows, 1, 1e-12);
    EXPECT_NEAR(cols, 1, 1e-12);
  }
  for (std::int32_t i = 1; i <= 5; ++i)
    EXPECT_NEAR(carowcor(r, i, 1) + carowcor(r, i, 2) + carowcor(r, i, 3), 1, 1e-12);
  for (std::int32_t j = 1; j <= 4; ++j)
    EXPECT_NEAR(cacolumncor(r, j, 1) + cacolumncor(r, j, 2) + cacolumncor(r, j, 3), 1, 1e-12);
}

TEST(Correspondence, ScalingsDivideByTheSingularValue) {
  const Tcorrespondresult r = correspondence(cafive(), 5, 4);
  ASSERT_EQ(r.refusal, "");
  const double d = r.Dalpha[2];
  EXPECT_DOUBLE_EQ(carowscore(r, 3, 2, Tcascaling::rowprincipal), r.F[3][2]);
  EXPECT_DOUBLE_EQ(cacolumnscore(r, 3, 2, Tcascaling::rowprincipal), r.G[3][2] / d);
  EXPECT_DOUBLE_EQ(carowscore(r, 3, 2, Tcascaling::columnprincipal), r.F[3][2] / d);
  EXPECT_DOUBLE_EQ(cacolumnscore(r, 3, 2, Tcascaling::columnprincipal), r.G[3][2]);
  EXPECT_DOUBLE_EQ(carowscore(r, 3, 2, Tcascaling::symmetric), r.F[3][2] / std::sqrt(d));
  EXPECT_DOUBLE_EQ(cacolumnscore(r, 3, 2, Tcascaling::symmetric), r.G[3][2] / std::sqrt(d));
}

TEST(Correspondence, RefusesTablesItCannotAnalyse) {
  struct Tcase {
    std::vector<std::vector<double>> rows;
    const char* message;
  };
  const Tcase cases[] = {
      {{{1, 2, 3}, {4, 5, 6}}, "At least 3 rows and 3 columns required"},
      {{{1, 2}, {4, 5}, {7, 8}}, "At least 3 rows and 3 columns required"},
      {{{1, 2, 3}, {4, -5, 6}, {7, 8, 9}}, "Negative values not allowed for correspondence analysis"},
      {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, "Matrix is all zero"},
      {{{1, 2, 3}, {0, 0, 0}, {7, 8, 9}}, "Matrix contains all-zero rows"},
      {{{1, 0, 3}, {4, 0, 6}, {7, 0, 9}}, "Matrix contains all-zero columns"},
      {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, ""},
  };
  for (const Tcase& c : cases) {
    const auto M = static_cast<std::int32_t>(c.rows.size()), N = static_cast<std::int32_t>(c.rows[0].size());
    EXPECT_EQ(correspondrefusal(catable(c.rows), M, N), QString::fromUtf8(c.message));
    // The analysis refuses them itself, before any division by a zero total.
    EXPECT_EQ(correspondence(catable(c.rows), M, N).refusal, QString::fromUtf8(c.message));
  }
}

// Proportional rows (and so proportional columns) have no non-trivial axis:
// no result and a message that says why.
TEST(Correspondence, ProportionalRowsGiveNoResult) {
  const std::vector<std::vector<double>> tables[] = {
      {{1, 2, 3}, {2, 4, 6}, {3, 6, 9}},
      {{1, 2, 3}, {2, 4, 6}, {3, 6, 9}, {0.5, 1, 1.5}},
      {{1, 2, 3, 4}, {2, 4, 6, 8}, {0.5, 1, 1.5, 2}},
  };
  for (const auto& rows : tables) {
    const auto M = static_cast<std::int32_t>(rows.size()), N = static_cast<std::int32_t>(rows[0].size());
    const Tcorrespondresult r = correspondence(catable(rows), M, N);
    EXPECT_EQ(r.refusal, "No axes: the rows (or columns) are proportional");
    EXPECT_EQ(r.axes, 0);
  }
}

// The lowest axis-1 column comes first; rows spread over 1..100, inverted and
// logged on request.
TEST(Correspondence, RelayOrdersColumnsAndSpreadsRows) {
  const Tcorrespondresult r = correspondence(cafive(), 5, 4);
  ASSERT_EQ(r.refusal, "");
  const Tcarelay plain = carelay(r, Tcascaling::rowprincipal, false, false);
  for (std::int32_t p = 2; p <= 4; ++p)
    EXPECT_LE(r.G[plain.order[p - 1]][1], r.G[plain.order[p]][1]);
  std::int32_t lowest = 1, highest = 1;
  for (std::int32_t i = 2; i <= 5; ++i) {
    if (r.F[i][1] < r.F[lowest][1]) lowest = i;
    if (r.F[i][1] > r.F[highest][1]) highest = i;
  }
  EXPECT_DOUBLE_EQ(plain.sampscore[lowest], 1);
  EXPECT_DOUBLE_EQ(plain.sampscore[highest], 100);
  const Tcarelay inverted = carelay(r, Tcascaling::rowprincipal, true, false);
  EXPECT_DOUBLE_EQ(inverted.sampscore[highest], 1);
  const Tcarelay logged = carelay(r, Tcascaling::rowprincipal, false, true);
  EXPECT_DOUBLE_EQ(logged.sampscore[highest], 2);
  EXPECT_DOUBLE_EQ(logged.sampscore[lowest], 0);
}

// Twenty rows of three profiles, each repeated (and times 1.4, which no
// binary fraction holds, as a decimal table is): two axes of inertia and a
// third of none, whose coordinates and contributions are 0, not shares of
// the rounding of a singular value.
TEST(Correspondence, AnAxisOfNoInertiaHasNoCoordinates) {
  for (const double factor : {1.0, 1.4}) {
    const std::vector<std::vector<double>> rows = test::repeatedprofiles(factor);
    const Tcorrespondresult r = correspondence(catable(rows), 20, 4);
    ASSERT_EQ(r.refusal, "");
    EXPECT_EQ(r.axes, 2) << factor;
    EXPECT_EQ(r.Dalpha[3], 0.0) << factor;
    for (std::int32_t i = 1; i <= 20; ++i) EXPECT_EQ(carowctr(r, i, 3), 0.0) << factor << " " << i;
    for (std::int32_t j = 1; j <= 4; ++j) EXPECT_EQ(cacolumnctr(r, j, 3), 0.0) << factor << " " << j;
  }
}

// A column that is half of each row (the sum of the other three) has the
// average profile of the columns: it lies at the origin on every axis and
// contributes nothing, in one-decimal counts (whose shares 0.5 differ by
// rounding) as in whole ones; so does a row proportional to the column
// totals, whose shares of them are all equal.
TEST(Correspondence, AConstantShareLiesAtTheOrigin) {
  for (const double unit : {1.0, 0.1, 0.7}) {
    SCOPED_TRACE(unit);
    std::vector<std::vector<double>> rows;
    for (int i = 0; i < 8; ++i) {
      const double b = ((i * 7 + 3) % 11 + 1) * unit, c = ((i * 5 + 2) % 7 + 1) * unit, d = ((i * 3 + 1) % 5 + 1) * unit;
      const auto typed = [](double v) { return QString::number(v, 'g', 12).toDouble(); };
      rows.push_back({typed(b + c + d), typed(b), typed(c), typed(d)});
    }
    const Tcorrespondresult r = correspondence(catable(rows), 8, 4);
    ASSERT_EQ(r.refusal, "");
    for (std::int32_t k = 1; k <= r.axes; ++k) {
      EXPECT_EQ(r.G[1][k], 0.0) << k;
      EXPECT_EQ(cacolumnctr(r, 1, k), 0.0) << k;
    }
  }
  // The last row is the column totals of the others (4.3, 2.8, 3.1) times 0.1.
  const Tcorrespondresult r =
      correspondence(catable({{1.1, 2.3, 0.7}, {3.1, 0.2, 1.9}, {0.1, 0.3, 0.5}, {0.43, 0.28, 0.31}}), 4, 3);
  ASSERT_EQ(r.refusal, "");
  for (std::int32_t k = 1; k <= r.axes; ++k) {
    EXPECT_NE(r.F[1][k], 0.0) << k;
    EXPECT_EQ(r.F[4][k], 0.0) << k;
    EXPECT_EQ(carowctr(r, 4, k), 0.0) << k;
  }
}

// Tables whose axes have as many negative elements as positive ones in the
// decomposition's vectors, where the count leaves the sign to the
// decomposition's rounding: counts in another unit, which changes nothing
// else, must not turn an axis over.
TEST(Correspondence, AxisSignsDoNotDependOnTheUnit) {
  const std::vector<std::vector<std::vector<double>>> tables = {
      {{15, 11, 5, 9}, {13, 19, 1, 3}, {16, 12, 1, 16}, {14, 18, 18, 9}, {11, 1, 19, 16}, {1, 14, 8, 15}},
      {{3, 9, 8, 7}, {17, 14, 14, 10}, {12, 4, 20, 7}, {5, 18, 20, 3}}};
  for (const auto& rows : tables) {
    const auto M = static_cast<std::int32_t>(rows.size()), N = static_cast<std::int32_t>(rows[0].size());
    const Tcorrespondresult own = correspondence(catable(rows), M, N);
    for (const double factor : {3.0, 7.0, 0.1, 1e-3, 1e-6}) {
      std::vector<std::vector<double>> scaled = rows;
      for (std::vector<double>& row : scaled)
        for (double& v : row) v *= factor;
      const Tcorrespondresult r = correspondence(catable(scaled), M, N);
      ASSERT_EQ(r.axes, own.axes);
      for (std::int32_t k = 1; k <= own.axes; ++k)
        for (std::int32_t i = 1; i <= M; ++i)
          EXPECT_NEAR(r.F[i][k], own.F[i][k], 1e-9) << M << " rows, axis " << k << " times " << factor;
    }
  }
}

}  // namespace
}  // namespace vemra
