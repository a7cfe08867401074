#pragma once
// Tests of point events: the Laplace test for a trend in the density of
// events and the M test of exponential waiting times (a Poisson process),
// each with a normal p value and a Monte Carlo p value.

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>

namespace vemra {

inline constexpr std::int32_t pointeventsruns = 9999;

struct Tpointevents {
  double w = 0;          // mean waiting time
  double U = 0;          // Laplace statistic
  double pnotrend = 0;   // two-tailed normal p of U
  double mcnotrend = 0;  // Monte Carlo p of the trend test
  double M = 0;          // mean shortfall of the waiting times below w
  double E = 0;          // expected M under a Poisson process
  double Z = 0;
  double ppoisson = 0;   // two-tailed normal p of Z
  double mcpoisson = 0;  // Monte Carlo p of the Poisson test
};

// The tests of the ascending event times t[1..N], n = N - 1 waiting times of
// mean w, on the extended span T = t[N] - t[1] + w:
// M = sum over waiting times d < w of (1 - d / w) / n, E = 1/e - 0.189 / n,
// Z = (M - E) / (0.2427 / sqrt n); U = (mean of s - T/2) / (T sqrt(1 / 12N))
// with s = t - t[1] + w/2; p = erfc(|.| / sqrt 2). The Monte Carlo p values
// (count + 1) / 10000 count the 9999 runs of N sorted uniforms u T (drawn
// run by run, each run's draws consecutive) whose |Z| or |U|, computed with
// the observed w and T, reaches the data's. Waiting times equal within
// rounding (events every 0.7) give M = 0. Fewer than two events, or times
// all equal within rounding (w = 0): the statistics are NaN and nothing is
// drawn. progress(percent) runs on
// the calling thread after every block of runs.
Tpointevents pointevents(const TarrayD& t, std::int32_t N, const std::function<void(int)>& progress = {});

}  // namespace vemra
