/*
 * Fits a mixture of groups to one column by expectation-maximisation from several random starts
 * and keeps the likeliest result. mixturefit() reduces the values to distinct ones with counts,
 * scales them, prepares the starts and lets mixturerun() refine each one independently. The best
 * run is converted back to the values' unit and rated with AICc. mixturedensity() and
 * mixturemaxgroup() then use that fit to assign single values to groups. Arrays of the TarrayD
 * type are used from index 1.
 */
#include "mixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <numerics/dataunit.h>
#include <numerics/descriptive.h>
#include <numerics/mathfunctions.h>
#include <numerics/parallel.h>
#include <numerics/roundingties.h>
#include <numerics/runtimerandom.h>
#include <numerics/series.h>
#include <numerics/sorting.h>

namespace vemra {

namespace {

constexpr int mixturestarts = 10;

// For the other families sigma is neither tested nor updated and keeps its start value; it is not
// counted as a parameter either.
bool hasdeviation(Tmixturefamily family) { return family == mixnormal || family == mixlognormal; }

// The power-of-two unit the runs work in: the normal and exponential
// families' values beyond 2^-64 .. 2^64 are brought near 1, where their
// squared deviations neither underflow nor overflow; the log-normal
// family's logarithms and the Poisson family's counts keep their unit.
double mixtureunit(const TarrayD& values, std::int32_t N, Tmixturefamily family) {
  return family == mixnormal || family == mixexponential ? ordinaryunitscale(values, N) : 1.0;
}

// The first fault of the parameters, or 0.
std::int32_t emfault(const Tdistinctvalues& d, Tmixturefamily family, const Temrun& run, std::int32_t G) {
  // The lowest faulty group decides, and within it proportion comes before mean and mean before
  // deviation. A NaN parameter passes these comparisons; it shows up as a NaN likelihood instead,
  // which mixturefit() passes over.
  std::int32_t fault = 0;
  for (std::int32_t i = 1; i <= G && fault == 0; ++i) {
    if (run.alpha[i] > 1 || run.alpha[i] <= 0)
      fault = 2;
    else if (run.mu[i] > d.x[d.m] || run.mu[i] < d.x[1])
      fault = 3;
    else if (hasdeviation(family) && run.sigma[i] <= 0)
      fault = 4;
  }
  if (fault != 0 || !hasdeviation(family)) return fault;
  for (std::int32_t i = 1; i <= G; ++i)
    for (std::int32_t j = i + 1; j <= G; ++j)
      if (run.mu[i] == run.mu[j]) return run.sigma[i] != run.sigma[j] ? 8 : 9;
  return 0;
}

// The density of a group at x as the EM uses it (constant factors omitted).
double emdensity(Tmixturefamily family, double x, double mu, double sigma) {
  switch (family) {
    case mixexponential: return std::exp(-x / mu) / mu;
    // At x = 0 the product is set to 0, because 0 * log(0) would be NaN when the mean has reached
    // 0. The density there is then exp(0) = 1.
    case mixpoisson: return std::exp((x == 0 ? 0 : x * std::log(mu)) - mu);
    default: {
      const double z = (x - mu) / sigma;
      return std::exp(-z * z / 2) / sigma;
    }
  }
}

}  // namespace

Tdistinctvalues distinctvalues(const TarrayD& values, std::int32_t N, Tmixturefamily family) {
  // A copy is sorted, so the caller's values keep their order.
  TarrayD sorted(N + 1);
  for (std::int32_t i = 1; i <= N; ++i) sorted[i] = values[i];
  heapsort(N, sorted);
  joinroundingties(sorted, N);
  Tdistinctvalues d;
  d.x = TarrayD(N + 1);
  d.n = TarrayD(N + 1);
  for (std::int32_t i = 1; i <= N; ++i) {
    // Exact comparison is enough, as the values are sorted and near ties already joined. Sorted 1,
    // 1, 2 gives x = 1, 2 with n = 2, 1.
    if (d.m == 0 || sorted[i] != d.x[d.m]) d.x[++d.m] = sorted[i];
    d.n[d.m] += 1;
  }
  // Taken after counting; the logarithm keeps the ascending order. The values must be positive,
  // which mixturefit() checks first.
  if (family == mixlognormal)
    for (std::int32_t j = 1; j <= d.m; ++j) d.x[j] = std::log(d.x[j]);
  return d;
}

void mixturerun(const Tdistinctvalues& d, std::int32_t N, Tmixturefamily family, double tol, Temrun& run) {
  // The number of groups is read from the array length, so alpha must be sized G + 1.
  const std::int32_t G = static_cast<std::int32_t>(run.alpha.length()) - 1;
  const std::int32_t m = d.m;
  // f holds one row of G densities per distinct value, so an iteration costs m * G steps, however
  // often values repeat.
  std::vector<double> f(static_cast<std::size_t>(m) * G), ratio(m), W(G), wx(G), wxx(G);
  run.ifault = 0;
  run.counter = 0;
  // Stays NaN if the start values already have a fault, which keeps such a run from being chosen.
  run.logl = std::nan("");
  double L0 = 0;
  bool again = true;
  while (again && run.ifault == 0 && run.counter < mixturemaxiterations) {
    ++run.counter;
    // Tests the parameters the previous step produced, before they are used. After a fault logl is
    // still that of the iteration before.
    run.ifault = emfault(d, family, run, G);
    if (run.ifault != 0) break;
    // Expectation: f[j][i] and g[j]; then ratio[j] = n[j]/g[j], so that the
    // weight of x[j] in group i is f[j][i] ratio[j].
    double L = 0;
    for (std::int32_t j = 1; j <= m; ++j) {
      double* fj = &f[static_cast<std::size_t>(j - 1) * G];
      double gj = 0;
      for (std::int32_t i = 1; i <= G; ++i) {
        fj[i - 1] = emdensity(family, d.x[j], run.mu[i], run.sigma[i]);
        gj += run.alpha[i] * fj[i - 1];
      }
      ratio[j - 1] = d.n[j] / gj;
      L += d.n[j] * std::log(gj);
    }
    run.logl = L;
    // Maximisation: the weighted sums of every group in one pass, the
    // deviations taken about the means before this step.
    std::fill(W.begin(), W.end(), 0.0);
    std::fill(wx.begin(), wx.end(), 0.0);
    std::fill(wxx.begin(), wxx.end(), 0.0);
    for (std::int32_t j = 1; j <= m; ++j) {
      const double* fj = &f[static_cast<std::size_t>(j - 1) * G];
      const double xj = d.x[j];
      for (std::int32_t i = 0; i < G; ++i) {
        const double w = fj[i] * ratio[j - 1];
        const double e = xj - run.mu[i + 1];
        W[i] += w;
        wx[i] += w * xj;
        wxx[i] += w * e * e;
      }
    }
    double alphasum = 0;
    for (std::int32_t i = 1; i <= G; ++i) {
      run.mu[i] = wx[i - 1] / W[i - 1];
      if (hasdeviation(family)) run.sigma[i] = std::sqrt(wxx[i - 1] / W[i - 1]);
      if (i < G) {
        // The weights W leave out alpha, which cancels in the quotients for mean and deviation but
        // is needed here. With alpha = 0.5, W = 12 and N = 10 the new proportion is 0.6.
        run.alpha[i] = run.alpha[i] * W[i - 1] / N;
        alphasum += run.alpha[i];
      } else {
        // The last group takes the remainder, so the proportions sum to 1; should it drop to 0 or
        // below, the next fault test reports 2.
        run.alpha[i] = 1 - alphasum;
      }
    }
    // The first iteration compares with 0. A NaN likelihood makes the comparison false and so ends
    // the run. L belongs to the parameters before this step's update.
    again = std::fabs(L0 - L) > tol;
    L0 = L;
  }
}

Tmixturefit mixturefit(const TarrayD& values, std::int32_t N, Tmixturefamily family, std::int32_t G, bool parallel) {
  Tmixturefit fit;
  if (family == mixlognormal)
    for (std::int32_t i = 1; i <= N; ++i)
      if (values[i] <= 0) {
        fit.refusal = QStringLiteral("Zero or negative values not allowed");
        return fit;
      }
  const double unit = mixtureunit(values, N, family);
  Tdistinctvalues d = distinctvalues(values, N, family);
  for (std::int32_t j = 1; j <= d.m; ++j) d.x[j] *= unit;
  const double xmin = d.x[1], xmax = d.x[d.m];
  TarrayD distinct(d.m + 1);
  for (std::int32_t j = 1; j <= d.m; ++j) distinct[j] = d.x[j];
  // The counts are ignored here: a value occurring a hundred times weighs as much as one occurring
  // once.
  const double spread = vecstdev(distinct);

  std::vector<double> u(static_cast<std::size_t>(mixturestarts) * G);
  // Drawn before the parallel loop, so which start gets which numbers does not depend on how the
  // threads are scheduled.
  runtimerandoms(u.data(), static_cast<std::int64_t>(u.size()));
  std::vector<Temrun> runs(mixturestarts);
  for (int s = 0; s < mixturestarts; ++s) {
    Temrun& run = runs[s];
    run.alpha = TarrayD(G + 1);
    run.mu = TarrayD(G + 1);
    run.sigma = TarrayD(G + 1);
    for (std::int32_t i = 1; i <= G; ++i) {
      run.alpha[i] = 1.0 / G;
      // With xmin = 2, xmax = 10 and u = 0.25 the mean starts at 4.
      run.mu[i] = xmin + u[static_cast<std::size_t>(s) * G + (i - 1)] * (xmax - xmin);
      run.sigma[i] = spread / G;
    }
  }
  // Each start writes only to its own element of runs, while d is shared and only read.
  parallelfor(0, mixturestarts - 1, [&](std::int64_t s) { mixturerun(d, N, family, 1e-5, runs[s]); }, parallel);

  double best = -HUGE_VAL;
  const Temrun* chosen = nullptr;
  for (const Temrun& run : runs)
    if (run.ifault != 4 && std::isfinite(run.logl) && run.logl > best) {
      best = run.logl;
      chosen = &run;
    }
  if (!chosen) {
    fit.refusal = QStringLiteral("Mixture analysis failed - distribution is too far from model");
    return fit;
  }
  // Back in the values' unit: the densities, which carry 1/unit, scale the
  // likelihood by unit^N.
  fit.logl = best + N * std::log(unit);
  fit.pk = chosen->alpha;
  fit.mk = chosen->mu;
  fit.sk = chosen->sigma;
  // logl is listed there with power 0, so the shift just added is not applied a second time.
  todataunit(fit, unit);
  // One less than the parameters per group times G, since the proportions sum to 1: two normal
  // groups give 2 * 3 - 1 = 5. N = 6 would then make the AICc divisor 0, hence the NaN.
  const double k = G * (hasdeviation(family) ? 3 : 2) - 1;
  fit.aicc = N - k - 1 <= 0 ? std::nan("") : 2 * k - 2 * fit.logl + 2 * k * (k + 1) / (N - k - 1);
  return fit;
}

double mixturedensity(const Tmixturefit& fit, std::int32_t i, Tmixturefamily family, double v) {
  const double p = fit.pk[i], m = fit.mk[i], s = fit.sk[i];
  // The normal density from the standardised deviation, which holds for
  // values near 1E-298 whose squares underflow.
  auto normal = [p, s](double e) {
    // Written as a negation so that a NaN deviation also gives 0.
    if (!(s > 0)) return 0.0;
    const double z = e / s;
    return p * std::exp(-z * z / 2) / (s * std::sqrt(2 * M_PI));
  };
  switch (family) {
    case mixexponential: return p * (1 / m) * std::exp(-v / m);
    case mixpoisson: return p * std::exp((v == 0 ? 0 : v * std::log(m)) - m - lngamma(v + 1));
    // This is the density of ln v, without the factor 1/v. That factor is the same for every
    // group, so the comparison in mixturemaxgroup() does not depend on it.
    case mixlognormal: return normal(std::log(v) - m);
    default: return normal(v - m);
  }
}

std::int32_t mixturemaxgroup(const Tmixturefit& fit, std::int32_t G, Tmixturefamily family, double v) {
  // Group 1 stands unless another is strictly larger, so it is also the answer when every density
  // underflows to 0.
  std::int32_t group = 1;
  double largest = mixturedensity(fit, 1, family, v);
  for (std::int32_t i = 2; i <= G; ++i) {
    const double di = mixturedensity(fit, i, family, v);
    if (di > largest) {
      largest = di;
      group = i;
    }
  }
  return group;
}

}  // namespace vemra
