// The script routines for statistics and numerical work against reference
// values, their edge cases as scripts and outputs, and their failures.

#include <gtest/gtest.h>

#include <numerics/random.h>

#include "scripttesting.h"

namespace vemra {
namespace {

class ScriptNumerics : public test::ScriptTest {
 protected:
  // The numbers a script writes with textout, in order.
  std::vector<double> values(const QString& source) {
    std::vector<double> out;
    for (const QString& line : output(source)) {
      bool ok = false;
      const double x = line.toDouble(&ok);
      EXPECT_TRUE(ok) << line.toStdString() << " in " << source.toStdString();
      out.push_back(x);
    }
    return out;
  }
  void expectnear(const QString& source, const std::vector<double>& expected, double tolerance) {
    const std::vector<double> got = values(source);
    ASSERT_EQ(got.size(), expected.size()) << source.toStdString();
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_NEAR(got[i], expected[i], tolerance * std::max(1.0, std::fabs(expected[i])))
          << source.toStdString() << " element " << i + 1;
  }
};

// The edge cases as one table of scripts and the lines they write.
TEST_F(ScriptNumerics, EdgeCasesAsScriptsAndOutputs) {
  const std::pair<const char*, QStringList> cases[] = {
      {"v := vector(3); v[1] := 2; v[2] := 4; v[3] := 2147483647; textout(mean(v))", {"3"}},
      {"v := vector(4); v[1] := 5; v[2] := 1; v[3] := 2147483647; v[4] := 3; textout(median(v))", {"3"}},
      {"v := vector(2); v[1] := 2147483647; v[2] := 2147483647; textout(mean(v)); textout(median(v))",
       {"2147483647", "2147483647"}},
      {"textout(arrabs(-2)); textout(arrsqrt(9)); textout(arrexp(0))", {"2", "3", "1"}},
      {"a := array(2, 3); a[1, 1] := 1; b := arrln(a); textout(nrows(b)); textout(ncols(b)); textout(b[1, 1])",
       {"2", "3", "0"}},
      {"textout(arrln(0)); textout(arrsqrt(-1))", {"-INF", "NAN"}},
      // pearsonr: unequal lengths, two complete pairs, constant vectors (r = 0).
      {"textout(pearsonr(vector(3), vector(4)))", {"2147483647"}},
      {"x := vector(3); y := vector(3); x[1] := 1; x[2] := 2; x[3] := 2147483647; textout(pearsonr(x, y))",
       {"2147483647"}},
      {"x := vector(5); y := vector(5); for i := 1 to 5 do begin x[i] := 3; y[i] := 4 end; textout(pearsonr(x, y))",
       {"0"}},
      {"x := vector(3); y := vector(3); x[3] := 2147483647; textout(spearmanrs(x, y))", {"2147483647"}},
      {"textout(studentp(0, 7)); textout(invnorm(0.5)); textout(invnorm(0))", {"1", "0", "-2147483647"}},
      {"textout(invnorm(-0.1)); textout(invnorm(1))", {"2147483647", "2147483647"}},
      {"textout(arctan2(1, 0)); textout(arctan2(0, -1))", {"1.5707963267949", "3.14159265358979"}},
      {"textout(gamma(0)); textout(gamma(-3))", {"0", "0"}},
      // A failed fit: no spread in x. The slope stays 0.
      {"x := vector(3); y := vector(3); y[2] := 1; textout(linfit(x, y))",
       {"0", "2147483647", "2147483647", "2147483647"}},
  };
  for (const auto& [source, expected] : cases) EXPECT_EQ(output(QString::fromLatin1(source)), expected) << source;
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// scipy.stats.skew(x, bias=False) and kurtosis(x, bias=False) on the present
// values: 0.8219277191853159 and 1.0862390135117392. A missing element is
// dropped, not summed as a value.
TEST_F(ScriptNumerics, SkewAndKurtosisOfThePresentValues) {
  const QString fill = QStringLiteral(
      "v := vector(8); v[1] := 2.1; v[2] := 3.5; v[3] := 1.2; v[4] := 7.8; v[5] := 4.4; v[6] := 5.0; "
      "v[7] := 3.3; v[8] := 2147483647; ");
  expectnear(fill + "textout(skew(v)); textout(kurtosis(v))", {0.8219277191853159, 1.0862390135117392}, 1e-12);
}

// numpy.linalg.inv, eigh and svd of the same matrices; vectors compared up
// to the sign of each column.
TEST_F(ScriptNumerics, MatrixAlgebraAgainstNumpy) {
  const QString a = QStringLiteral(
      "a := array(3, 3); a[1,1] := 4; a[1,2] := 1; a[1,3] := 2; a[2,1] := 1; a[2,2] := 3; a[2,3] := 0.5; "
      "a[3,1] := 2; a[3,2] := 0.5; a[3,3] := 5; ");
  expectnear(a + "b := inv(a); for i := 1 to 3 do textout(row(b, i))",
             {0.3352272727272727, -0.09090909090909091, -0.125, -0.09090909090909091, 0.36363636363636365, 0.0,
              -0.125, 0.0, 0.25},
             1e-12);
  // inv(a) a is the identity.
  expectnear(a + "c := arrmult(inv(a), a); textout(c[1,1]); textout(c[1,2]); textout(c[3,3]); textout(ncols(c))",
             {1, 0, 1, 3}, 1e-12);

  // numpy.linalg.eigh: values ascending; eig gives them descending.
  const double eigvec[3][3] = {{-0.616567158200162, -0.3257672733027812, -0.7167430662893416},
                               {-0.25800444463819483, -0.7765018813719533, 0.5748726248246245},
                               {-0.7438270269195071, 0.5393704773814453, 0.3947161539048013}};
  std::vector<double> e = values(a + "e := eig(a); for i := 1 to 3 do textout(row(e, i))");
  ASSERT_EQ(e.size(), 12u);
  const double eigval[] = {6.831254430698205, 3.0722239520050754, 2.0965216172967187};
  for (int j = 0; j < 3; ++j) {
    EXPECT_NEAR(e[4 * j + 3], eigval[j], 1e-12);
    const double sign = e[j] * eigvec[0][j] < 0 ? -1 : 1;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(sign * e[4 * i + j], eigvec[i][j], 1e-10) << i << "," << j;
  }

  // numpy.linalg.svd of a 3 x 2 matrix: singular values 10.191428257097224
  // and 0.36713768594389934, V's columns as below.
  std::vector<double> s = values(QStringLiteral(
      "m := array(3, 2); m[1,1] := 1; m[1,2] := 2; m[2,1] := 3; m[2,2] := 4; m[3,1] := 5; m[3,2] := 7; "
      "s := svd(m); textout(nrows(s)); textout(ncols(s)); textout(row(s, 1)); textout(row(s, 2))"));
  ASSERT_EQ(s.size(), 8u);
  EXPECT_EQ(s[0], 2);
  EXPECT_EQ(s[1], 3);
  EXPECT_NEAR(s[4], 10.191428257097224, 1e-12);
  EXPECT_NEAR(s[7], 0.36713768594389934, 1e-12);
  const double v[2][2] = {{-0.5797530930948657, -0.814792213418204}, {-0.814792213418204, 0.5797530930948657}};
  for (int j = 0; j < 2; ++j) {
    const double sign = s[2 + j] * v[0][j] < 0 ? -1 : 1;
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(sign * s[2 + 3 * i + j], v[i][j], 1e-12);
  }
}

// cov by hand on 4 x 2 with a gap in each column: column 1 is 1, 2, 4, ?
// (mean 7/3), column 2 is 2, ?, 3, 7 (mean 4). Over the complete rows 1 and
// 3: ((1 - 7/3)(2 - 4) + (4 - 7/3)(3 - 4)) / 1 = 1, where pandas' pairwise
// means (2.5 and 2.5) would give 1.5. The variances are 7/3 and 7.
TEST_F(ScriptNumerics, CovarianceTakesEachColumnsMeanOverItsPresentValues) {
  expectnear(QStringLiteral("a := array(4, 2); a[1,1] := 1; a[2,1] := 2; a[3,1] := 4; a[4,1] := 2147483647; "
                            "a[1,2] := 2; a[2,2] := 2147483647; a[3,2] := 3; a[4,2] := 7; c := cov(a); "
                            "textout(c[1,1]); textout(c[1,2]); textout(c[2,1]); textout(c[2,2])"),
             {7.0 / 3, 1, 1, 7}, 1e-12);
  // A column with a single present value has no variance, and a pair of
  // columns with fewer than two complete rows no covariance.
  const std::vector<double> gaps = values(QStringLiteral(
      "a := array(3, 2); a[1,1] := 1; a[2,1] := 2; a[3,1] := 2147483647; a[1,2] := 2147483647; "
      "a[2,2] := 2147483647; a[3,2] := 5; c := cov(a); textout(c[1,2]); textout(c[2,2]); textout(c[1,1])"));
  EXPECT_EQ(gaps, (std::vector<double>{2147483647, 2147483647, 0.5}));
}

// scipy.special.fresnel, scipy.stats.norm.ppf and cdf, chi2.isf, 2*t.sf,
// linregress, pearsonr and spearmanr.
TEST_F(ScriptNumerics, DistributionsAndFitsAgainstScipy) {
  expectnear("s := fresnel(0.5); textout(s); s := fresnel(2.5); textout(s); s := fresnel(-2); textout(s)",
             {0.06473243285999929, 0.4923442258714464, 0.6191817558195929, 0.45741300964177706,
              -0.34341567836369824, -0.48825340607534073},
             1e-7);
  expectnear("textout(invnorm(0.025)); textout(invnorm(0.3)); textout(invnorm(0.975))",
             {-1.9599639845400545, -0.5244005127080409, 1.959963984540054}, 1e-7);
  // norm.cdf(x / 2): cumulnorm with sd 2.
  expectnear("textout(cumulnorm(0, 1)); textout(cumulnorm(-1.5, 2)); textout(cumulnorm(0.7, 2)); textout(cumulnorm(2, 2))",
             {0.5, 0.2266273523768682, 0.6368306511756191, 0.8413447460685429}, 1e-7);
  // chi2.isf(p, df): the bisection stops within a thousandth of p; above 30
  // degrees of freedom the Wilson-Hilferty approximation.
  expectnear("textout(invchi2(0.05, 3)); textout(invchi2(0.01, 10))", {7.814727903251178, 23.20925115895436}, 1e-3);
  expectnear("textout(invchi2(0.5, 40))", {39.33534484661134}, 1e-3);
  expectnear("textout(studentp(2.1, 5)); textout(studentp(-0.8, 12))", {0.08975324988459868, 0.43926123161879904},
             1e-6);

  const QString xy = QStringLiteral(
      "x := vector(8); y := vector(9); for i := 1 to 7 do x[i] := i; x[8] := 2147483647; "
      "y[1] := 2.3; y[2] := 4.1; y[3] := 5.9; y[4] := 8.4; y[5] := 9.7; y[6] := 12.5; y[7] := 13.1; ");
  // linregress: slope, intercept, stderr, intercept_stderr; the pair with a
  // missing x is skipped, and y may be longer than x.
  expectnear(xy + "textout(linfit(x, y))",
             {1.8928571428571428, 0.4285714285714306, 0.08858294855958605, 0.396154989253203}, 1e-10);
  expectnear(xy + "z := vector(8); for i := 1 to 8 do z[i] := y[i]; textout(pearsonr(x, z))",
             {0.9945693031219931}, 1e-12);
  // The same r in any unit (a guard of 1E-20 swamped data near 1E-10; the
  // product of the sums of squares overflowed near 1E80).
  for (const char* factor : {"1E-12", "1E100"})
    expectnear(xy + "z := vector(8); for i := 1 to 8 do begin x[i] := x[i] * " + factor + "; z[i] := y[i] * " +
                   factor + " end; x[8] := 2147483647; textout(pearsonr(x, z))",
               {0.9945693031219931}, 1e-12);
  // spearmanr with ties in both variables.
  expectnear("a := vector(7); b := vector(7); "
             "a[1] := 3; a[2] := 1; a[3] := 4; a[4] := 1; a[5] := 5; a[6] := 9; a[7] := 2; "
             "b[1] := 2; b[2] := 7; b[3] := 1; b[4] := 8; b[5] := 2; b[6] := 8; b[7] := 1; textout(spearmanrs(a, b))",
             {-0.08334762598987158}, 1e-12);
}

// Deviates come from the program's generator (seeded here; its core reaches
// 1043618065 after 10,000 steps from seed 1, which its own tests check) and
// move it as any other draw does.
TEST_F(ScriptNumerics, DeviatesDrawFromTheProgramGenerator) {
  const auto seed = [] {
    seedrandom(1);
    resetgauss(0);
  };
  seed();
  const std::vector<double> drawn =
      values("textout(normal(10, 2)); textout(gamma(3)); textout(gamma(8)); textout(normal(0, 1))");
  const double next = randomuniform();
  seed();
  const double z1 = randomnormal(), g3 = randomgamma(3), g8 = randomgamma(8), z2 = randomnormal();
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_NEAR(drawn[0], 10 + 2 * z1, 1e-12);
  EXPECT_NEAR(drawn[1], g3, 1e-12);
  EXPECT_NEAR(drawn[2], g8, 1e-12);
  EXPECT_NEAR(drawn[3], z2, 1e-12);
  EXPECT_EQ(next, randomuniform());
}

TEST_F(ScriptNumerics, ArgumentErrorsAndMissingValues) {
  const std::pair<const char*, const char*> cases[] = {
      {"x := 1;\nm := mean(3)", "Array expected; Line 2"},
      {"x := 1;\ns := svd(vector(3))", "Matrix expected; Line 2"},
      {"x := 1;\nc := cov(vector(3))", "Matrix expected; Line 2"},
      {"x := 1;\nc := arrmult(array(2, 3), array(2, 2))", "Index out of bounds; Line 2"},
      {"x := 1;\nc := inv(array(3, 2))", "Index out of bounds; Line 2"},
      {"x := 1;\nc := eig(array(2, 3))", "Matrix must be square; Line 2"},
      {"x := 1;\nc := linfit(vector(3), vector(2))", "The y vector is shorter than the x vector; Line 2"},
      {"x := 1;\nc := inv(5)", "Routine returns no value; Line 2"},
      {"x := 1;\nc := inv(vector(2))", "Routine returns no value; Line 2"},
      {"x := 1;\nc := pearsonr(1, vector(3))", "Routine returns no value; Line 2"},
      {"x := 1;\ntextout(svd(2))", "Routine returns no value; Line 2"},
  };
  for (const auto& [source, message] : cases)
    EXPECT_EQ(errorsof(QString::fromLatin1(source)), QStringList{message}) << source;
  // Called as a statement, a routine without a value does nothing.
  scope.dialogs.clear();
  EXPECT_EQ(output("inv(5); linfit(1, 2); textout('on')"), QStringList{"on"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// A failing library routine ends the run with its own message and the line,
// in one box, instead of going on with a wrong matrix.
TEST_F(ScriptNumerics, LibraryFailuresEndTheRun) {
  const QString singular = QStringLiteral("a := array(2, 2); a[1,1] := 1; a[1,2] := 2; a[2,1] := 2; a[2,2] := 4;\n");
  const QString nan = QStringLiteral("a := array(2, 2); a[1,1] := arrsqrt(-1); a[2,2] := 1;\n");
  const std::pair<QString, const char*> cases[] = {
      {singular + "b := inv(a);\ntextout('after')", "Error in Gauss - ill conditioned matrix; Line 2"},
      {nan + "b := svd(a);\ntextout('after')", "SVD did not converge; Line 2"},
      {nan + "b := eig(a);\ntextout('after')", "Eigenanalysis did not converge; Line 2"},
      {"x := 1;\nc := invchi2(1e-300, 1);\ntextout('after')", "Error in GETCHI2: Iter > ItMax; Line 2"},
  };
  for (const auto& [source, message] : cases) {
    scriptoutputForm->cleartext();
    EXPECT_EQ(errorsof(source), QStringList{message}) << source.toStdString();
    EXPECT_FALSE(lines().contains("after"));
  }
}

// A stop asked for just before a long matrix routine ends the run inside it,
// at its first check, with the usual box; what follows does not run.
TEST_F(ScriptNumerics, AStopEndsTheRunInsideTheMatrixRoutines) {
  const auto stopnow = [](const script::Tscriptargs&) {
    scriptForm->stop();
    return script::Tvalue();
  };
  scriptForm->engine().registerroutine(QStringLiteral("stopnow"), 0, script::Tresult::none, stopnow);
  for (const char* routine : {"arrmult(a, a)", "inv(a)", "svd(a)", "eig(a)", "cov(a)"}) {
    scriptoutputForm->cleartext();
    const QString source = QStringLiteral("a := array(300, 300); for i := 1 to 300 do a[i, i] := i;\n"
                                          "stopnow; b := %1;\ntextout('after')")
                               .arg(QLatin1String(routine));
    EXPECT_EQ(errorsof(source), QStringList{"Script stopped; Line 2"}) << routine;
    EXPECT_FALSE(lines().contains("after")) << routine;
  }
}

// A routine whose result would pass the script's memory limit (a few hundred
// megabytes) stops the run before it allocates: here products, covariances
// and decompositions of 20,000 x 20,000 numbers made from 20,000 numbers.
TEST_F(ScriptNumerics, RoutinesStopBeforeTheyPassTheMemoryLimit) {
  for (const char* call : {"arrmult(array(20000, 1), array(1, 20000))", "cov(array(1, 20000))",
                           "svd(array(1, 20000))"}) {
    const QString source = QStringLiteral("x := 1;\nc := %1;\ntextout('after')").arg(QLatin1String(call));
    EXPECT_EQ(errorsof(source), QStringList{"The script needs more than 512 MB for its texts and arrays; Line 2"})
        << call;
  }
}

}  // namespace
}  // namespace vemra
