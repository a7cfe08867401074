#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <vector>

#include <analyses/ordination/cabfac.h>
#include <analyses/ordination/cabfaccrossval.h>
#include <analyses/ordination/cabfacfile.h>
#include <analyses/ordination/cabfacfolds.h>
#include <platform/textfile.h>
#include <numerics/random.h>

#include "cabfactesting.h"

namespace vemra {
namespace {


Tcabfaceigen cabfaceigenof(const std::vector<std::vector<double>>& rows) {
  Tcabfaceigen e;
  e.M = static_cast<std::int32_t>(rows.size());
  e.N = static_cast<std::int32_t>(rows[0].size());
  e.abund.setlength(e.M + 1, e.N + 1);
  for (std::int32_t r = 1; r <= e.M; ++r)
    for (std::int32_t i = 1; i <= e.N; ++i) e.abund[r][i] = rows[r - 1][i - 1];
  cabfacunitrows(e.abund, e.M, e.N);
  EXPECT_EQ(cabfaceigenstep(e), "");
  return e;
}

TarrayD cabfacenv(std::int32_t M) {
  TarrayD env(M + 1);
  for (std::int32_t r = 1; r <= M; ++r) env[r] = test::cabfacenvvalue(r);
  return env;
}

TEST(Cabfac, EigenStepMatchesReference) {
  // numpy.linalg.eigh(U.T @ U) of the unit-length rows, descending.
  const double expected[] = {16.28840707, 1.98800237, 0.71568108, 0.60164766, 0.40626183};
  const Tcabfaceigen e = cabfaceigenof(test::cabfacsamples);
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(e.lambda[k + 1], expected[k], 1e-7);
  EXPECT_NEAR(e.eigtotal, 20.0, 1e-10);  // trace of U'U = M for unit rows
  EXPECT_EQ(e.eigensretain, 5);
}

TEST(Cabfac, RotationIsOrthogonalAndLoadingsFollowIt) {
  const Tcabfaceigen e = cabfaceigenof(test::cabfacsamples);
  Tcabfacmodel m;
  cabfacrotate(e, 3, m);
  for (int p = 1; p <= 3; ++p)
    for (int q = 1; q <= 3; ++q) {
      double s = 0;
      for (int k = 1; k <= 3; ++k) s += m.T[k][p] * m.T[k][q];
      EXPECT_NEAR(s, p == q ? 1.0 : 0.0, 1e-8);  // varimax accumulates T to about 1e-9
    }
  // F = abund USS and A = USS sqrt(N); row lengths of F stay within the unit sample length.
  for (int r = 1; r <= e.M; ++r) {
    double len = 0;
    for (int c = 1; c <= 3; ++c) len += m.F[r][c] * m.F[r][c];
    EXPECT_LE(len, 1.0 + 1e-12);
  }
  EXPECT_NEAR(m.A[2][3], m.USS[2][3] * std::sqrt(5.0), 1e-14);
}

TEST(Cabfac, TermsFollowSquaresCrossProductsLinearOrder) {
  const double F[] = {0, 2, 3, 5};
  double terms[10] = {};
  cabfacterms(F, 3, terms);
  const double expected[] = {0, 4, 9, 25, 6, 10, 15, 2, 3, 5};
  for (int k = 1; k < cabfacK(3); ++k) EXPECT_EQ(terms[k], expected[k]) << k;
  EXPECT_EQ(cabfacK(2), 6);
  EXPECT_EQ(cabfacK(4), 15);
  EXPECT_EQ(cabfacK(10), 66);
}

TEST(Cabfac, RegressionResidualsAreOrthogonalToTheDesign) {
  const Tcabfaceigen e = cabfaceigenof(test::cabfacsamples);
  const TarrayD env = cabfacenv(e.M);
  for (std::int32_t f : {2, 4}) {
    Tcabfacmodel m;
    cabfacrotate(e, f, m);
    ASSERT_EQ(cabfacregress(m, env, e.M), "") << f;
    const std::int32_t K = cabfacK(f);
    ASSERT_EQ(m.b.length(), K + 1);
    // Normal equations: X'(env - Yhat) = 0 for every design column, to the
    // precision of the explicit inverse of the ill-conditioned X'X.
    std::vector<double> terms(K);
    std::vector<double> dot(K + 1, 0.0);
    for (std::int32_t r = 1; r <= e.M; ++r) {
      cabfacterms(&m.F[r][0], f, terms.data());
      const double res = env[r] - m.Yhatct[r];
      dot[1] += res;
      for (std::int32_t k = 1; k < K; ++k) dot[k + 1] += terms[k] * res;
    }
    for (std::int32_t k = 1; k <= K; ++k) EXPECT_NEAR(dot[k], 0.0, 1e-5) << f << " " << k;
  }
}

TEST(Cabfac, FewerSamplesThanCoefficientsRefuseTheRegression) {
  const std::vector<std::vector<double>> few(test::cabfacsamples.begin(), test::cabfacsamples.begin() + 12);
  const Tcabfaceigen e = cabfaceigenof(few);
  Tcabfacmodel m;
  cabfacrotate(e, 4, m);
  EXPECT_EQ(cabfacregress(m, cabfacenv(e.M), e.M), "Error in Gauss - singular matrix");
  EXPECT_FALSE(m.regressed);
  EXPECT_TRUE(m.b.empty());
  EXPECT_TRUE(m.Yhatct.empty());
}

TEST(Cabfac, CoefficientTextHasTheFixedWidthForm) {
  const struct {
    double v;
    const char* text;
  } cases[] = {
      {12.5, " 1.25000000000000E+0001"},          {-0.001, "-1.00000000000000E-0003"},
      {1e-300, " 1.00000000000000E-0300"},        {9.999999999999999, " 1.00000000000000E+0001"},
      {0.0, " 0.00000000000000E+0000"},           {-0.0, " 0.00000000000000E+0000"},
      {-123456.789, "-1.23456789000000E+0005"},   {1.0, " 1.00000000000000E+0000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cabfaccoefficienttext(c.v), c.text) << c.v;
    EXPECT_EQ(cabfaccoefficienttext(c.v).size(), 23u);
  }
}

TEST(Cabfac, FoldBoundsFollowTheTruncatedRealDivision) {
  // 7 samples in 10 folds: empty folds, every sample in exactly one fold.
  const TarrayI b = cabfacbounds(7, 10);
  const std::int32_t expected[] = {1, 1, 2, 3, 3, 4, 5, 5, 6, 7, 8};
  for (int g = 1; g <= 11; ++g) EXPECT_EQ(b[g], expected[g - 1]) << g;
  const TarrayI loo = cabfacbounds(5, 5);
  for (int g = 1; g <= 6; ++g) EXPECT_EQ(loo[g], g);
}

TEST(Cabfac, OrderIsAPermutationDrawnAnewEachCall) {
  seedrandom(1);
  const TarrayI first = cabfacorder(30);
  const TarrayI second = cabfacorder(30);
  std::vector<int> seen(31, 0);
  bool differ = false;
  for (int p = 1; p <= 30; ++p) {
    ++seen[first[p]];
    differ = differ || first[p] != second[p];
  }
  for (int p = 1; p <= 30; ++p) EXPECT_EQ(seen[p], 1) << p;
  EXPECT_TRUE(differ);
  // The loop stops at 3: with two samples nothing is drawn.
  const TarrayI two = cabfacorder(2);
  EXPECT_EQ(two[1], 1);
  EXPECT_EQ(two[2], 2);
}

// Taxa of the samples above (made distinct) and the environmental column.
struct Tcabfactaxa {
  std::int32_t M = 20, N = 3;
  TarrayDD taxa = TarrayDD(21, 4);
  TarrayD env = cabfacenv(20);
};

// Three of the taxa.
Tcabfactaxa cabfacthree() {
  Tcabfactaxa q;
  for (std::int32_t r = 1; r <= q.M; ++r)
    for (std::int32_t i = 1; i <= 3; ++i) q.taxa[r][i] = test::cabfacsamples[r - 1][i + 1] + 0.1 * r;
  return q;
}

// All five taxa of the samples, made distinct.
Tcabfactaxa cabfacfive() {
  Tcabfactaxa q;
  q.N = 5;
  q.taxa.setlength(21, 6);
  for (std::int32_t r = 1; r <= q.M; ++r)
    for (std::int32_t i = 1; i <= 5; ++i) q.taxa[r][i] = test::cabfacsamples[r - 1][i - 1] + 0.1 * r * i;
  return q;
}

// A full quadratic in the factors stays one under any rotation of them, so
// the predictions do not depend on the varimax step and R can witness them:
// for each g, W = unit rows without g, V = eigen(crossprod(W))$vectors[, 1:4],
// b = lm.fit(cbind(1, F^2, cross products, F), env[-g]) with F = W %*% V, and
// the prediction of unit row g (Rscript, base R).
TEST(Cabfac, LeaveOneOutMatchesTheReferenceAndIsRepeatable) {
  const Tcabfactaxa q = cabfacfive();
  seedrandom(1);
  const auto a = cabfacreconstruct(Tcabfaccrossval::leaveoneout, q.taxa, q.env, TarrayD(), q.M, q.N);
  const auto b = cabfacreconstruct(Tcabfaccrossval::leaveoneout, q.taxa, q.env, TarrayD(), q.M, q.N);
  const double expected[] = {376.4694432, 16.93323401, 14.14421076, 10.25090978, -27.5243604,
                             17.00825668, 11.44897235, 22.05043892, 13.41837095, -1.821951725,
                             14.40559934, 11.73794245, 2.867998695, 10.00348737, 18.5462864,
                             25.90097645, 19.40165554, 16.33053611, 7.586339884, 26.08480488};
  ASSERT_EQ(a.refusal, "");
  for (std::int32_t r = 1; r <= q.M; ++r) {
    EXPECT_EQ(a.values[r], b.values[r]);
    EXPECT_NEAR(a.values[r], expected[r - 1], 1e-6 * std::fabs(expected[r - 1])) << r;
  }
}

TEST(Cabfac, FoldsOnOneThreadOrAllCoresAgree) {
  const Tcabfactaxa q = cabfacfive();
  for (const Tcabfaccrossval method : {Tcabfaccrossval::leaveoneout, Tcabfaccrossval::fivefold}) {
    seedrandom(7);
    int calls = 0;
    const auto one = cabfacreconstruct(method, q.taxa, q.env, TarrayD(), q.M, q.N, [&calls](int) { ++calls; }, false);
    const double nextone = randomuniform();
    seedrandom(7);
    const auto all = cabfacreconstruct(method, q.taxa, q.env, TarrayD(), q.M, q.N, {}, true);
    EXPECT_EQ(randomuniform(), nextone);
    ASSERT_EQ(one.refusal, "");
    ASSERT_EQ(all.refusal, "");
    for (std::int32_t r = 1; r <= q.M; ++r) EXPECT_EQ(one.values[r], all.values[r]) << r;
    EXPECT_GT(calls, 0);
  }
}

TEST(Cabfac, CrossValidationNoneAndFailingFolds) {
  const Tcabfactaxa q = cabfacthree();
  TarrayD fitted(q.M + 1);
  fitted[3] = 7;
  EXPECT_EQ(cabfacreconstruct(Tcabfaccrossval::none, q.taxa, q.env, fitted, q.M, q.N).values[3], 7);
  // Two folds of 6 training rows each are fewer than K = 10: one message, no values.
  seedrandom(1);
  const Tcabfacreconstruction rec = cabfacreconstruct(Tcabfaccrossval::twofold, q.taxa, q.env, fitted, 12, q.N);
  EXPECT_EQ(rec.refusal, "Error in Gauss - singular matrix");
  EXPECT_TRUE(rec.values.empty());
}

// The locale of the reader or writer, restored afterwards.
class Tcabfaclocale {
 public:
  explicit Tcabfaclocale(QLocale::Language language) { QLocale::setDefault(QLocale(language)); }
  ~Tcabfaclocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

QStringList cabfacfilelines(const QByteArray& bytes) { return splittextlines(QString::fromLatin1(bytes)); }

TEST(CabfacFile, SavedUnderOneSeparatorReadUnderTheOtherGivesTheFittedValues) {
  const Tcabfaceigen e = cabfaceigenof(test::cabfacsamples);
  const TarrayD env = cabfacenv(e.M);
  Tcabfacmodel m;
  cabfacrotate(e, 4, m);
  ASSERT_EQ(cabfacregress(m, env, e.M), "");
  TarrayDD raw(e.M + 1, e.N + 1);
  for (std::int32_t r = 1; r <= e.M; ++r)
    for (std::int32_t i = 1; i <= e.N; ++i) raw[r][i] = test::cabfacsamples[r - 1][i - 1];
  for (const auto& [writer, reader] : {std::pair{QLocale::English, QLocale::German}, {QLocale::German, QLocale::English}}) {
    QByteArray bytes;
    {
      const Tcabfaclocale pinned(writer);
      bytes = cabfactransfertext(e, m);
    }
    const QStringList lines = cabfacfilelines(bytes);
    ASSERT_EQ(lines.size(), 4 + 5 + 20 + 1 + 15);
    EXPECT_TRUE(bytes.endsWith("\r\n") && !bytes.endsWith("\r\n\r\n"));
    EXPECT_EQ(lines[0], "5");
    EXPECT_EQ(lines[3], "4");
    EXPECT_EQ(lines[29], "15");
    EXPECT_TRUE(lines[4].endsWith('\t'));
    EXPECT_EQ(lines[4].contains(','), writer == QLocale::German) << lines[4].toStdString();
    EXPECT_EQ(lines[30], QString::fromStdString(cabfaccoefficienttext(m.b[1])));
    const Tcabfaclocale pinned(reader);
    Tcabfactransfer t;
    ASSERT_EQ(cabfacreadtransfer(lines, 5, t), "");
    EXPECT_EQ(t.E, 5);
    EXPECT_EQ(t.F, 4);
    const TarrayD estimates = cabfacapplytransfer(t, raw, e.M);
    for (std::int32_t r = 1; r <= e.M; ++r)
      EXPECT_NEAR(estimates[r], m.Yhatct[r], 1e-9 * std::fabs(m.Yhatct[r])) << r;
  }
}

TEST(CabfacFile, GoldenFilesOfBothSeparatorsReadUnderBoth) {
  for (const char* name : {"transfer_period.txt", "transfer_comma.txt"})
    for (const QLocale::Language language : {QLocale::English, QLocale::German}) {
      const Tcabfaclocale pinned(language);
      QStringList lines;
      ASSERT_TRUE(readtextlines(QStringLiteral(VEMRA_TEST_DATA "/cabfac/") + name, false, lines));
      Tcabfactransfer t;
      ASSERT_EQ(cabfacreadtransfer(lines, 3, t), "") << name;
      EXPECT_EQ(t.N, 3);
      EXPECT_EQ(t.M, 3);
      EXPECT_EQ(t.K, 6);
      EXPECT_EQ(t.P[1][2], -0.70710678118655);
      EXPECT_EQ(t.P[2][2], 1.5e-5);
      EXPECT_EQ(t.W[3][1], 0.8);
      EXPECT_EQ(t.c[1], 12.5);
      EXPECT_EQ(t.c[2], -0.001);
      EXPECT_EQ(t.c[6], 0.4);
    }
}

TEST(CabfacFile, MalformedFilesAreRefusedWithTheirReason) {
  QStringList good;
  ASSERT_TRUE(readtextlines(QStringLiteral(VEMRA_TEST_DATA "/cabfac/transfer_period.txt"), false, good));
  const QString invalid = cabfacinvalidfile;
  const struct {
    int line;  // -1: the file cut after `text` lines
    const char* text;
    QString message;
  } cases[] = {
      {10, "7", invalid},                                                   // K != F(F + 3)/2 + 1
      {2, "1", invalid},                                                    // F > E
      {2, "11", invalid},                                                   // E > min(N, 10)
      {1, "0", invalid},                                                    // M < 1
      {1, "2147483647", invalid},                                           // lines for M samples missing
      {0, "2147483647", cabfacunequalspecies},                              // N against the selection
      {0, "99999999999999999999", cabfacunequalspecies},
      {4, "0.57735026918963\t", invalid},                                   // a short line
      {8, "0\t0.6\t0.8", invalid},                                          // the last TAB missing
      {8, "0\t\t0.8\t", invalid},                                           // an empty value
      {5, "0.5\tabc\t", QStringLiteral("'abc' is not a valid floating point value")},
      {12, " 1.0E+00x1", QStringLiteral("'1.0E+00x1' is not a valid floating point value")},
      {3, "two", QStringLiteral("'two' is not a valid integer value")},
      {-1, "12", invalid},                                                  // last coefficient missing
      {-1, "0", invalid},                                                   // empty file
  };
  for (const auto& c : cases) {
    QStringList lines = good;
    if (c.line < 0)
      lines = lines.mid(0, QString::fromLatin1(c.text).toInt());
    else
      lines[c.line] = QString::fromLatin1(c.text);
    Tcabfactransfer t;
    EXPECT_EQ(cabfacreadtransfer(lines, 3, t), c.message) << c.line << " " << c.text;
    EXPECT_EQ(t.N, 0);
  }
  // Blank lines and leading blanks before a count, text after it, values
  // after the announced ones and lines after the last coefficient are fine.
  QStringList loose = good;
  loose[0] = QStringLiteral("  3 taxa");
  loose.insert(1, QString());
  loose[5] += QStringLiteral("9\t");
  loose.append(QStringLiteral("trailing"));
  Tcabfactransfer t;
  EXPECT_EQ(cabfacreadtransfer(loose, 3, t), "");
  EXPECT_EQ(t.c[6], 0.4);
}

}  // namespace
}  // namespace vemra
