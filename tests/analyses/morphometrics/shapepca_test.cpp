#include <gtest/gtest.h>

#include <QThreadPool>

#include <cmath>
#include <vector>

#include <analyses/morphometrics/shapepca.h>
#include <numerics/runpool.h>
#include <numerics/runtimerandom.h>

#include "../../support/scripteddialogs.h"
#include "shapetesting.h"

namespace vemra {
namespace {

Tshapepcaresult shaperun(const Tmyarray& data, Tshapepcaoptions o = {}) {
  Tshapepcaresult r = shapepca(data, o);
  EXPECT_TRUE(r.refusal.isEmpty()) << r.refusal.toStdString();
  return r;
}

void expecteigenvalues(const Tshapepcaresult& r, const std::vector<double>& expected, double tolerance) {
  for (std::size_t c = 0; c < expected.size(); ++c)
    EXPECT_NEAR(r.d[c + 1], expected[c], tolerance * std::max(expected[c], 1e-6)) << "component " << c + 1;
}

// R: p <- prcomp(X, scale. = FALSE); p$sdev^2; p$rotation[, 1:3], each
// column turned to a non-negative sum.
TEST(ShapePca, EigenvaluesAndLoadingsOfTheWholeData) {
  test::TdialogScope scope;
  const Tshapepcaresult r = shaperun(*test::landmarkrecord());
  EXPECT_EQ(r.numcomp, 10);
  EXPECT_EQ(r.listed, 10);
  expecteigenvalues(r, {0.01026657928, 0.007458365144, 0.004694943838, 0.003075301368, 0.002730049649,
                        0.001886743583, 0.001024008328, 0.0006769754941, 0.0003325216642, 2.711013254e-05},
                    1e-8);
  const double pc1[] = {0.07826026, 0.06627227, -0.27130013, -0.28483981, 0.29978979,
                        0.21154244, -0.44592037, 0.13428400, 0.45245529, 0.52775825};
  const double pc3[] = {0.65272574, -0.32676443, -0.32424568, -0.07190217, 0.31521541,
                        -0.12734900, 0.37288856, 0.25350121, 0.05597110, -0.18667861};
  for (std::int32_t j = 1; j <= 10; ++j) {
    EXPECT_NEAR(r.V[j][1], pc1[j - 1], 1e-7);
    EXPECT_NEAR(r.V[j][3], pc3[j - 1], 1e-7);
  }
  // The mean shape is that of the data, and the scores project the centred rows.
  EXPECT_NEAR(r.meanshape[1], -0.011, 1e-15);
  double s = 0;
  for (std::int32_t j = 1; j <= 10; ++j) s += (test::landmarkrows()[0][j - 1] - r.meanshape[j]) * r.V[j][2];
  EXPECT_NEAR(shapescore(r, 1, 2, false), s, 1e-12);
  EXPECT_NEAR(shapescore(r, 1, 2, true), s / std::sqrt(r.d[2]), 1e-12);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

// The same shapes in another unit: the centred data are decomposed in a
// power-of-two unit, so that eigenvalues near 1E-300 or 1E-600 neither fall
// below the listing threshold nor underflow to a "Total variance is zero".
// Percentages and scores in standard deviations are those of the data;
// eigenvalues and scores are in the other unit.
TEST(ShapePca, ComponentsDoNotDependOnTheUnit) {
  test::TdialogScope scope;
  const TmyarrayP own = test::landmarkrecord();
  const Tshapepcaresult plain = shaperun(*own);
  const TarrayD plainpct = shapepercent(plain);
  for (double factor : {1e-17, 1e-150, 0x1p-990, 1e-298, 1e100}) {
    TmyarrayP data = test::landmarkrecord();
    for (std::int32_t i = 1; i <= data->numrows; ++i)
      for (std::int32_t j = 1; j <= data->numcolumns; ++j) data->arr[i][j] *= factor;
    const Tshapepcaresult r = shaperun(*data);
    ASSERT_EQ(r.listed, plain.listed) << factor;
    const TarrayD pct = shapepercent(r);
    for (std::int32_t c = 1; c <= plain.listed; ++c) {
      EXPECT_NEAR(pct[c], plainpct[c], 1e-9) << factor << " " << c;
      EXPECT_NEAR(shapescore(r, 1, c, true), shapescore(plain, 1, c, true), 1e-9) << factor << " " << c;
      EXPECT_NEAR(shapescore(r, 1, c, false) / factor, shapescore(plain, 1, c, false), 1e-12) << factor << " " << c;
      EXPECT_NEAR(shapeloadingfactor(r, c, true) / factor, shapeloadingfactor(plain, c, true), 1e-12) << factor;
    }
  }
  EXPECT_TRUE(scope.dialogs.errors().isEmpty()) << scope.dialogs.errors().join("").toStdString();
}

// R, g <- rep(1:3, each = 4): between groups prcomp(apply(X, 2, function(c)
// tapply(c, g, mean)))$sdev^2; within groups prcomp(X - G[g, ])$sdev^2,
// which divides by M - 1 as the window does.
TEST(ShapePca, GroupModes) {
  test::TdialogScope scope;
  const TmyarrayP data = test::landmarkrecord(true);
  Tshapepcaoptions o;
  o.groups = Tpcagroups::betweengroup;
  const Tshapepcaresult between = shaperun(*data, o);
  EXPECT_EQ(between.numcomp, 2);
  expecteigenvalues(between, {0.007316731912, 0.001945684755}, 1e-8);
  EXPECT_NEAR(between.V[10][1], 0.6599427, 1e-7);
  EXPECT_NEAR(between.V[3][2], 0.7336821, 1e-7);
  // The scores still project the globally centred data.
  double s = 0;
  for (std::int32_t j = 1; j <= 10; ++j) s += between.arr[5][j] * between.V[j][1];
  EXPECT_NEAR(shapescore(between, 5, 1, false), s, 1e-12);

  o.groups = Tpcagroups::withingroup;
  const Tshapepcaresult within = shaperun(*data, o);
  EXPECT_EQ(within.numcomp, 10);
  EXPECT_EQ(within.listed, 9);  // the tenth eigenvalue is below 1e-30
  expecteigenvalues(within, {0.008142797914, 0.005760843936, 0.004459256113, 0.002795308902, 0.001729568098,
                             0.001165520656, 0.0008719755054, 0.0004430630403, 6.796128963e-05},
                    1e-8);

  // A single group leaves the mode without effect, and the bootstrap allowed.
  const TmyarrayP onegroup = test::pcarecord(test::landmarkrows(), test::landmarknames(),
                                             std::vector<std::int32_t>(12, 1));
  o.bootn = 3;
  const Tshapepcaresult single = shaperun(*onegroup, o);
  EXPECT_FALSE(single.groupsinforce);
  EXPECT_EQ(single.bootn, 3);
  EXPECT_NEAR(single.d[1], 0.01026657928, 1e-10);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

// numpy transcription of the rank-2 iterative imputation (18 passes, each
// change measured in its column's standard deviation) and of
// pairwise deletion (the centred matrix decomposed with its missing cells at
// 0; scores over the known cells), missing cells (2, 3), (5, 8) and (9, 1).
TEST(ShapePca, MissingValueModes) {
  test::TdialogScope scope;
  TmyarrayP data = test::landmarkrecord();
  data->arr[2][3] = data->arr[5][8] = data->arr[9][1] = missingvalue;
  Tshapepcaoptions o;
  o.missing = Tshapemissing::iterative;
  const Tshapepcaresult iterative = shaperun(*data, o);
  expecteigenvalues(iterative, {9.97098464e-03, 8.84302356e-03, 3.59810703e-03, 2.75707879e-03}, 1e-6);
  // The imputed cell (2, 3) is 1.03779793; the mean shape includes it.
  EXPECT_NEAR(iterative.meanshape[3], (11 * 1.02909091 + 1.03779793) / 12, 1e-7);

  o.missing = Tshapemissing::pairwise;
  const Tshapepcaresult pairwise = shaperun(*data, o);
  expecteigenvalues(pairwise, {9.78096596e-03, 8.12467815e-03, 3.75100364e-03, 2.72856333e-03, 2.52549019e-03},
                    1e-6);
  EXPECT_NEAR(pairwise.meanshape[8], 1.27863636, 1e-8);
  EXPECT_TRUE(ismissing(pairwise.arr[5][8]));
  EXPECT_NEAR(shapescore(pairwise, 2, 1, false), -0.15090474, 1e-7);
  EXPECT_NEAR(shapescore(pairwise, 2, 2, false), -0.01664302, 1e-7);
  EXPECT_NEAR(shapescore(pairwise, 1, 2, false), 0.11518356, 1e-7);

  o.missing = Tshapemissing::meanvalue;
  const Tshapepcaresult mean = shaperun(*data, o);
  EXPECT_NEAR(mean.meanshape[1], -0.01963636, 1e-8);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

TEST(ShapePca, RefusalsAndFailures) {
  struct Tcase {
    const char* what;
    std::function<void(Tmyarray&)> change;
    Tpcagroups groups;
    Tshapemissing missing;
    QString message;
    bool novalues;
  };
  const Tcase cases[] = {
      {"empty column",
       [](Tmyarray& a) {
         for (std::int32_t i = 1; i <= a.numrows; ++i) a.arr[i][4] = missingvalue;
       },
       Tpcagroups::disregard, Tshapemissing::meanvalue, "No values for variable y2", true},
      {"empty column in a group",
       [](Tmyarray& a) {
         for (std::int32_t i = 5; i <= 8; ++i) a.arr[i][7] = missingvalue;
       },
       Tpcagroups::betweengroup, Tshapemissing::pairwise, "No values for variable x4 in group g2", true},
      {"rows without common cells",
       [](Tmyarray& a) {
         for (std::int32_t j = 1; j <= 5; ++j) a.arr[1][j] = missingvalue;
         for (std::int32_t j = 6; j <= 10; ++j) a.arr[2][j] = missingvalue;
       },
       Tpcagroups::disregard, Tshapemissing::pairwise, "Matrix contains pairs of rows with no common known values",
       false},
      {"identical rows",
       [](Tmyarray& a) {
         for (std::int32_t i = 1; i <= a.numrows; ++i)
           for (std::int32_t j = 1; j <= a.numcolumns; ++j) a.arr[i][j] = j;
       },
       Tpcagroups::disregard, Tshapemissing::meanvalue, "Total variance is zero", false},
      // 0.1 + 0.2 six times does not average to itself exactly: rounding is
      // all the variance there is.
      {"identical rows with rounding",
       [](Tmyarray& a) {
         for (std::int32_t i = 1; i <= a.numrows; ++i)
           for (std::int32_t j = 1; j <= a.numcolumns; ++j) a.arr[i][j] = 0.1 * j + 0.7 / 3;
       },
       Tpcagroups::disregard, Tshapemissing::meanvalue, "Total variance is zero", false},
      // The listing floor follows the data's unit, not the eigenvalues'.
      {"identical rows with rounding near 1E-17",
       [](Tmyarray& a) {
         for (std::int32_t i = 1; i <= a.numrows; ++i)
           for (std::int32_t j = 1; j <= a.numcolumns; ++j) a.arr[i][j] = (0.1 * j + 0.7 / 3) * 1e-17;
       },
       Tpcagroups::disregard, Tshapemissing::meanvalue, "Total variance is zero", false},
      {"identical rows with rounding near 1E30",
       [](Tmyarray& a) {
         for (std::int32_t i = 1; i <= a.numrows; ++i)
           for (std::int32_t j = 1; j <= a.numcolumns; ++j) a.arr[i][j] = (0.1 * j + 0.7 / 3) * 1e30;
       },
       Tpcagroups::disregard, Tshapemissing::meanvalue, "Total variance is zero", false},
      {"identical rows with rounding in another unit",
       [](Tmyarray& a) {
         for (std::int32_t i = 1; i <= a.numrows; ++i)
           for (std::int32_t j = 1; j <= a.numcolumns; ++j) a.arr[i][j] = (0.1 * j + 0.7 / 3) * 1e-8;
       },
       Tpcagroups::disregard, Tshapemissing::meanvalue, "Total variance is zero", false},
  };
  for (const Tcase& c : cases) {
    test::TdialogScope scope;
    TmyarrayP data = test::landmarkrecord(true);
    c.change(*data);
    Tshapepcaoptions o;
    o.groups = c.groups;
    o.missing = c.missing;
    const Tshapepcaresult r = shapepca(*data, o);
    EXPECT_FALSE(r.refusal.isEmpty()) << c.what;
    // One message: the refusal, or the box of the group means or the
    // distances, which still report for themselves.
    QStringList messages = scope.dialogs.errors();
    if (!r.refusal.isEmpty()) messages << r.refusal;
    EXPECT_EQ(messages, QStringList{c.message}) << c.what;
    EXPECT_EQ(r.novalues, c.novalues) << c.what;
  }
}

// Two rows leave one component; a group mode refuses the bootstrap.
// A constant coordinate and one that is the sum of two others leave two
// components of eigenvalue 0, on which every specimen scores 0.
TEST(ShapePca, ComponentsOfZeroEigenvalueScoreZero) {
  std::vector<std::vector<double>> rows;
  for (int i = 0; i < 8; ++i) {
    const double x = (i * 7 + 3) % 11 * 0.1, y = (i * 5 + 2) % 7 * 0.3;
    rows.push_back({x, y, x + y, 2.0});
  }
  const Tshapepcaresult r = shaperun(*test::pcarecord(rows, {"x1", "y1", "x2", "y2"}));
  ASSERT_EQ(r.numcomp, 4);
  EXPECT_EQ(r.listed, 2);
  for (std::int32_t c : {3, 4}) {
    EXPECT_EQ(r.d[c], 0.0);
    for (bool scaled : {false, true})
      for (std::int32_t i = 1; i <= 8; ++i) EXPECT_EQ(shapescore(r, i, c, scaled), 0.0) << c << " " << i;
  }
}

// Sheets whose components are degenerate in exact arithmetic, in halves and
// in decimal twins: times 0.1 and 0.7 as typed, and times 0.6 with every
// second row a unit in its last place higher (0.3 beside 0.1 + 0.2).
struct Tdegeneratesheet {
  const char* name;
  std::vector<std::vector<double>> rows;
};

std::vector<Tdegeneratesheet> degeneratesheets() {
  const double lattice[20] = {3.5, 10.5, 17.5, 7.5,  14.5, 4.5,  11.5, 18.5, 8.5,  15.5,
                              5.5, 12.5, 2.5,  9.5,  16.5, 6.5,  13.5, 3.5,  10.5, 17.5};
  const double kinds[3][4] = {{1.5, 2.25, 4, 3.5}, {2.5, 1.75, 5, 2}, {3, 3.25, 4.5, 1.25}};
  std::vector<Tdegeneratesheet> sheets = {{"a constant block", {}}, {"groups of identical rows", {}},
                                          {"a constant column beside rows at its mean", {}},
                                          {"rows summing to zero", {}}, {"two rows alternating", {}},
                                          {"a column equal to another", {}}};
  for (int i = 0; i < 20; ++i) {
    const double a = lattice[i], b = lattice[(i + 7) % 20] - 1, d = lattice[(i + 3) % 20] + 0.5;
    sheets[0].rows.push_back({a, b, 0.5, 2});
    sheets[1].rows.push_back(std::vector<double>(kinds[i % 3], kinds[i % 3] + 4));
    sheets[2].rows.push_back({0.5, a});
    sheets[3].rows.push_back({a, b, -(a + b + d), d});
    // Columns of whole numbers and halves, the second equal to the first:
    // some replicates leave two axes of eigenvalue 0 and a tie in the
    // matching.
    std::vector<double> row;
    for (int c = 0; c < 4; ++c) row.push_back(((3 + i) * 7 + (4 + c) * 13) % 17 + 0.5 * (4 + c));
    row[1] = row[0];
    sheets[5].rows.push_back(row);
    // Eight rows, so that some of 100 replicates draw one kind alone.
    if (i < 8) sheets[4].rows.push_back(i % 2 ? std::vector<double>{1, 32, 2.5} : std::vector<double>{2, 4, 1.5});
  }
  return sheets;
}

struct Tdecimaltwin {
  double factor;
  bool bumped;
};
const Tdecimaltwin decimaltwins[] = {{0.1, false}, {0.7, false}, {0.6, true}};

TmyarrayP twinrecord(const std::vector<std::vector<double>>& rows, const Tdecimaltwin& twin) {
  std::vector<std::vector<double>> typed = rows;
  for (std::size_t i = 0; i < typed.size(); ++i)
    for (double& v : typed[i]) {
      v = QString::number(v * twin.factor, 'g', 12).toDouble();
      if (twin.bumped && i % 2) v = std::nextafter(v, HUGE_VAL);
    }
  QStringList names;
  for (std::size_t j = 0; j < rows[0].size(); ++j) names << QStringLiteral("v%1").arg(j + 1);
  return test::pcarecord(typed, names);
}

// The decimals give the components of the halves in their unit: loadings on
// the axes of eigenvalue 0 too (they were a basis of rounding: 0.85 where the
// halves have 0), and scores of exactly 0 where the halves have 0 (a row at
// its column's mean scored -2.2E-16).
TEST(ShapePca, DecimalTwinsGiveTheComponentsOfTheHalves) {
  for (const Tdegeneratesheet& sheet : degeneratesheets()) {
    const Tshapepcaresult exact = shaperun(*twinrecord(sheet.rows, {1, false}));
    for (const Tdecimaltwin& twin : decimaltwins) {
      SCOPED_TRACE(testing::Message() << sheet.name << " times " << twin.factor);
      const Tshapepcaresult r = shaperun(*twinrecord(sheet.rows, twin));
      ASSERT_EQ(r.numcomp, exact.numcomp);
      EXPECT_EQ(r.listed, exact.listed);
      for (std::int32_t c = 1; c <= r.numcomp; ++c) {
        const double d = owneigenvalue(r.d[c], r.unitexponent), own = owneigenvalue(exact.d[c], exact.unitexponent);
        EXPECT_NEAR(d, own * twin.factor * twin.factor, 1e-12 * own) << c;
        for (std::int32_t j = 1; j <= r.N; ++j) EXPECT_NEAR(r.V[j][c], exact.V[j][c], 1e-12) << c << ' ' << j;
        for (std::int32_t i = 1; i <= r.M; ++i) {
          const double score = shapescore(exact, i, c, false);
          if (score == 0.0)
            EXPECT_EQ(shapescore(r, i, c, false), 0.0) << c << ' ' << i;
          else
            EXPECT_NEAR(shapescore(r, i, c, false), score * twin.factor, 1e-12 * std::fabs(score)) << c << ' ' << i;
        }
      }
    }
  }
}

// The bootstrap of the decimals meets what that of the halves meets, from the
// same seed: a replicate of one kind of row has no variance, a loading
// vector without spread is reported, and the limits are the same. The
// decimals drew replicates of rounding instead.
TEST(ShapePca, DecimalTwinsBootstrapAsTheHalves) {
  test::TdialogScope scope;
  Tshapepcaoptions o;
  o.bootn = 100;
  for (const Tdegeneratesheet& sheet : degeneratesheets()) {
    setruntimeseed(4242);
    const Tshapepcaresult exact = shaperun(*twinrecord(sheet.rows, {1, false}), o);
    for (const Tdecimaltwin& twin : decimaltwins) {
      SCOPED_TRACE(testing::Message() << sheet.name << " times " << twin.factor);
      setruntimeseed(4242);
      const Tshapepcaresult r = shaperun(*twinrecord(sheet.rows, twin), o);
      EXPECT_EQ(r.warnings, exact.warnings);
      ASSERT_EQ(r.bootok, exact.bootok);
      for (std::int32_t c = 1; exact.bootok && c <= r.numcomp; ++c) {
        EXPECT_NEAR(r.booteiglo[c], exact.booteiglo[c], 1e-9) << c;
        EXPECT_NEAR(r.booteighi[c], exact.booteighi[c], 1e-9) << c;
      }
    }
  }
}

TEST(ShapePca, TwoRowsAndRefusedBootstrap) {
  test::TdialogScope scope;
  const TmyarrayP two = test::pcarecord({{0, 0, 1, 0}, {0, 0.1, 1.1, 0}}, {"x1", "y1", "x2", "y2"});
  const Tshapepcaresult r = shaperun(*two);
  EXPECT_EQ(r.numcomp, 1);
  EXPECT_EQ(r.listed, 1);

  Tshapepcaoptions o;
  o.groups = Tpcagroups::withingroup;
  o.bootn = 100;
  const Tshapepcaresult refused = shaperun(*test::landmarkrecord(true), o);
  EXPECT_TRUE(refused.bootrefused);
  EXPECT_EQ(refused.bootn, 0);
  EXPECT_EQ(refused.warnings, QStringList{"Bootstrapping not yet supported for within- or between-group PCA"});
  EXPECT_EQ(refused.refusal, "");
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

// Two replicates replayed: the rows drawn by the runtime's generator from the
// same seed, analysed as a selection of their own. With B = 2 both limits are
// the smaller of the two replicate percentages.
TEST(ShapePca, BootstrapReplaysItsReplicates) {
  test::TdialogScope scope;
  const TmyarrayP data = test::landmarkrecord();
  setruntimeseed(7878);
  double smallest = 1e300;
  for (int b = 0; b < 2; ++b) {
    std::vector<std::vector<double>> drawn;
    for (std::int32_t i = 1; i <= 12; ++i) drawn.push_back(test::landmarkrows()[runtimerandom(12)]);
    const Tshapepcaresult replicate = shaperun(*test::pcarecord(drawn, test::landmarknames()));
    smallest = std::min(smallest, 100.0 * replicate.d[1] / replicate.totalvariance);
  }
  const std::uint32_t after = runtimeseed();

  setruntimeseed(7878);
  Tshapepcaoptions o;
  o.bootn = 2;
  const Tshapepcaresult r = shaperun(*data, o);
  EXPECT_TRUE(r.bootok);
  EXPECT_NEAR(r.booteiglo[1], smallest, 1e-9);
  EXPECT_NEAR(r.booteighi[1], smallest, 1e-9);
  EXPECT_EQ(runtimeseed(), after);

  // A single replicate gives no limits.
  o.bootn = 1;
  const Tshapepcaresult one = shaperun(*data, o);
  EXPECT_FALSE(one.bootok);
  EXPECT_TRUE(ismissing(one.booteiglo[1]) && ismissing(one.booteighi[1]));
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

// Blocks of 500 replicates drawn in stream order and decomposed on all
// cores: 1 and 8 threads give the same limits and leave the generator in the
// same state; the progress comes before replicates 500, 1000 and 1500.
TEST(ShapePca, BootstrapIsTheSameOnOneAndEightThreads) {
  test::TdialogScope scope;
  const TmyarrayP data = test::landmarkrecord();
  QThreadPool* pool = &runpool();
  const int before = pool->maxThreadCount();
  Tshapepcaresult runs[2];
  std::uint32_t states[2];
  std::vector<int> progress;
  for (int t = 0; t < 2; ++t) {
    pool->setMaxThreadCount(t == 0 ? 1 : 8);
    setruntimeseed(2026);
    Tshapepcaoptions o;
    o.bootn = 1600;
    progress.clear();
    runs[t] = shapepca(*data, o, [&](int percent) { progress.push_back(percent); });
    ASSERT_TRUE(runs[t].refusal.isEmpty());
    states[t] = runtimeseed();
  }
  pool->setMaxThreadCount(before);
  EXPECT_EQ(progress, (std::vector<int>{31, 62, 93}));
  EXPECT_EQ(states[0], states[1]);
  for (std::int32_t c = 1; c <= runs[0].numcomp; ++c) {
    EXPECT_EQ(runs[0].booteiglo[c], runs[1].booteiglo[c]);
    EXPECT_EQ(runs[0].booteighi[c], runs[1].booteighi[c]);
    EXPECT_LT(runs[0].booteiglo[c], runs[0].booteighi[c]);
  }
  // The full-data percentage of the first component lies within its limits.
  const double pct1 = shapepercent(runs[0])[1];
  EXPECT_LT(runs[0].booteiglo[1], pct1);
  EXPECT_GT(runs[0].booteighi[1], pct1);
}

}  // namespace
}  // namespace vemra
