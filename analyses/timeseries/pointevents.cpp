#include "pointevents.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <numerics/descriptive.h>
#include <numerics/mathfunctions.h>
#include <numerics/parallel.h>
#include <numerics/random.h>
#include <numerics/roundingzero.h>

namespace vemra {

namespace {

// Runs drawn before each parallel evaluation.
constexpr std::int32_t eventsblock = 100;

struct Teventstats {
  double M, Z, U;
};

// M, Z and U of the ascending times t[0..N-1] with the given w and T.
// Waiting times equal within rounding of the times they were taken from
// (events every 0.7) are all w in exact arithmetic: none falls short of it.
Teventstats eventstats(const double* t, std::int32_t N, double w, double T) {
  const std::int32_t n = N - 1;
  double shortfall = 0, sum = 0;
  Troundingspread waits;
  for (std::int32_t i = 0; i < n; ++i) {
    const double d = t[i + 1] - t[i];
    waits.add(d, std::fmax(std::fabs(t[i]), std::fabs(t[i + 1])));
    if (d < w) shortfall += 1.0 - d / w;
  }
  if (waits.none()) shortfall = 0;
  for (std::int32_t i = 0; i < N; ++i) sum += t[i] - t[0] + w / 2.0;
  Teventstats s;
  s.M = shortfall / n;
  const double E = 1.0 / std::exp(1.0) - 0.189 / n;
  s.Z = (s.M - E) / (0.2427 / std::sqrt(static_cast<double>(n)));
  s.U = (sum / N - T / 2.0) / (T * std::sqrt(1.0 / (12.0 * N)));
  return s;
}

}  // namespace

Tpointevents pointevents(const TarrayD& t, std::int32_t N, const std::function<void(int)>& progress) {
  Tpointevents r;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  double gaps = 0;
  for (std::int32_t i = 1; i < N; ++i) gaps += t[i + 1] - t[i];
  r.w = N >= 2 ? gaps / (N - 1) : nan;
  if (N < 2 || equalwithinrounding(t, N)) {
    r.U = r.pnotrend = r.mcnotrend = r.M = r.E = r.Z = r.ppoisson = r.mcpoisson = nan;
    return r;
  }
  const std::int32_t n = N - 1;
  const double T = t[N] - t[1] + r.w;
  const Teventstats data = eventstats(t.data() + 1, N, r.w, T);
  r.M = data.M;
  r.Z = data.Z;
  r.U = data.U;
  r.E = 1.0 / std::exp(1.0) - 0.189 / n;
  r.ppoisson = erfcomp(std::fabs(r.Z) / std::sqrt(2.0));
  r.pnotrend = erfcomp(std::fabs(r.U) / std::sqrt(2.0));

  std::int64_t countpoisson = 0, counttrend = 0;
  std::vector<char> poissonhit(eventsblock), trendhit(eventsblock);
  std::vector<TarrayD> runs(eventsblock, TarrayD(N + 1));
  for (std::int32_t run0 = 0; run0 < pointeventsruns; run0 += eventsblock) {
    const std::int32_t block = std::min(eventsblock, pointeventsruns - run0);
    for (std::int32_t b = 0; b < block; ++b) randomuniforms(N, runs[b]);
    parallelfor(0, block - 1, [&](std::int64_t b) {
      TarrayD& x = runs[b];
      for (std::int32_t i = 1; i <= N; ++i) x[i] *= T;
      // Values alone, no ties that could show: any sort gives the same order.
      std::sort(x.begin() + 1, x.begin() + N + 1);
      const Teventstats s = eventstats(x.data() + 1, N, r.w, T);
      poissonhit[b] = std::fabs(data.Z) <= std::fabs(s.Z);
      trendhit[b] = std::fabs(data.U) <= std::fabs(s.U);
    });
    for (std::int32_t b = 0; b < block; ++b) {
      countpoisson += poissonhit[b];
      counttrend += trendhit[b];
    }
    if (progress) progress((run0 + block) * 100 / pointeventsruns);
  }
  r.mcpoisson = (countpoisson + 1) / 10000.0;
  r.mcnotrend = (counttrend + 1) / 10000.0;
  return r;
}

}  // namespace vemra
