#pragma once
// The multitaper spectrum of the "Multitaper spectral analysis" window
// (Thomson 1982, Proc. IEEE 70: 1055-1096; Mann and Lees 1996, Climatic
// Change 33: 409-445): the tapered transforms of the series zero-padded to
// L points, the high-resolution or adaptive spectrum, the harmonic F test, a
// robust AR(1) background fitted to a running median of the spectrum with
// its chi-square levels, and the spectrum reshaped around significant lines.

#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

#include <numerics/arrays.h>

namespace vemra {

// The spectrum at nf frequencies f_j = (j - 1) df, j = 1..nf; every vector
// is 1-based with nf + 1 elements.
struct Tmtspectrum {
  std::int32_t L = 0;   // transform length: a power of two, at least n and 1024
  std::int32_t nf = 0;  // L / 2
  double df = 0;        // 1 / (L dt)
  std::int32_t nbnd = 0, len = 0;  // full bandwidth 2W and one Rayleigh resolution, in bins
  TarrayD specraw, specresh, harmonic, specback, specmed, ftest;
  std::array<double, 5> conf{};  // conf[1..4]: chi-square factors for 50, 90, 95 and 99 %
  double white = 0, rho = 0;     // the background's white level and AR(1) coefficient
  // "sqrt problem in hires" when a sum of the high-resolution estimate was
  // not positive (left as it is); else empty.
  QStringList warnings;
};

// The options of one computation.
struct Tmtoptions {
  std::int32_t nwin = 5;       // tapers K: 3 (NW = 2) or 5 (NW = 3)
  bool adaptive = true;        // adaptive weights, else the high-resolution estimate
  double dt = 1;               // sampling interval
  std::int32_t iper = 3;       // reshaping threshold 1..6: 50, 90, 95, 99, 99.5, 99.9 %
};

// The time-bandwidth product NW of K tapers: 2 for 3, 3 for 5.
double mtbandwidth(std::int32_t nwin);

// The transform length: 2^e with e the number of integer halvings of n - 1
// down to 0 (at least 1), and at least 1024.
std::int32_t mtlength(std::int32_t n);

// The running median of s[1..nf]: median[j] := the element at position
// (c + 1) div 2 of the c values s[max(1, j - h) .. min(nf, j + h)] sorted
// ascending (the lower middle one for even c). The values are ranked once
// and the window counted by rank, so the work is O(nf log nf).
void mtrunningmedian(const TarrayD& s, std::int32_t nf, std::int32_t h, TarrayD& median);

// The whole computation for the series x (n >= 2 values): tapers
// (dpsstapers), eigencoefficients (mtpaddedfft, one transform per taper on
// all cores), spectrum (mthires squared or mtadaptive with avar = sum of
// y_i^2 over the first min(n, L/2) centred values), F test (mtftest),
// background (rho on the grid 0, 0.001, ... up to 0.999 by repeated addition
// with the least squared difference of the logarithms of the running median
// and of the AR(1) spectrum, each floored at 1e-12 in the unit of a power
// of two in which the centred series lies near 1, the first among equals,
// pi as 3.1415926 in that fit) and reshaping. A series without spread (its
// values equal within rounding) gives zero spectra.
Tmtspectrum mtspectrum(const std::vector<double>& x, const Tmtoptions& options);

}  // namespace vemra
