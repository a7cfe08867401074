#pragma once
// The Rayleigh spectrum of point events: for trial periods from the mean gap
// to a third of the span, the length of the mean resultant vector of the
// events' phases, with a 95 % level from simulated renewal processes.

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>

namespace vemra {

inline constexpr std::int32_t pointspectrumperiods = 500;
inline constexpr std::int32_t pointspectrumruns = 1000;

struct Tpointspectrum {
  TarrayD periodvec;  // [1..500] trial periods
  TarrayD Rvec;       // observed mean resultant length
  TarrayD sigvec;     // 95 % level of R from the simulations (the 950th of 1000)
  TarrayD phasevec;   // phase of the mean vector as a time
};

// The weighted mean resultant length R and direction of the phases
// FMod((t[j] - origin) 2 pi / P, 2 pi), j = 1..N; with wrap, the phases
// from 0 to rho = (T - m P) 2 pi / P (m = Trunc(T / P)), both included, weigh
// m / (m + 1), and so do the events at the end of the span (t[j] - origin =
// T), whose phase is rho itself. Returns R; angle receives ArcTan2(S, C).
// Both are NaN unless P > 0.
double rayleighR(const double* t, std::int32_t N, double origin, double P, double T, bool wrap, double& angle);

// The spectrum of the ascending event times t[1..N] (N >= 2): periods
// P_i = G + i (T/3 - G) / 500 (G the mean gap, T the span), R and phase
// P / (2 pi) ArcTan2(S, C) + t[1] at each; then 1000 simulated series of N
// events over 0..T, each from one block of consecutive uniforms: shape 1
// places the events uniformly (u T, unsorted); shapes 2 and 3 put them at the
// running sums of gamma deviates of that order (-ln of the product of k
// consecutive uniforms, the last deviate unused), rescaled so that the last
// lies exactly at T. The runs' R values are computed on all cores; sigvec is the 950th
// of each period's 1000 values, sorted by heapsort. progress(percent) runs
// every 50 runs on the calling thread.
Tpointspectrum pointspectrum(const TarrayD& t, std::int32_t N, std::int32_t shape, bool wrap,
                             const std::function<void(int)>& progress = {});

}  // namespace vemra
