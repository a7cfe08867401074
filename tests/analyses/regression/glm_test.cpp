#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <analyses/regression/glm.h>
#include <analyses/regression/glmtexts.h>

#include "../../support/scripteddialogs.h"

namespace vemra {
namespace {

Tglmdata glmdata(const std::vector<double>& x, const std::vector<double>& y, const std::vector<int>& trials = {}) {
  Tglmdata d;
  d.N = static_cast<std::int32_t>(x.size());
  d.x.setlength(d.N + 1);
  d.y.setlength(d.N + 1);
  d.trials.setlength(d.N + 1);
  for (std::int32_t i = 1; i <= d.N; ++i) {
    d.x[i] = x[i - 1];
    d.y[i] = y[i - 1];
    d.trials[i] = trials.empty() ? 1 : trials[i - 1];
  }
  return d;
}

const std::vector<double> glmx{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
const std::vector<double> glmcounts{2, 3, 6, 7, 8, 9, 10, 12, 15, 20};

// R: f <- glm(y ~ x, family = ...); coef(f), sqrt(diag(vcov(f))),
// summary(f)$dispersion, deviance(f), f$null.deviance and
// anova(f, test = "Chisq")$Deviance[2] / dispersion. Proportions k/m with
// weights = m. The standard errors follow R to 1e-4: the window's come from
// the weights at the start of the last iteration. The iterations stop once
// the deviance changes by 1e-6 or less, which R's relative criterion (1e-8)
// goes beyond: the Gamma fit with the log link is compared with R stopped as
// early (glm.control(epsilon = 1e-5), the same four iterations), and the
// Poisson fit with the identity link, which R starts from y + 0.1 rather
// than y, agrees to 1e-4.
TEST(GeneralizedLinearModel, AgreesWithGlm) {
  struct Tcase {
    Tglmfamily family;
    Tglmlink link;
    std::vector<double> y;
    std::vector<int> trials;
    double a, b, sea, seb, phi, D, D0, G;
    double tolerance = 1e-6;  // of the coefficients, the deviance and phi (relative)
  };
  const std::vector<double> proportions{0.1, 2.0 / 12, 0.2, 4.0 / 11, 0.5, 5.0 / 9, 0.7, 9.0 / 12, 0.8, 0.9};
  const std::vector<int> m{10, 12, 10, 11, 10, 9, 10, 12, 10, 10};
  const std::vector<double> binary{0, 0, 1, 0, 0, 1, 1, 0, 1, 1};
  const Tcase cases[] = {
      {Tglmfamily::normal, Tglmlink::identity, glmcounts, {}, 1.733333333, -0.3333333333, 0.1639167071, 1.01707642,
       2.216666667, 17.73333333, 265.6, 111.8195489},
      {Tglmfamily::gamma, Tglmlink::log, glmcounts, {}, 0.2163619106, 0.8573970651, 0.02301951894, 0.1428323588,
       0.0437166058, 0.3530124404, 3.789330833, 78.60441884},
      {Tglmfamily::gamma, Tglmlink::reciprocal, glmcounts, {}, -0.0220400949, 0.2641741477, 0.003633014676,
       0.03149717644, 0.07349640938, 0.7548626143, 3.789330833, 41.28729886},
      {Tglmfamily::poisson, Tglmlink::log, glmcounts, {}, 0.200855646, 0.9533967018, 0.03996688135, 0.3005992126, 1,
       1.553862037, 29.35604259, 27.80218056},
      {Tglmfamily::poisson, Tglmlink::identity, glmcounts, {}, 1.63886785, 0.1862268273, 0.2862957141, 1.263605921, 1,
       1.407940888, 29.35604259, 27.94810171, 1e-4},
      {Tglmfamily::binomial, Tglmlink::logit, proportions, m, 0.4633449047, -2.528084104, 0.09382306084,
       0.5619289194, 1, 0.4251790412, 33.97954814, 33.5543691},
      {Tglmfamily::binomial, Tglmlink::logit, binary, {}, 0.4438705365, -2.441287951, 0.298085017, 1.799767993, 1,
       10.86673002, 13.86294361, 2.996213594},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.family) * 10 + static_cast<int>(c.link));
    const Tglmmodel model{c.family, c.link};
    const Tglmdata d = glmdata(glmx, c.y, c.trials);
    ASSERT_TRUE(glmdomaincheck(d, model).isEmpty());
    const Tglmfit f = glmfit(d, model);
    ASSERT_TRUE(f.refusal.isEmpty());
    EXPECT_NEAR(f.a, c.a, c.tolerance);
    EXPECT_NEAR(f.b, c.b, c.tolerance);
    EXPECT_NEAR(f.sea, c.sea, 100 * c.tolerance);
    EXPECT_NEAR(f.seb, c.seb, 100 * c.tolerance);
    EXPECT_NEAR(f.phi, c.phi, c.tolerance * c.phi);
    EXPECT_NEAR(f.deviance, c.D, c.tolerance);
    EXPECT_NEAR(f.loglik, -f.deviance / (2 * f.phi), 1e-12);
    EXPECT_NEAR(f.nulldeviance, c.D0, 1e-5);
    EXPECT_NEAR(f.G, c.G, 1e-4 * c.G);
    EXPECT_NEAR(f.p, std::erfc(std::sqrt(f.G / 2)), 1e-6);
  }
}

// Normal with the identity link is least squares: the first iteration finds
// the line, the second changes nothing.
TEST(GeneralizedLinearModel, NormalIdentityStopsAfterTwoIterations) {
  const Tglmfit f = glmfit(glmdata(glmx, glmcounts), Tglmmodel{});
  EXPECT_EQ(f.iterations, 2);
}

// x without spread leaves X'WX singular: the fit is refused in the
// inversion's words, and shows nothing itself.
TEST(GeneralizedLinearModel, ASingularSystemIsRefused) {
  test::TdialogScope scope;
  const Tglmfit f = glmfit(glmdata({2, 2, 2, 2}, {1, 3, 2, 5}), Tglmmodel{});
  EXPECT_EQ(f.refusal, "Error in Gauss - ill conditioned matrix");
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST(GeneralizedLinearModel, EdgesOfTheDomainAreReplaced) {
  const Tglmmodel logit{Tglmfamily::binomial, Tglmlink::logit};
  EXPECT_EQ(logit.linkinvfun(1000.5), 1.0);
  EXPECT_EQ(logit.linkfun(0.0), std::log(1e-9 / (1 - 1e-9)));
  EXPECT_EQ(logit.linkfun(1.0), std::log(0.999999999 / (1 - 0.999999999)));
  EXPECT_EQ(logit.initfun(0.0, 1), 0.25);
  EXPECT_EQ(logit.initfun(1.0, 1), 0.75);
  EXPECT_EQ(logit.varfun(1.0, 1), 1e-9);
  EXPECT_TRUE(std::isfinite(logit.devfun(0.0, 0.0, 3)));
  const Tglmmodel poisson{Tglmfamily::poisson, Tglmlink::log};
  EXPECT_EQ(poisson.linkfun(0.0), std::log(1e-9));
  EXPECT_DOUBLE_EQ(poisson.devfun(2.0, 0.0, 1), 2 * (1e-9 * std::log(1e-9 / 2.0) - 1e-9 + 2.0));
}

TEST(GeneralizedLinearModel, DomainChecksRowByRow) {
  using F = Tglmfamily;
  using L = Tglmlink;
  const Tglmdata zero = glmdata({1, 2, 3}, {1, 0, 2});
  EXPECT_EQ(glmdomaincheck(zero, {F::gamma, L::log}), "Gamma distribution requires positive, non-zero y values");
  EXPECT_EQ(glmdomaincheck(zero, {F::normal, L::reciprocal}), "Reciprocal link requires non-zero values");
  EXPECT_EQ(glmdomaincheck(glmdata({1, 2, 3}, {0.5, 1.2, 0}), {F::binomial, L::logit}),
            "Binomial distribution requires values between 0 and 1 inclusive");
  // Within a row the family's check comes first.
  EXPECT_EQ(glmdomaincheck(zero, {F::gamma, L::reciprocal}), "Gamma distribution requires positive, non-zero y values");
  EXPECT_EQ(glmdomaincheck(glmdata({1, 2, 3}, {0.5, 0.2, 1}, {3, 0, 2}), {F::binomial, L::logit}),
            "Binomial distribution requires positive numbers of trials");
  EXPECT_EQ(glmdomaincheck(glmdata({1, 2, 3}, {0, 1, 2}), {F::poisson, L::identity}), "");
  // Counts are not negative, whatever the link.
  const char* negativecounts = "Poisson distribution requires non-negative y values";
  for (L link : {L::identity, L::log, L::reciprocal})
    EXPECT_EQ(glmdomaincheck(glmdata({1, 2, 3}, {2, -1, 0}), {F::poisson, link}), negativecounts);
}

// A negative response under the log link starts at eta = ln(1e-9), as a zero
// does, and the fit finds the maximum likelihood line. R: glm(y ~ x,
// family = gaussian(link = "log"), start = c(0.5, 0.2), control =
// glm.control(epsilon = 1e-12)) on the counts with y[1] = -1.5 (R finds no
// start of its own here); the intercept-only model likewise from start 2.
TEST(GeneralizedLinearModel, TheLogLinkStartsBelowZeroResponses) {
  std::vector<double> y = glmcounts;
  y[0] = -1.5;
  const Tglmfit f = glmfit(glmdata(glmx, y), Tglmmodel{Tglmfamily::normal, Tglmlink::log});
  ASSERT_TRUE(f.refusal.isEmpty()) << f.refusal.toStdString();
  EXPECT_NEAR(f.a, 0.213697688323, 1e-6);
  EXPECT_NEAR(f.b, 0.835375661825, 1e-5);
  EXPECT_NEAR(f.deviance, 27.9707958561, 1e-5);
  EXPECT_NEAR(f.phi, 3.49635260963, 1e-4);
  EXPECT_NEAR(f.sea, 0.02856357447, 1e-4);
  EXPECT_NEAR(f.nulldeviance, 327.025, 1e-5);
}

// The data in another unit u, x and (where it has a unit) y times u: the
// coefficients change as eta = b + a x says (identity: b u and a; log: b +
// ln u and a / u; reciprocal: b / u and a / u^2; counts and proportions: a /
// u), the errors alike, the Normal deviance by u^2; the likelihood ratio and
// its p stay. Near 1E-150 the normal equations' pivot fell below 1E-30
// ("Error in Gauss"); near 1E-298 the squares underflowed. The Normal
// deviance's change was measured against 1e-6 in y's unit squared: times
// 2^-20 the log link stopped after two iterations (slope 0.19692 for
// 0.19716), times 2^20 and beyond it never stopped ("IRLS did not
// converge"); and a response below 0 started at 1e-9 of the data's unit.
TEST(GeneralizedLinearModel, TheSameFitInEveryUnit) {
  struct Tcase {
    Tglmmodel model;
    std::vector<double> y;
    double tolerance = 1e-6;  // relative
  };
  const std::vector<double> binary{0, 0, 1, 0, 0, 1, 1, 0, 1, 1};
  std::vector<double> belowzero = glmcounts;
  belowzero[0] = -1.5;
  const Tcase cases[] = {
      {{Tglmfamily::normal, Tglmlink::identity}, glmcounts},
      {{Tglmfamily::normal, Tglmlink::log}, glmcounts},
      {{Tglmfamily::normal, Tglmlink::log}, belowzero},
      {{Tglmfamily::gamma, Tglmlink::log}, glmcounts},
      {{Tglmfamily::gamma, Tglmlink::reciprocal}, glmcounts},
      {{Tglmfamily::poisson, Tglmlink::log}, glmcounts},
      {{Tglmfamily::binomial, Tglmlink::logit}, binary},
  };
  for (const Tcase& c : cases) {
    const Tglmfit own = glmfit(glmdata(glmx, c.y), c.model);
    ASSERT_TRUE(own.refusal.isEmpty());
    const bool yunit = c.model.family == Tglmfamily::normal || c.model.family == Tglmfamily::gamma;
    for (double u : {0x1p-20, 0x1p-40, 0x1p40, 1e-6, 1e-150, 1e-298, 1e100}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(c.model.family) << static_cast<int>(c.model.link) << " " << u);
      Tglmdata d = glmdata(glmx, c.y);
      for (std::int32_t i = 1; i <= d.N; ++i) {
        d.x[i] *= u;
        if (yunit) d.y[i] *= u;
      }
      const Tglmfit f = glmfit(d, c.model);
      ASSERT_TRUE(f.refusal.isEmpty()) << f.refusal.toStdString();
      double bunit = 1, aunit = 1 / u, shift = 0;
      if (c.model.link == Tglmlink::identity) bunit = u, aunit = 1;
      if (c.model.link == Tglmlink::reciprocal) bunit = 1 / u, aunit = 1 / (u * u);
      if (c.model.link == Tglmlink::log && yunit) shift = std::log(u);
      const auto near = [&c](double scaled, double expected) {
        EXPECT_NEAR(scaled, expected, c.tolerance * std::fabs(expected));
      };
      // The reciprocal link's slope near 1E-298 is near 1E594: no number.
      if (std::isfinite(aunit)) {
        near(f.a / aunit, own.a);
        near(f.sea / aunit, own.sea);
      }
      near((f.b - shift) / bunit, own.b);
      near(f.seb / bunit, own.seb);
      const double dunit = c.model.family == Tglmfamily::normal ? u * u : 1;
      if (dunit > 1e-300) near(f.deviance / dunit, own.deviance);
      near(f.G, own.G);
      near(f.p, own.p);
      near(f.loglik, own.loglik);
    }
  }
}

// Points on a line fit exactly: the dispersion is 0 and the log likelihood
// and G, which divide by it, read N/A rather than NAN and INF.
TEST(GeneralizedLinearModel, AnExactFitLeavesNoLikelihood) {
  const Tglmfit f = glmfit(glmdata({1, 2, 3}, {1, 2, 3}), Tglmmodel{});
  ASSERT_TRUE(f.refusal.isEmpty());
  const QString text = glmtext(f, Tglmmodel{}, '.');
  EXPECT_TRUE(text.contains("<b>Log likelihood:</b><ind x=\"100\">N/A<br>")) << text.toStdString();
  EXPECT_TRUE(text.contains("<b><i>G</i>:</b><ind x=\"100\">N/A")) << text.toStdString();
  EXPECT_FALSE(text.contains("NAN") || text.contains("INF")) << text.toStdString();
  // Exact fits and a constant response in any unit: the deviance is
  // rounding, and its changes end the iterations as a change of 0 would.
  for (const Tglmlink link : {Tglmlink::identity, Tglmlink::log})
    for (const std::vector<double>& y : {std::vector<double>{0.1, 0.2, 0.3}, std::vector<double>{0.7, 0.7, 0.7}})
      for (const double u : {1.0, 1e-6, 0x1p-40, 0x1p40, 1e100}) {
        const Tglmfit exact = glmfit(glmdata({1, 2, 3}, {y[0] * u, y[1] * u, y[2] * u}), Tglmmodel{Tglmfamily::normal, link});
        EXPECT_TRUE(exact.refusal.isEmpty()) << static_cast<int>(link) << ' ' << y[0] << ' ' << u;
      }
}

// Twenty points on y = 2x + 1, in whole numbers and times 0.1, 0.7 and 1.4
// as typed: the Normal fit leaves no deviance and no Pearson residual, as
// the three points above, where the iterations left a deviance near 1E-27
// and a dispersion, standard errors and G made of it.
TEST(GeneralizedLinearModel, PointsOnALineLeaveNoDeviance) {
  const std::vector<double> whole = {5, 12, 2, 9, 16, 6, 13, 3, 10, 0, 7, 14, 4, 11, 1, 8, 15, 5, 12, 2};
  for (const double unit : {1.0, 0.1, 0.7, 1.4}) {
    SCOPED_TRACE(unit);
    std::vector<double> x, y;
    for (const double v : whole) {
      x.push_back(QString::number(v * unit, 'g', 12).toDouble());
      y.push_back(QString::number((2 * v + 1) * unit, 'g', 12).toDouble());
    }
    const Tglmfit f = glmfit(glmdata(x, y), Tglmmodel{});
    ASSERT_TRUE(f.refusal.isEmpty());
    EXPECT_NEAR(f.a, 2.0, 1e-13);
    EXPECT_NEAR(f.b, unit, 1e-13);
    for (const double zero : {f.deviance, f.chi2, f.phi, f.sea, f.seb}) EXPECT_EQ(zero, 0.0);
    const QString text = glmtext(f, Tglmmodel{}, '.');
    EXPECT_TRUE(text.contains("<b>Log likelihood:</b><ind x=\"100\">N/A<br>")) << text.toStdString();
    EXPECT_TRUE(text.contains("<b><i>G</i>:</b><ind x=\"100\">N/A")) << text.toStdString();
  }
}

// A response of one value is fitted exactly by its constant under every
// model: slope, deviances and Pearson residuals of 0, so an estimated
// dispersion of 0 (the log likelihood and G, which divide by it, N/A) and an
// assumed one of 1 (G = 0, p = 1). Thirteen 0.5s under the Normal identity
// fit gave this; 0.3s and 0.7s, and 0.3 beside 0.1 + 0.2, left a dispersion
// near 1E-32 and G = 0, p = 1, or G = 1E16, p = 0 (the log link, also for
// 0.5, whose logarithm no binary fraction holds).
TEST(GeneralizedLinearModel, AResponseWithoutSpreadIsFittedByItsConstant) {
  std::vector<double> x;
  for (int k = 1; k <= 13; ++k) x.push_back(1.3 * k);
  const Tglmmodel models[] = {{Tglmfamily::normal, Tglmlink::identity}, {Tglmfamily::normal, Tglmlink::log},
                              {Tglmfamily::gamma, Tglmlink::identity},  {Tglmfamily::gamma, Tglmlink::reciprocal},
                              {Tglmfamily::gamma, Tglmlink::log},       {Tglmfamily::poisson, Tglmlink::log},
                              {Tglmfamily::poisson, Tglmlink::identity}, {Tglmfamily::binomial, Tglmlink::logit}};
  const struct {
    const char* what;
    double even, odd;  // the responses of the even and the odd rows
  } responses[] = {{"0.5s", 0.5, 0.5}, {"0.3s", 0.3, 0.3}, {"0.7s", 0.7, 0.7}, {"0.3 beside 0.1 + 0.2", 0.3, 0.1 + 0.2}};
  for (const Tglmmodel& m : models)
    for (const auto& r : responses) {
      SCOPED_TRACE(testing::Message() << r.what << " family " << static_cast<int>(m.family) << " link "
                                      << static_cast<int>(m.link));
      std::vector<double> y;
      for (int k = 1; k <= 13; ++k) y.push_back(k % 2 == 0 ? r.even : r.odd);
      const Tglmfit f = glmfit(glmdata(x, y), m);
      ASSERT_TRUE(f.refusal.isEmpty());
      EXPECT_EQ(f.a, 0.0);
      EXPECT_EQ(f.deviance, 0.0);
      EXPECT_EQ(f.chi2, 0.0);
      EXPECT_EQ(f.nulldeviance, 0.0);
      if (m.family == Tglmfamily::normal || m.family == Tglmfamily::gamma) {
        EXPECT_EQ(f.phi, 0.0);
        EXPECT_EQ(f.sea, 0.0);
        const QString text = glmtext(f, m, '.');
        EXPECT_TRUE(text.contains("<b>Log likelihood:</b><ind x=\"100\">N/A<br>")) << text.toStdString();
        EXPECT_TRUE(text.contains("<b><i>G</i>:</b><ind x=\"100\">N/A<ind x=\"200\"><b><i>p</i>(slope=0):</b>"
                                  "<ind x=\"300\">N/A<br>"))
            << text.toStdString();
      } else {
        EXPECT_EQ(f.G, 0.0);
        EXPECT_EQ(f.p, 1.0);
      }
    }
}

// p(slope=0): R pchisq(27.80218056, 1, lower.tail = FALSE) = 1.343746e-07.
TEST(GeneralizedLinearModel, StatisticsTextAndTitle) {
  const Tglmmodel model{Tglmfamily::poisson, Tglmlink::log};
  const Tglmfit f = glmfit(glmdata(glmx, glmcounts), model);
  EXPECT_EQ(glmtext(f, model, QLatin1Char('.')),
            "<b>Generalized linear model</b><br>Poisson distribution, log link<br><br>"
            "<b>Dispersion <i>phi</i>:</b><ind x=\"100\">1 (assumed)<br><br>"
            "<b>Slope <i>a</i>:</b><ind x=\"100\">0.20086<ind x=\"200\"><b>Std. err. <i>a</i>:</b><ind x=\"300\">0.039967<br>"
            "<b>Intercept <i>b</i>:</b><ind x=\"100\">0.9534<ind x=\"200\"><b>Std. err. <i>b</i>:</b><ind x=\"300\">0.3006<br><br>"
            "<b>Deviance:</b><ind x=\"100\">1.5539<br>"
            "<b>Log likelihood:</b><ind x=\"100\">-0.77693<br>"
            "<b><i>G</i>:</b><ind x=\"100\">27.802<ind x=\"200\"><b><i>p</i>(slope=0):</b><ind x=\"300\">1.3437E-07<br>");
  Tglmfit line;
  line.a = 1.5;
  line.b = -2;
  EXPECT_EQ(glmtitle(line, Tglmlink::identity, '.'), "y = 1.5x-2");
  line.b = 2;
  EXPECT_EQ(glmtitle(line, Tglmlink::reciprocal, '.'), "y = 1/(1.5x+2)");
  line.b = 0;
  EXPECT_EQ(glmtitle(line, Tglmlink::log, '.'), "y = exp(1.5x)");
  EXPECT_EQ(glmtitle(line, Tglmlink::logit, '.'), "y = exp(1.5x) / (1+exp(1.5x))");
}

}  // namespace
}  // namespace vemra
