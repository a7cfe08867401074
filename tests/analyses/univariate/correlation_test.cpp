#include <gtest/gtest.h>

#include <cmath>

#include <analyses/univariate/correlation.h>
#include <analyses/univariate/correlationranks.h>
#include <analyses/univariate/polyserial.h>
#include <numerics/random.h>
#include <numerics/rankcorr.h>

#include "../ordination/pcatesting.h"

namespace vemra {
namespace {

using test::pcarecord;

// Three columns of 12 rows: a and b rise together, c falls with a.
const std::vector<double> corra{2.1, 3.4, 1.9, 5.6, 4.4, 3.3, 6.1, 2.8, 4.9, 5.2, 3.9, 4.0};
const std::vector<double> corrb{1.2, 2.8, 2.0, 4.1, 3.0, 3.5, 4.4, 1.7, 3.1, 4.8, 2.2, 3.6};
const std::vector<double> corrc{7.0, 5.5, 6.1, 3.2, 4.8, 5.0, 2.9, 6.6, 4.1, 3.0, 5.9, 4.6};

TmyarrayP corrrecord(const std::vector<std::vector<double>>& columns) {
  std::vector<std::vector<double>> rows(columns[0].size());
  QStringList names;
  for (std::size_t j = 0; j < columns.size(); ++j) {
    names << QStringLiteral("c%1").arg(j + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].push_back(columns[j][i]);
  }
  return pcarecord(rows, names);
}

Tcorrelations corrrun(const Tmyarray& a, Tcorrstatistic s, bool permutation = false, bool parallel = true) {
  Tcorroptions o;
  o.statistic = s;
  o.permutation = permutation;
  o.parallel = parallel;
  Tcorrelations out;
  EXPECT_EQ(correlationcompute(a, o, out), QString());
  return out;
}

// References: R cor.test(a, b) (Pearson), cor.test(x, y, method = "spearman",
// exact = TRUE) on the first 9 rows and exact = FALSE (t approximation) on
// the first 10, SciPy kendalltau(a, b, variant = "b", method = "asymptotic") (no
// ties: the untied variance is the tie-corrected one).
TEST(Correlation, PearsonRankStatisticsAgainstReferences) {
  const TmyarrayP abc = corrrecord({corra, corrb, corrc});
  const Tcorrelations p = corrrun(*abc, Tcorrstatistic::pearson);
  EXPECT_NEAR(p.rvals[2][1], 0.848253275657126, 1e-12);
  EXPECT_NEAR(p.pvals[1][2], 0.00048834334892827, 1e-7);
  EXPECT_NEAR(p.rvals[3][1], -0.928894543081306, 1e-12);
  EXPECT_NEAR(p.pvals[3][1], 1.26937291320746e-05, 1e-9);
  EXPECT_TRUE(ismissing(p.ppvals[2][1]));
  EXPECT_FALSE(p.haveperm);
  EXPECT_TRUE(ismissing(p.rvals[1][1]));  // the diagonal is never written

  const TmyarrayP ab9 = corrrecord({{corra.begin(), corra.begin() + 9}, {corrb.begin(), corrb.begin() + 9}});
  const Tcorrelations s9 = corrrun(*ab9, Tcorrstatistic::spearmanrs);
  EXPECT_NEAR(s9.rvals[2][1], 0.85, 1e-12);
  EXPECT_NEAR(s9.pvals[2][1], 0.00607363315696649, 1e-10);  // exact

  const TmyarrayP ab10 = corrrecord({{corra.begin(), corra.begin() + 10}, {corrb.begin(), corrb.begin() + 10}});
  const Tcorrelations s10 = corrrun(*ab10, Tcorrstatistic::spearmanrs);
  EXPECT_NEAR(s10.rvals[2][1], 0.854545454545454, 1e-12);
  EXPECT_NEAR(s10.pvals[2][1], 0.00163680331598671, 1e-8);  // t-based

  const TmyarrayP ab = corrrecord({corra, corrb});
  const Tcorrelations k = corrrun(*ab, Tcorrstatistic::kendall);
  EXPECT_NEAR(k.rvals[2][1], 0.6666666666666666, 1e-14);
  EXPECT_NEAR(k.pvals[2][1], 0.002551280616444928, 1e-7);
}

TEST(Correlation, ConstantAndTiedColumns) {
  const TmyarrayP flat = corrrecord({corra, std::vector<double>(12, 3.0)});
  const Tcorrelations p = corrrun(*flat, Tcorrstatistic::pearson);
  EXPECT_EQ(p.rvals[2][1], 0.0);
  EXPECT_DOUBLE_EQ(p.pvals[2][1], 1.0);
  const Tcorrelations k = corrrun(*flat, Tcorrstatistic::kendall, true);
  EXPECT_TRUE(ismissing(k.rvals[2][1]));
  EXPECT_TRUE(ismissing(k.ppvals[2][1]));  // no tau, no permutation p
}

// A column of values equal within rounding, 0.3 beside 0.1 + 0.2, 0.3s or
// 0.7s, against 1..13 (a third column, c, the control of the partial
// correlations; polyserial takes two columns): every statistic gives what a
// column of 0.5s gives, the same "NA" cells and numbers within 1e-12 (r = 0,
// p = 1, D and its p of all ties, no tau, no partial correlation, a phi of
// 1). The mixed column
// read as spread (Pearson's r -0.023, Spearman's D 325, tau -0.075, a
// partial r of -0.014), and the 0.3s left a partial r of -2E-15 in place of
// "NA".
TEST(Correlation, AColumnEqualWithinRoundingIsConstant) {
  std::vector<double> b, c, halves(13, 0.5), threes(13, 0.3), sevens(13, 0.7), mixed;
  for (int k = 1; k <= 13; ++k) {
    b.push_back(k);
    c.push_back(std::sin(1.7 * k) + 3);
    mixed.push_back(k % 3 == 0 ? 0.3 : 0.1 + 0.2);
  }
  const auto same = [](double value, double reference) {
    if (ismissing(reference)) EXPECT_TRUE(ismissing(value)) << value;
    else EXPECT_NEAR(value, reference, 1e-12);
  };
  for (std::int32_t s = 0; s <= static_cast<std::int32_t>(Tcorrstatistic::tetrachoric); ++s) {
    const auto statistic = static_cast<Tcorrstatistic>(s);
    const bool permutation = statistic != Tcorrstatistic::polyserial && statistic != Tcorrstatistic::partial;
    const bool pair = statistic == Tcorrstatistic::polyserial;
    const auto run = [&](const std::vector<double>& a) {
      seedrandom(3);
      return corrrun(*corrrecord(pair ? std::vector{a, b} : std::vector{a, b, c}), statistic, permutation);
    };
    const Tcorrelations reference = run(halves);
    for (const std::vector<double>* a : {&threes, &sevens, &mixed}) {
      SCOPED_TRACE(testing::Message() << "statistic " << s << ' ' << (*a)[0] << ' ' << (*a)[2]);
      const Tcorrelations t = run(*a);
      for (std::int32_t other = 2; other <= t.N; ++other) {
        same(t.rvals[other][1], reference.rvals[other][1]);
        same(t.pvals[other][1], reference.pvals[other][1]);
        same(t.ppvals[other][1], reference.ppvals[other][1]);
        same(t.bayesvals[other][1], reference.bayesvals[other][1]);
      }
    }
  }
}

// r, p and the Bayes factor do not depend on the unit of the data: a guard
// added to the denominator swamped data of order 1E-10, and the product of
// the sums of squares overflowed from about 1E77 on. R: cor.test(1:6,
// c(2.5, 3.1, 2.2, 5.0, 4.4, 6.1)), the same at each factor. The
// permutation p too, with the same shuffles, on data without exact ties of
// |S*| with |Sxy| (which other rounding could break): products of
// deviations near 1E-300 underflowed to 0, so that every shuffle reached.
TEST(Correlation, PearsonDoesNotDependOnTheUnit) {
  const auto times = [](std::vector<double> v, double f) {
    for (double& e : v) e *= f;
    return v;
  };
  const std::vector<double> a{1, 2, 3, 4, 5, 6}, b{2.5, 3.1, 2.2, 5.0, 4.4, 6.1};
  const Tcorrelations unit = corrrun(*corrrecord({a, b}), Tcorrstatistic::pearson);
  EXPECT_NEAR(unit.rvals[2][1], 0.85984808705192273, 1e-14);
  EXPECT_NEAR(unit.pvals[2][1], 0.02808736696579759, 1e-10);
  seedrandom(5);
  const Tcorrelations shuffled = corrrun(*corrrecord({corra, corrb}), Tcorrstatistic::pearson, true);
  for (double factor : {1e-9, 1e-12, 1e-300, 1e100, 1e130}) {
    const Tcorrelations scaled = corrrun(*corrrecord({times(a, factor), times(b, factor)}), Tcorrstatistic::pearson);
    EXPECT_NEAR(scaled.rvals[2][1], unit.rvals[2][1], 1e-14) << factor;
    EXPECT_NEAR(scaled.pvals[2][1], unit.pvals[2][1], 1e-12) << factor;
    EXPECT_NEAR(scaled.bayesvals[2][1] / unit.bayesvals[2][1], 1.0, 1e-12) << factor;
    seedrandom(5);
    const Tcorrelations p =
        corrrun(*corrrecord({times(corra, factor), times(corrb, factor)}), Tcorrstatistic::pearson, true);
    EXPECT_EQ(p.ppvals[2][1], shuffled.ppvals[2][1]) << factor;
  }
}

// Phi of x (the later column of the pair) without spread is no ratio ("NA"),
// not the log-ratio variance over a guard of 1E-20.
TEST(Correlation, PhiOfAConstantColumnIsNA) {
  const Tcorrelations phi = corrrun(*corrrecord({{1, 3, 2, 5}, {2, 2, 2, 2}}), Tcorrstatistic::phi);
  EXPECT_TRUE(ismissing(phi.rvals[2][1]));
}

// Reference: R, residuals of lm(a ~ c) and lm(b ~ c), r = cor of the two,
// t with df = 12 - 1 - 2 = 9: r = -0.447075721488409, p = 0.167997696416816.
TEST(Correlation, PartialGivenTheOtherColumns) {
  const TmyarrayP abc = corrrecord({corra, corrb, corrc});
  const Tcorrelations r = corrrun(*abc, Tcorrstatistic::partial);
  EXPECT_NEAR(r.rvals[2][1], -0.447075721488409, 1e-10);
  EXPECT_NEAR(r.pvals[1][2], 0.167997696416816, 1e-6);
  // The same in another unit: the normal equations of columns near 1E-100
  // were taken for singular ("NA").
  for (double f : {1e-100, 1e-300, 1e140}) {
    std::vector<std::vector<double>> columns{corra, corrb, corrc};
    for (std::vector<double>& c : columns)
      for (double& v : c) v *= f;
    const Tcorrelations scaled = corrrun(*corrrecord(columns), Tcorrstatistic::partial);
    EXPECT_NEAR(scaled.rvals[2][1], r.rvals[2][1], 1e-12) << f;
    EXPECT_NEAR(scaled.pvals[2][1], r.pvals[2][1], 1e-12) << f;
  }
  // A control column that repeats another: singular, "NA" without a message.
  const TmyarrayP dup = corrrecord({corra, corrb, corrc, corrc});
  const Tcorrelations d = corrrun(*dup, Tcorrstatistic::partial);
  EXPECT_TRUE(ismissing(d.rvals[2][1]));
  EXPECT_TRUE(ismissing(d.pvals[2][1]));
  // Three rows and three columns leave df = 3 - 1 - 2 = 0: "NA".
  const TmyarrayP few = corrrecord({{1, 2, 4}, {2, 1, 5}, {3, 5, 4}});
  const Tcorrelations f = corrrun(*few, Tcorrstatistic::partial);
  EXPECT_TRUE(ismissing(f.rvals[2][1]));
  EXPECT_TRUE(ismissing(f.pvals[2][1]));
}

TEST(Correlation, PhiAndTetrachoric) {
  // Mirrored log-ratios (y = 1/x): Var a = Var b, D = 0, p = 1.
  const std::vector<double> x{1.0, 2.0, 4.0, 8.0, 0.5};
  std::vector<double> inv;
  for (double v : x) inv.push_back(1.0 / v);
  const Tcorrelations phi = corrrun(*corrrecord({x, inv}), Tcorrstatistic::phi);
  EXPECT_NEAR(phi.rvals[2][1], 4.0, 1e-12);  // var(2 ln x) / var(ln x)
  EXPECT_EQ(phi.pvals[2][1], 1.0);
  // Its test compares spreads of log-ratios: the powers x^c and y^c give the
  // same p at any c, also where the log-ratios are as small as 1E-7 (their
  // D of 1E-28 is no zero: only rounding relative to its terms is).
  const Tcorrelations whole = corrrun(*corrrecord({corra, corrb}), Tcorrstatistic::phi);
  std::vector<double> ca, cb;
  for (double v : corra) ca.push_back(std::pow(v, 1e-7));
  for (double v : corrb) cb.push_back(std::pow(v, 1e-7));
  const Tcorrelations small = corrrun(*corrrecord({ca, cb}), Tcorrstatistic::phi);
  EXPECT_LT(whole.pvals[2][1], 0.9);
  EXPECT_NEAR(small.pvals[2][1], whole.pvals[2][1], 1e-6);
  Tcorrelations none;
  Tcorroptions o;
  o.statistic = Tcorrstatistic::phi;
  EXPECT_EQ(correlationcompute(*corrrecord({corra, corrb, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}), o, none),
            QStringLiteral("All values must be positive (not 0)"));

  // Reference: the closed form in Python on the table 4, 1, 2, 5 (+1/2 each).
  std::vector<double> sa, sb;
  for (double v : corra) sa.push_back(v - 4.0);
  for (double v : corrb) sb.push_back(v - 3.0);
  const Tcorrelations t = corrrun(*corrrecord({sa, sb}), Tcorrstatistic::tetrachoric);
  EXPECT_NEAR(t.rvals[2][1], 0.6279577838336424, 1e-12);
  EXPECT_NEAR(t.pvals[2][1], 0.033609990393137716, 1e-7);
  // Two empty cells (table 3, 0, 0, 3): finite thanks to the halves.
  double r, p;
  TarrayD v1(7), v2(7);
  for (int i = 1; i <= 6; ++i) v1[i] = v2[i] = i <= 3 ? 1.0 : -1.0;
  tetrachoric(v1, v2, 6, r, p);
  EXPECT_NEAR(r, 0.9238795325112867, 1e-12);
  EXPECT_NEAR(p / 4.9572156894139746e-11, 1.0, 1e-5);
}

// Reference: mpmath hyp2f1 with the prefactor sqrt(pi)/2 Gamma((n+1)/2)/Gamma((n+2)/2),
// 40 digits.
TEST(Correlation, BayesFactorSummedToConvergence) {
  struct Tcase {
    std::int32_t n;
    double r, bf;
  };
  for (const Tcase& c : {Tcase{30, 0.95, 3624126114497.99}, Tcase{100, 0.9, 5.39986691311988e+33},
                         Tcase{20, 0.99, 14274683338596.9}, Tcase{10, 0.3, 0.530508850048731},
                         Tcase{3, 0.5, 0.739737110624157}, Tcase{50, 0.0, 0.176361428803361}})
    EXPECT_NEAR(pearsonbayesfactor(c.n, c.r) / c.bf, 1.0, 1e-9) << c.n << " " << c.r;
  EXPECT_TRUE(std::isinf(pearsonbayesfactor(1000, 0.99)));  // 5.9e845
  EXPECT_TRUE(std::isinf(pearsonbayesfactor(10, 1.0)));
}

TEST(Correlation, Refusals) {
  Tcorroptions o;
  Tcorrelations out;
  std::vector<double> holes(corrb);
  for (int i = 2; i < 12; ++i) holes[i] = missingvalue;
  EXPECT_EQ(correlationcompute(*corrrecord({corra, holes}), o, out),
            QStringLiteral("Some pair of columns contains too many missing values"));
  o.statistic = Tcorrstatistic::polyserial;
  EXPECT_EQ(correlationcompute(*corrrecord({corra, corrb, corrc}), o, out),
            QStringLiteral("Polyserial correlation supported for two columns only"));
  EXPECT_EQ(correlationcompute(*corrrecord({corra, holes}), o, out),
            QStringLiteral("The columns contain too few non-missing values"));
}

// Reference: R, optimize() of the negative log-likelihood with thresholds
// qnorm(cumsum(table(y))/n) and z standardized with divisor n (tol 1e-10):
// rho = 0.63195337676119, chi-square 4.88180690238018, p 0.0271411928920009.
TEST(Correlation, Polyserial) {
  const std::vector<double> ordinal{1, 2, 2, 3, 1, 1, 3, 2, 3, 2, 2, 3};
  const Tcorrelations r = corrrun(*corrrecord({corra, ordinal}), Tcorrstatistic::polyserial);
  EXPECT_NEAR(r.rvals[2][1], 0.63195337676119, 1e-5);
  EXPECT_NEAR(r.pvals[2][1], 0.0271411928920009, 1e-5);
  // "NA" without a message: a fractional category, one category, no spread.
  std::vector<double> half(ordinal);
  half[3] = 1.5;
  for (const auto& cols : {std::vector<std::vector<double>>{corra, half}, {corra, std::vector<double>(12, 2.0)},
                           {std::vector<double>(12, 1.0), ordinal}}) {
    const Tcorrelations na = corrrun(*corrrecord(cols), Tcorrstatistic::polyserial);
    EXPECT_TRUE(ismissing(na.rvals[2][1]));
    EXPECT_TRUE(ismissing(na.pvals[2][1]));
  }
}

// The continuous column in another unit: the same rho, also where the
// squares of its deviations underflow (near 1E-200) or overflow.
TEST(Correlation, PolyserialIsTheSameInEveryUnit) {
  const std::vector<double> ordinal{1, 2, 2, 3, 1, 1, 3, 2, 3, 2, 2, 3};
  const Tcorrelations own = corrrun(*corrrecord({corra, ordinal}), Tcorrstatistic::polyserial);
  for (double unit : {1.0, 1e-150, 1e-200, 1e-298, 1e100, 1e144}) {
    std::vector<double> scaled(corra);
    for (double& v : scaled) v *= unit;
    const Tcorrelations r = corrrun(*corrrecord({scaled, ordinal}), Tcorrstatistic::polyserial);
    EXPECT_NEAR(r.rvals[2][1], own.rvals[2][1], 1e-6) << unit;
    EXPECT_NEAR(r.pvals[2][1], own.pvals[2][1], 1e-6) << unit;
  }
}

// The permutation scorers give what spearman and kendalltau give on the
// reordered data, ties included.
TEST(Correlation, PermutationScorersMatchRankRoutines) {
  seedrandom(7);
  const std::int32_t n = 40;
  TarrayD x(n + 1), y(n + 1), ystar(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    x[i] = std::floor(randomuniform() * 8.0);
    y[i] = std::floor(randomuniform() * 6.0) + x[i] / 4.0;
  }
  const Tspearmanperm sp(x, y, n);
  const Tkendallperm kp(x, y, n);
  std::vector<std::int32_t> labels(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) labels[i] = i;
  for (int rep = 0; rep < 20; ++rep) {
    for (std::int32_t m = n; m > 1; --m) std::swap(labels[static_cast<std::int32_t>(randomuniform() * m) + 1], labels[m]);
    for (std::int32_t i = 1; i <= n; ++i) ystar[i] = y[labels[i]];
    double d, zd, pd, rs, prs, tau, z, p;
    spearman(x, ystar, n, d, zd, pd, rs, prs);
    kendalltau(x, ystar, n, tau, z, p);
    EXPECT_EQ(sp.d(labels.data()), d);
    EXPECT_EQ(sp.rs(d), rs);
    EXPECT_EQ(kp.tau(labels.data()), tau);
  }
}

TEST(Correlation, PermutationPSameOnOneAndManyThreads) {
  const TmyarrayP abc = corrrecord({corra, corrb, corrc});
  for (Tcorrstatistic s : {Tcorrstatistic::pearson, Tcorrstatistic::spearmanD, Tcorrstatistic::kendall,
                           Tcorrstatistic::tetrachoric}) {
    seedrandom(11);
    const Tcorrelations one = corrrun(*abc, s, true, false);
    const double nextone = randomuniform();
    seedrandom(11);
    const Tcorrelations many = corrrun(*abc, s, true, true);
    EXPECT_EQ(randomuniform(), nextone);
    EXPECT_TRUE(many.haveperm);
    for (int u = 2; u <= 3; ++u)
      for (int v = 1; v < u; ++v) {
        EXPECT_EQ(one.ppvals[u][v], many.ppvals[u][v]);
        EXPECT_GE(many.ppvals[u][v], 1.0 / 10000);
        EXPECT_LE(many.ppvals[u][v], 1.0);
      }
  }
  // Strong pairs stay significant under their permutations; the two-sided D
  // sees the negative association of a and c too.
  seedrandom(3);
  const Tcorrelations d = corrrun(*abc, Tcorrstatistic::spearmanD, true);
  EXPECT_LT(d.ppvals[2][1], 0.01);
  EXPECT_LT(d.ppvals[3][1], 0.01);
  EXPECT_EQ(d.ppvals[2][1], d.ppvals[1][2]);
}

}  // namespace
}  // namespace vemra
