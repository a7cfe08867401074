// Alpha diversity indices of one sample: every regime of Chao-1, iChao-1, ACE,
// Shannon, Simpson, Brillouin, Squares, Fisher's alpha and the analytic limits.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "analyses/diversity/diversityindices.h"

#include "divcounts.h"

namespace vemra {
namespace {

struct Tdivindexcase {
  const char* name;
  bool unbiased;
  // S, N_int, n_max, N, D, H shown, H without bias, Brillouin, alpha, Chao-1,
  // iChao-1, ACE, Squares, D limits, H limits, alpha limits, Chao-1 limits,
  // iChao-1 limits.
  double v[23];
};

const std::vector<double> divindexcounts(const char* name) {
  const std::string n = name;
  if (n == "F1zero") return {2, 3, 5, 7, 12, 20};
  if (n == "F1oneF2zero") return {1, 3, 5, 7, 12, 20};
  if (n == "F1threeF2two") return {1, 1, 1, 2, 2, 5, 8, 13, 40};
  if (n == "singletons") return {1, 1, 1, 1, 1, 1};
  if (n == "single") return {1};
  if (n == "fractional") return {0.5, 1, 2.5, 3, 4.2, 11.7};
  return {1, 1, 1, 1, 2, 3, 3, 4, 9, 15, 30};  // "ichao": F1 = 4, F2 = 1, F3 = 2, F4 = 1
}

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The formulas written out in R one by one, term by term;
// alpha is the exact root by uniroot (tol 1e-12). Cross-checks with vegan 2.6-4
// on the integer cases: diversity(x) = H without bias, 1 - diversity(x,
// "simpson") = D with "Unbiased versions" off, estimateR(x)["S.ACE"] = ACE, and
// fisher.alpha(x) = alpha to 1e-5 (F1zero 1.79486296, F1threeF2two 2.69980786);
// estimateR's S.chao1 (10 for F1threeF2two, 14 for ichao) is S + (Chao-1 - S) / A
// of the bias-corrected form, as it omits A = (N - 1) / N.
const Tdivindexcase divindexcases[] = {
  {"F1zero", true, {6, 49, 20, 49, 0.247448979591837, 1.573775051147, 1.52275464298373, 1.35602761706723, 1.79486827652823, 6, 6, 6, 6, 0.169169514255341, 0.325728444928332, 1.37332193644953, 1.77422816584447, 0.910704896913606, 2.67903165614285, 6, 7.02825823098435, -1, -1}},
  {"F1zero", false, {6, 49, 20, 49, 0.262807163681799, 1.52275464298373, 1.52275464298373, 1.35602761706723, 1.79486827652823, 6, 6, 6, 6, 0.184527698345304, 0.341086629018295, 1.32230152828626, 1.72320775768121, 0.910704896913606, 2.67903165614285, 6, 7.02825823098435, -1, -1}},
  {"F1oneF2zero", true, {6, 48, 20, 48, 0.25709219858156, 1.53374428715585, 1.48166095382252, 1.31763916914049, 1.81002171276925, 6, 6.234375, 6.48948148148148, 6.27328111401218, 0.177322214388839, 0.336862182774281, 1.32921716820446, 1.73827140610724, 0.912954173851139, 2.70708925168736, 6, 7.57600686669954, 6.01676743293207, 9.27609126856537}},
  {"F1oneF2zero", false, {6, 48, 20, 48, 0.272569444444444, 1.48166095382252, 1.48166095382252, 1.31763916914049, 1.81002171276925, 6, 6.234375, 6.48948148148148, 6.27328111401218, 0.192799460251724, 0.352339428637165, 1.27713383487113, 1.68618807277391, 0.912954173851139, 2.70708925168736, 6, 7.57600686669954, 6.01676743293207, 9.27609126856537}},
  {"F1threeF2two", true, {9, 73, 40, 73, 0.341704718417047, 1.4910782023894, 1.43628368184145, 1.28243364970486, 2.69977999359912, 9.98630136986301, 11.2191780821918, 12.8249863412857, 12.1725763862693, 0.2393726727839, 0.444036764050194, 1.23831733650939, 1.7438390682694, 1.6117167766235, 3.78784321057474, 9.09212536430682, 19.5594197592948, 9.26181568739275, 27.8099934328712}},
  {"F1threeF2two", false, {9, 73, 40, 73, 0.350722462000375, 1.43628368184145, 1.43628368184145, 1.28243364970486, 2.69977999359912, 11.2191780821918, 11.2191780821918, 12.8249863412857, 12.1725763862693, 0.248390416367228, 0.453054507633522, 1.18352281596145, 1.68904454772146, 1.6117167766235, 3.78784321057474, 9.26181568739275, 27.8099934328712, 9.26181568739275, 27.8099934328712}},
  {"singletons", true, {6, 6, 1, 6, 0, 2.20842613589472, 1.79175946922805, 1.09654186866835, 0, 18.5, 18.5, 18.5, inf, -0.188601087935278, 0.188601087935278, 1.69192078473389, 2.72493148705556, 0, 0, 8.7643601701457, 62.5230253595227, 8.7643601701457, 62.5230253595227}},
  {"singletons", false, {6, 6, 1, 6, 0.166666666666667, 1.79175946922805, 1.79175946922805, 1.09654186866835, 0, 18.5, 18.5, 18.5, inf, -0.021934421268611, 0.355267754601944, 1.27525411806722, 2.30826482038889, 0, 0, 8.7643601701457, 62.5230253595227, 8.7643601701457, 62.5230253595227}},
  {"single", true, {1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, inf, nan, nan, 0, 0, 0, 0, 1, 2.54871542788434, -1, -1}},
  {"single", false, {1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, inf, nan, nan, 0, 0, 0, 0, 1, 2.54871542788434, -1, -1}},
  {"fractional", true, {6, 21, 11, 22.9, 0.295367988674204, 1.4916375847642, 1.38246727908734, 0.864257848153581, 2.64627408881434, 6, 6.21724890829694, 6.8161865569273, 6.32991261742636, 0.131227256467891, 0.459508720880517, 1.12987424864744, 1.85340092088095, 0.9260087207409, 4.36653945688778, 6, 7.97118008001064, 6.01180077888124, 9.99948923975323}},
  {"fractional", false, {6, 21, 11, 22.9, 0.326137945500658, 1.38246727908734, 1.38246727908734, 0.864257848153581, 2.64627408881434, 6, 6.21724890829694, 6.8161865569273, 6.32991261742636, 0.161997213294345, 0.490278677706971, 1.02070394297059, 1.7442306152041, 0.9260087207409, 4.36653945688778, 6, 7.97118008001064, 6.01180077888124, 9.99948923975323}},
  {"ichao", true, {11, 70, 30, 70, 0.243892339544513, 1.80628322490605, 1.73485465347747, 1.53749983433801, 3.66618836222633, 13.9571428571429, 20.3353002070393, 16.2857142857143, 15.1120263591433, 0.166637221534124, 0.321147457554903, 1.55725611841432, 2.05531033139777, 2.22406630033096, 5.10831042412169, 11.3851438857727, 33.7050050658545, 12.4197291240981, 72.3834205950458}},
  {"ichao", false, {11, 70, 30, 70, 0.25469387755102, 1.73485465347747, 1.73485465347747, 1.53749983433801, 3.66618836222633, 18.8857142857143, 20.3353002070393, 16.2857142857143, 15.1120263591433, 0.177438759540631, 0.33194899556141, 1.48582754698575, 1.9838817599692, 2.22406630033096, 5.10831042412169, 11.9727120093257, 74.9289832959118, 12.4197291240981, 72.3834205950458}},
};

void expectdivvalue(double expected, double got, double tol, const char* what) {
  SCOPED_TRACE(what);
  if (std::isnan(expected))
    EXPECT_TRUE(std::isnan(got)) << got;
  else if (std::isinf(expected))
    EXPECT_EQ(expected, got);
  else
    EXPECT_NEAR(expected, got, tol + 1e-12 * std::fabs(expected));
}

TEST(Diversityindices, everyRegimeAgainstTheFormulasAndVegan) {
  for (const Tdivindexcase& c : divindexcases) {
    SCOPED_TRACE(std::string(c.name) + (c.unbiased ? " unbiased" : " biased"));
    const std::vector<double> counts = divindexcounts(c.name);
    const Tdivsample s = computeone(test::divcounts(counts), static_cast<std::int32_t>(counts.size()),
                                    Tdivoptions{c.unbiased, false});
    const double got[23] = {double(s.S), double(s.Nint), double(s.nmax), s.N, s.D, s.H, s.Hbias, s.brillouin,
                            s.alpha, s.chao1, s.ichao1, s.ace, s.squares, s.simpsonlo, s.simpsonhi, s.shannonlo,
                            s.shannonhi, s.fisherlo, s.fisherhi, s.chao1lo, s.chao1hi, s.ichao1lo, s.ichao1hi};
    static const char* names[23] = {"S", "Nint", "nmax", "N", "D", "H", "Hbias", "Brillouin", "alpha", "Chao-1",
                                    "iChao-1", "ACE", "Squares", "Dlo", "Dhi", "Hlo", "Hhi", "alphalo", "alphahi",
                                    "Chao-1 lo", "Chao-1 hi", "iChao-1 lo", "iChao-1 hi"};
    for (int k = 0; k < 23; ++k) {
      // The bisection stops at a step below 5e-5; its limits inherit that.
      const double tol = k == 8 ? 1e-4 : (k == 17 || k == 18) ? 1e-3 : 1e-12;
      expectdivvalue(c.v[k], got[k], tol, names[k]);
    }
  }
}

TEST(Diversityindices, useAceForSChangesOnlyTheShannonBiasTerm) {
  const std::vector<double> counts = divindexcounts("ichao");
  const TarrayD v = test::divcounts(counts);
  const Tdivsample plain = computeone(v, 11, Tdivoptions{true, false});
  const Tdivsample ace = computeone(v, 11, Tdivoptions{true, true});
  EXPECT_DOUBLE_EQ(ace.H, plain.Hbias + (plain.ace - 1.0) / (2.0 * 70.0));
  EXPECT_DOUBLE_EQ(ace.shannonlo - ace.H, plain.shannonlo - plain.H);
  EXPECT_EQ(ace.D, plain.D);
  // Without "Unbiased versions" there is no bias term at all.
  EXPECT_EQ(computeone(v, 11, Tdivoptions{false, true}).H, plain.Hbias);
}

TEST(Diversityindices, fisherAlphaBisectionStops) {
  // Not bracketed: all singletons stay below S on the whole interval.
  EXPECT_EQ(0.0, divrtbis(0.0001, 1000, 0.00005, 6, 6));
  // f(alpha) = alpha ln(1 + N / alpha) - S; the root of N = 49, S = 6 by R's
  // uniroot(tol = 1e-12) is 1.79486827652823.
  const double a = fisheralpha(49, 6);
  EXPECT_NEAR(1.79486827652823, a, 5e-5);
  EXPECT_LT(divfx(a, 49, 6), 0.0);  // the estimate only moves to points where f < 0
}

// The unbiased Simpson index sums n (n - 1), which cancels for counts of 1.5
// beside three of 0.5 (0.75 - 3 x 0.25) and for 1.2 twice beside 0.6 twice
// (2 x 0.24 - 2 x 0.24, also with 0.6 a unit in its last place higher):
// D = 0 by hand, where rounding left -1.2E-17 of the latter.
TEST(Diversityindices, unbiasedSimpsonOfTermsCancellingIsZero) {
  for (const std::vector<double>& counts :
       {std::vector<double>{1.5, 0.5, 0.5, 0.5}, {1.2, 0.6, 1.2, 0.6}, {1.2, 0.6 + 1e-16, 1.2, 0.6 + 1e-16}})
    EXPECT_EQ(computeone(test::divcounts(counts), 4, Tdivoptions{true, false}).D, 0.0) << counts[1];
}

}  // namespace
}  // namespace vemra
