#pragma once
// The linear-phase FIR filter of the "FIR filter" window: the band set-up of
// each filter type, the Parks-McClellan design by the Remez exchange over a
// dense grid followed by frequency sampling (McClellan, Parks and Rabiner
// 1973, IEEE Trans. Audio Electroacoust. 21: 506-526), the gain curve and
// the centred convolution. Frequencies are in cycles per sample.

#include <QStringList>

#include <cstdint>
#include <vector>

#include <numerics/arrays.h>

namespace vemra {

enum class Tfirtype { lowpass, highpass, bandpass, bandstop };

// The bands of a design: edges[2b], edges[2b + 1] the lower and upper edge
// of band b, with its desired gain and weight.
struct Tfirbands {
  std::vector<double> edges, desired, weights;
};

// Corrects the "From" and "To" edges for the filter type (both are written
// back) and returns the bands. After the last correction of a band filter,
// a "To" above 0.5 - transition - 0.002 is set there and "From" below it by
// 0.01 (bandpass) or 0.002 (bandstop), so that every band is increasing.
Tfirbands firbands(Tfirtype type, double& startfreq, double& endfreq, double transition);

struct Tfirdesign {
  std::vector<double> h;  // the taps h[0 .. N - 1]
  // "The filter does not seem optimal - another order suggested" when the
  // design stopped after 80 exchanges without converging (the taps are used
  // all the same)
  QStringList warnings;
};

// The Parks-McClellan design of a symmetric impulse response of ntaps taps:
// a grid of 16 points per extremal frequency (at least one per band), the
// even-length adjustment D / cos(pi f), W cos(pi f), at most 80 multiple
// exchanges (Parks and McClellan 1972) with the barycentric form, converged
// when an exchange leaves the extremal set as it is or the extremal errors
// agree to 1e-4, and frequency sampling of the result.
Tfirdesign firremez(std::int32_t ntaps, const Tfirbands& bands);

// The gain |sum h[n] e^(2 pi i n k / L)| at the frequencies k / L, k = 0 ..
// L/2 - 1 (element k + 1 of the result, 1-based), L = 32 p with p the
// smallest power of two, at least 2, not below the number of taps.
TarrayD firgain(const std::vector<double>& h);

// The centred convolution out[i] := sum_j x[i - j + N div 2] h[j], i = 1..n
// (1-based), values outside 1..n counting as zero.
TarrayD firapply(const TarrayD& x, std::int32_t n, const std::vector<double>& h);

}  // namespace vemra
