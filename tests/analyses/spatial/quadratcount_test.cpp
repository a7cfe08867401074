#include <gtest/gtest.h>

#include <analyses/spatial/quadratcount.h>
#include <analyses/spatial/quadratcounttexts.h>
#include <numerics/runtimerandom.h>

#include <cmath>
#include <vector>

namespace vemra {
namespace {

TarrayD quadratcolumn(const std::vector<double>& values) {
  TarrayD c;
  c.setlength(std::ptrdiff_t(values.size()) + 1);
  for (std::size_t i = 0; i < values.size(); ++i) c[std::ptrdiff_t(i) + 1] = values[i];
  return c;
}

TEST(Tquadratcount, IndicesAgainstVegan) {
  // Reference: vegan::dispindmorisita(matrix(v, ncol = 1), unique.rm = FALSE,
  // crit = 0.05) for imor, mclu, muni, imst; F by its formula and p by
  // 2 * pf(F, n - 1, 99999, lower.tail = FALSE), folded above 1.
  struct Tcase {
    std::vector<double> counts;
    double Id, Mc, Mu, Ip, F, p;
  };
  const Tcase cases[] = {
      {{0, 1, 2}, 1, 3.68887945411393, 0.02531780798429, 0, 1, 0.735766239943971},
      {{5, 0, 12, 3, missingvalue, 0, 7, 1, 9, 0, 2}, 1.84885290148448, 1.26375704733267, 0.834220776315273,
       0.533486697732757, 4.58404558404558, 9.01078572107939e-06},
      {{0, 0, 0, 18, 0}, 5, 1.42019334011046, 0.793201091593408, 1, 18, 1.73760897949359e-14},
  };
  for (const auto& c : cases) {
    const Tquadratcount q = quadratcount(quadratcolumn(c.counts));
    EXPECT_NEAR(q.Id, c.Id, 1e-12);
    EXPECT_NEAR(q.F, c.F, 1e-12);
    EXPECT_NEAR(q.p, c.p, 1e-6 * c.p + 1e-12);
    EXPECT_NEAR(q.Mc, c.Mc, 1e-4);  // chi-square quantiles by bisection
    EXPECT_NEAR(q.Mu, c.Mu, 1e-4);
    EXPECT_NEAR(q.Ip, c.Ip, 1e-4);
  }
  // Both tails keep a p far below the double's resolution of 1: the
  // clumped one and the even one. R, v the counts, n = length(v), Id as
  // above: F = (Id (sum(v) - 1) + n - sum(v)) / (n - 1),
  // 2 * min(pf(F, n - 1, 99999), pf(F, n - 1, 99999, lower.tail = FALSE)).
  const std::vector<double> even = {50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 51};
  for (const auto& [counts, p] : {std::pair{std::vector<double>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 120}, 3.07984715863167e-274},
                                  std::pair{even, 1.06552803564894e-25}})
    EXPECT_NEAR(quadratcount(quadratcolumn(counts)).p, p, 1e-6 * p);
  // Equal counts: a uniform pattern (Id < 1; vegan's imst -0.532390223095261)
  // whose F is 0, so the F test is undefined.
  const Tquadratcount uniform = quadratcount(quadratcolumn({3, 3, 3, 3, 3, 3}));
  EXPECT_NEAR(uniform.Id, 0.705882352941176, 1e-12);
  EXPECT_NEAR(uniform.Ip, -0.532390223095261, 1e-4);
  EXPECT_TRUE(std::isnan(uniform.p));
  // Equal values that no binary fraction holds give the same F of 0, not
  // the rounding of the cancelling terms with a p of 0.
  for (const double value : {0.5, 0.7, 0.1}) {
    const Tquadratcount equal = quadratcount(quadratcolumn(std::vector<double>(20, value)));
    EXPECT_EQ(equal.F, 0.0) << value;
    EXPECT_TRUE(std::isnan(equal.p)) << value;
  }
}

TEST(Tquadratcount, UndefinedIndicesReadNA) {
  const Tquadratcount one = quadratcount(quadratcolumn({0, 1, 0}));
  EXPECT_TRUE(std::isnan(one.Id));
  EXPECT_TRUE(std::isnan(one.Mu));
  EXPECT_TRUE(std::isnan(one.Ip));
  EXPECT_TRUE(std::isnan(quadratpermutationp(one, quadratpermutations, nullptr)));
  const QString text = quadratcounttext(one, QLatin1Char('.'));
  EXPECT_TRUE(text.startsWith(QStringLiteral("<b>Morisita index:</b><ind x=\"150\">NA<br>")));
  EXPECT_EQ(text.count(QStringLiteral("<br>")), 8);
  EXPECT_FALSE(text.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
}

TEST(Tquadratcount, PermutationsFollowTheRuntimeStream) {
  // The same count from one draw after another of the process-wide generator.
  const Tquadratcount q = quadratcount(quadratcolumn({4, 0, 7, 2, 1, 5, 3.5}));
  const std::int32_t permutations = 999;
  setruntimeseed(12345);
  std::int32_t count = 0;
  const double total = 22;  // trunc(22.5)
  for (std::int32_t k = 0; k < permutations; ++k) {
    std::vector<double> cell(7, 0);
    for (std::int32_t i = 0; i < 22; ++i) cell[std::size_t(runtimerandom(7))] += 1;
    double Sx2 = 0;
    for (const double c : cell) Sx2 += c * c;
    if (std::fabs(7 * (Sx2 - total) / (total * total - total) - 1) > std::fabs(q.Id - 1)) ++count;
  }
  const std::uint32_t after = runtimeseed();
  for (const bool parallel : {false, true}) {
    setruntimeseed(12345);
    int last = 0;
    EXPECT_DOUBLE_EQ(quadratpermutationp(q, permutations, [&](int percent) { last = percent; }, parallel),
                     (count + 1) / 1000.0);
    EXPECT_EQ(last, 100);
    EXPECT_EQ(runtimeseed(), after);
  }
}

}  // namespace
}  // namespace vemra
