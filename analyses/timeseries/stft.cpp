/*
 * Computes a power spectrum around each sample of a series and turns the spectra into an image.
 * stft cuts a segment per sample with stftsegment, then either weights it by stftdatawindow and
 * transforms it with fft, or passes it to multitaper with tapers prepared once. Each sample fills
 * its own row of the result, which lets the samples run in parallel. stftimage then rescales these
 * rows to logarithms relative to the largest power.
 */
#include "stft.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <numerics/fft.h>
#include <numerics/multitaper.h>
#include <numerics/parallel.h>
#include <numerics/truncate.h>

#include "wavelet.h"

namespace vemra {

// W must be at least 2, since both W - 1 and W / 2 are divisors. For W = 5, e runs from -1 over 0
// at j = 3 to 1. Kinds outside 1 to 4 get equal weights.
TarrayD stftdatawindow(std::int32_t kind, std::int32_t W) {
  TarrayD w(W + 1);
  const std::int32_t c = W / 2;
  for (std::int32_t j = 1; j <= W; ++j) {
    const double x = (j - 1) * 2 * std::numbers::pi / (W - 1);
    const double e = static_cast<double>(j - c - 1) / c;
    switch (kind) {
      case 1:
        w[j] = 1 - e * e;
        break;
      case 2:
        w[j] = 0.5 - 0.5 * std::cos(x);
        break;
      case 3:
        w[j] = 0.54 - 0.46 * std::cos(x);
        break;
      case 4:
        w[j] = 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
        break;
      default:
        w[j] = 1;
    }
  }
  return w;
}

namespace {

// The tapers of the multitaper kinds, made once per transform.
struct Tstfttapers {
  // 0 for the kinds without tapers, which leaves the arrays at one unused slot each.
  std::int32_t K = 0;
  TarrayD lambda, tapers, tapsum;
  Tstfttapers(std::int32_t W, std::int32_t k)
      : K(k), lambda(k + 1), tapers(static_cast<std::ptrdiff_t>(W) * k + 1), tapsum(k + 1) {
    dpsstapers(W, K, lambda, 3, tapers, tapsum);
  }
};

// The segment of sample i into s[first..first + W - 1].
void stftsegment(const TarrayD& vec, std::int32_t n, std::int32_t W, std::int64_t i, TarrayD& s, std::int32_t first) {
  // Sample i lands at place W / 2 of the segment, and places outside the series are 0: W = 4 and i
  // = 1 give 0, vec[1], vec[2], vec[3].
  const std::int64_t from = i - W / 2;
  for (std::int32_t j = 1; j <= W; ++j) {
    const std::int64_t at = from + j;
    s[first + j - 1] = at >= 1 && at <= n ? vec[at] : 0;
  }
}

}  // namespace

TarrayDD stft(const TarrayD& vec, std::int32_t n, std::int32_t W, std::int32_t kind,
              const std::function<void(int)>& pause, bool parallel) {
  TarrayDD pow(n + 1, 2 * W + 1);
  const bool tapered = kind >= stftmultitaper3;
  const TarrayD window = stftdatawindow(kind, W);
  const Tstfttapers tapers(W, tapered ? kind - 2 : 0);
  // The W values are padded with zeros to 4W complex entries, and the lower half of that spectrum
  // gives 2W bins.
  const std::int32_t klen = 4 * W, nf = 2 * W + 1;
  const auto sample = [&](std::int64_t i) {
    if (tapered) {
      TarrayD s(W), taperpower(nf + 1), dof(nf + 1), fvalues(nf + 1);
      stftsegment(vec, n, W, i, s, 0);
      multitaper(s, W, 2, tapers.K, 3, 1, 1, taperpower, dof, fvalues, tapers.lambda, tapers.tapers, tapers.tapsum,
                 klen);
      // multitaper's output counts from 1 and fills 2W - 1 bins; the last bin is set to 0 so that
      // both branches fill 2W columns.
      for (std::int32_t b = 0; b <= 2 * W - 2; ++b) pow[i][b] = taperpower[b + 1];
      pow[i][2 * W - 1] = 0;
      return;
    }
    TarrayD s(W + 1), work(2 * static_cast<std::ptrdiff_t>(klen));
    stftsegment(vec, n, W, i, s, 1);
    // Only the real parts are set; the imaginary parts and the padding stay 0.
    for (std::int32_t j = 1; j <= W; ++j) work[2 * (j - 1)] = s[j] * window[j];
    fft(work, klen, true);
    for (std::int32_t b = 0; b < 2 * W; ++b) pow[i][b] = work[2 * b] * work[2 * b] + work[2 * b + 1] * work[2 * b + 1];
  };
  // Blocks of 200 let pause run between the parallel loops, on the calling thread. For n = 450 it
  // gets 44 and 88, and the short last block reports nothing.
  for (std::int32_t first = 1; first <= n; first += 200) {
    const std::int32_t last = std::min(n, first + 199);
    parallelfor(first, last, sample, parallel);
    if (pause && last % 200 == 0) pause(static_cast<int>(truncate(last * 100.0 / n)));
  }
  return pow;
}

TarrayDD stftimage(const TarrayDD& pow, std::int32_t n, std::int32_t W, double& low, double& high) {
  double pmax = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t b = 0; b < 2 * W; ++b) pmax = std::max(pmax, pow[i][b]);
  TarrayDD M(2 * W + 1, n + 1);
  for (std::int32_t r = 1; r <= 2 * W; ++r)
    for (std::int32_t i = 1; i <= n; ++i) {
      // Row 1 takes the highest bin and row 2W bin 0. A quarter of the largest power becomes -2;
      // zero power, or a spectrum that is zero throughout, ends at the floor of -8.
      const double ratio = pmax > 0 ? pow[i][2 * W - r] / pmax : 0;
      M[r][i] = std::max(std::log2(ratio > 0 ? ratio : 1e-10), -8.0);
    }
  clampbelowmax(M, std::numeric_limits<double>::infinity(), low, high);
  return M;
}

}  // namespace vemra
