#include "pointperiods.h"

#include <cmath>
#include <limits>
#include <vector>

#include <numerics/parallel.h>
#include <numerics/random.h>
#include <numerics/sorting.h>
#include <numerics/truncate.h>

namespace vemra {

namespace {

constexpr double spectrumtwopi = 6.283185307179586;
// Runs drawn before each parallel evaluation, and between two progress reports.
constexpr std::int32_t spectrumblock = 50;

// One simulated series x[0..N-1] of a run from its uniforms u[0..].
void simulatedtimes(const double* u, std::int32_t N, std::int32_t shape, double T, double* x) {
  if (shape == 1) {
    for (std::int32_t j = 0; j < N; ++j) x[j] = u[j] * T;
    return;
  }
  double sum = 0;
  for (std::int32_t j = 0; j < N; ++j) {
    x[j] = sum;
    double product = 1.0;
    for (std::int32_t k = 0; k < shape; ++k) product *= u[j * shape + k];
    sum += -std::log(product);
  }
  const double last = x[N - 1];
  for (std::int32_t j = 0; j < N - 1; ++j) x[j] = T * x[j] / last;
  x[N - 1] = T;  // exactly: the last event closes the span, as the observed one does
}

}  // namespace

double rayleighR(const double* t, std::int32_t N, double origin, double P, double T, bool wrap, double& angle) {
  if (!(P > 0)) {  // all events at one time: no period to fold on
    angle = std::numeric_limits<double>::quiet_NaN();
    return angle;
  }
  const double m = static_cast<double>(truncate(T / P));
  const double rho = (T - m * P) * spectrumtwopi / P;
  const double wrapweight = m / (m + 1.0);
  double S = 0, C = 0, W = 0;
  for (std::int32_t j = 0; j < N; ++j) {
    const double a = (t[j] - origin) * spectrumtwopi / P;
    const double phi = a - std::trunc(a / spectrumtwopi) * spectrumtwopi;
    // The span covers the phases 0 to rho, both ends included, m + 1 times:
    // with rho = 0 (T a whole number of periods) the phase 0 of the first
    // event too. An event at the end of the span has the phase rho itself;
    // its rounded phase cannot tell, so its weight is given.
    const bool atend = t[j] - origin == T;
    const double e = wrap && (atend || phi <= rho) ? wrapweight : 1.0;
    S += e * std::sin(phi);
    C += e * std::cos(phi);
    W += e;
  }
  const double s = S / W, c = C / W;
  angle = std::atan2(s, c);
  return std::sqrt(s * s + c * c);
}

Tpointspectrum pointspectrum(const TarrayD& t, std::int32_t N, std::int32_t shape, bool wrap,
                             const std::function<void(int)>& progress) {
  constexpr std::int32_t P = pointspectrumperiods;
  Tpointspectrum r;
  for (TarrayD* a : {&r.periodvec, &r.Rvec, &r.sigvec, &r.phasevec}) a->setlength(P + 1);
  const double T = t[N] - t[1];
  double gaps = 0;
  for (std::int32_t i = 2; i <= N; ++i) gaps += t[i] - t[i - 1];
  const double G = gaps / (N - 1);
  for (std::int32_t i = 1; i <= P; ++i) {
    r.periodvec[i] = G + i * (T / 3.0 - G) / P;
    double angle = 0;
    r.Rvec[i] = rayleighR(t.data() + 1, N, t[1], r.periodvec[i], T, wrap, angle);
    r.phasevec[i] = r.periodvec[i] / spectrumtwopi * angle + t[1];
  }

  // simulated[(i - 1) * runs + run - 1]: R of period i in a run.
  std::vector<double> simulated(static_cast<std::size_t>(P) * pointspectrumruns);
  const std::int64_t perrun = static_cast<std::int64_t>(N) * (shape == 1 ? 1 : shape);
  std::vector<double> times(static_cast<std::size_t>(N) * spectrumblock);
  for (std::int32_t run0 = 0; run0 < pointspectrumruns; run0 += spectrumblock) {
    for (std::int32_t b = 0; b < spectrumblock; ++b) {
      TarrayD draws(perrun + 1);
      randomuniforms(static_cast<std::int32_t>(perrun), draws);
      simulatedtimes(draws.data() + 1, N, shape, T, times.data() + static_cast<std::size_t>(b) * N);
    }
    parallelfor(1, P, [&](std::int64_t i) {
      for (std::int32_t b = 0; b < spectrumblock; ++b) {
        double angle = 0;
        simulated[(i - 1) * pointspectrumruns + run0 + b] =
            rayleighR(times.data() + static_cast<std::size_t>(b) * N, N, 0.0, r.periodvec[i], T, wrap, angle);
      }
    });
    if (progress) progress((run0 + spectrumblock) * 100 / pointspectrumruns);
  }
  TarrayD sorted(pointspectrumruns + 1);
  for (std::int32_t i = 1; i <= P; ++i) {
    std::copy_n(simulated.data() + static_cast<std::size_t>(i - 1) * pointspectrumruns, pointspectrumruns,
                sorted.data() + 1);
    heapsort(pointspectrumruns, sorted);
    r.sigvec[i] = sorted[950];
  }
  return r;
}

}  // namespace vemra
