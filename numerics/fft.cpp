/*
 * Runs power-of-two transforms in place by permuting pairs into bit-reversed order and then
 * merging blocks of doubling length. The 0-based and 1-based layouts have separate permutations
 * but share the butterflies, which take the index of the first element. The real transform runs a
 * complex one of half the length, with the step that separates or recombines the spectrum after it
 * going forward and before it going back. Data too short for the requested length is returned
 * unchanged.
 */
#include "fft.h"

#include <cmath>
#include <utility>

namespace vemra {

namespace {

// The butterflies of both forms on the nn Doubles from index `first` (0 or
// 1), with the angle sign * 2 pi / mmax.
void butterflies(double* data, std::int64_t first, std::int64_t nn, double twopi, double sign) {
  std::int64_t mmax = 2;
  while (mmax < nn) {
    const std::int64_t istep = 2 * mmax;
    const double theta = sign * twopi / static_cast<double>(mmax);
    const double wt = std::sin(0.5 * theta);
    // This is cos(theta) - 1 in half-angle form, which keeps its digits when theta is small; the
    // subtraction would lose them.
    const double wpr = -2.0 * wt * wt;
    const double wpi = std::sin(theta);
    double wr = 1.0, wi = 0.0;
    for (std::int64_t m = first; m < mmax + first; m += 2) {
      for (std::int64_t i = m; i < nn + first; i += istep) {
        const std::int64_t j = i + mmax;
        const double tr = wr * data[j] - wi * data[j + 1];
        const double ti = wr * data[j + 1] + wi * data[j];
        data[j] = data[i] - tr;
        data[j + 1] = data[i + 1] - ti;
        data[i] += tr;
        data[i + 1] += ti;
      }
      // The update of wi needs wr from before this step.
      const double wold = wr;
      wr = wr + (wr * wpr - wi * wpi);
      wi = wi + (wi * wpr + wold * wpi);
    }
    mmax = istep;
  }
}

// Bit reversal of the 1-based form (pairs at 1..2n).
void bitreverse1(double* data, std::int64_t n) {
  const std::int64_t nn = 2 * n;
  std::int64_t j = 1;
  for (std::int64_t i = 1; i < nn; i += 2) {
    if (j > i) {
      std::swap(data[j], data[i]);
      std::swap(data[j + 1], data[i + 1]);
    }
    // Adds one to a bit-reversed counter, carrying from the top bit down: for n = 4, j runs 1, 5,
    // 3, 7.
    std::int64_t m = n;
    while (m >= 2 && j > m) {
      j -= m;
      m /= 2;
    }
    j += m;
  }
}

}  // namespace

void fftbitreverse(TarrayD& data, std::int32_t count) {
  double* d = data.data();
  std::int64_t j = 0;
  for (std::int64_t i = 0; i < count; i += 2) {
    // Swapping only when i < j exchanges a pair once; a second swap would undo it.
    if (i < j) {
      std::swap(d[i], d[j]);
      std::swap(d[i + 1], d[j + 1]);
    }
    std::int64_t m = count / 2;
    while (m > 1 && m <= j) {
      j -= m;
      m /= 2;
    }
    j += m;
  }
}

void fft(TarrayD& data, std::int32_t n, bool forward) {
  const std::int64_t nn = 2 * static_cast<std::int64_t>(n);
  if (nn > data.length()) return;
  fftbitreverse(data, static_cast<std::int32_t>(nn));
  butterflies(data.data(), 0, nn, 6.283185307179586, forward ? 1.0 : -1.0);
  // Keeps the division below from seeing nn = 0.
  if (n < 1) return;
  // A round trip gains a factor n, cancelled by n * 1/(2n) * 2 = 1.
  const double scale = forward ? 1.0 / static_cast<double>(nn) : 2.0;
  for (std::int64_t i = 0; i < nn; ++i) data[i] *= scale;
}

void fftmt(TarrayD& data, std::int32_t n, std::int32_t isign) {
  // The extra element is the unused index 0.
  if (2 * static_cast<std::int64_t>(n) + 1 > data.length()) return;
  bitreverse1(data.data(), n);
  butterflies(data.data(), 1, 2 * static_cast<std::int64_t>(n), 6.28318530717959, static_cast<double>(isign));
}

void ffthangle(TarrayD& data, std::int32_t n, std::int32_t isign) { fftmt(data, n, isign); }

void realfftmt(TarrayD& data, std::int32_t n, std::int32_t isign) {
  if (n < 2 || n + 1 > data.length()) return;
  double theta = 3.141592653589793 / static_cast<double>(n / 2);
  const double c1 = 0.5;
  double c2;
  if (isign == 1) {
    c2 = -0.5;
    fftmt(data, n / 2, 1);
  } else {
    c2 = 0.5;
    theta = -theta;
  }
  const double wt = std::sin(0.5 * theta);
  const double wpr = -2.0 * wt * wt;
  const double wpi = std::sin(theta);
  double wr = 1.0 + wpr;
  double wi = wpi;
  // Handles frequencies k and n/2 - k together. For n = 8 it combines pairs 3,4 and 7,8; the
  // middle pair 5,6 already holds its final value.
  for (std::int32_t i = 2; i <= n / 4; ++i) {
    const std::int32_t i1 = 2 * i - 1, i2 = i1 + 1, i3 = n + 3 - i2, i4 = i3 + 1;
    const double h1r = c1 * (data[i1] + data[i3]);
    const double h1i = c1 * (data[i2] - data[i4]);
    const double h2r = -c2 * (data[i2] + data[i4]);
    const double h2i = c2 * (data[i1] - data[i3]);
    data[i1] = h1r + wr * h2r - wi * h2i;
    data[i2] = h1i + wr * h2i + wi * h2r;
    data[i3] = h1r - wr * h2r + wi * h2i;
    data[i4] = -h1i + wr * h2i + wi * h2r;
    const double wold = wr;
    wr = wr + (wr * wpr - wi * wpi);
    wi = wi + (wi * wpr + wold * wpi);
  }
  // The two end frequencies are purely real, so they share the first pair.
  const double h = data[1];
  if (isign == 1) {
    data[1] = h + data[2];
    data[2] = h - data[2];
  } else {
    data[1] = c1 * (h + data[2]);
    data[2] = c1 * (h - data[2]);
    fftmt(data, n / 2, -1);
  }
}

}  // namespace vemra
