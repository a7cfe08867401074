/*
 * Computes the Walsh transform of a two-valued series and its power by sequency. walsh() gives the
 * sign of one function at one point; walshdirect() sums with it term by term, while walshfast()
 * gets the same values by butterflies and a reordering. walshspectrum() maps the data to signs,
 * pads them with zeros, and pairs the coefficients of the fast form.
 */
#include "walsh.h"

#include <bit>
#include <stdexcept>

#include <numerics/truncate.h>

namespace vemra {

bool walsh(std::uint32_t w, double q) {
  std::int32_t m = 1;
  for (std::uint64_t b = 1; b < w; b *= 2) ++m;
  bool positive = true;
  for (std::int32_t c = 1; c <= m; ++c) {
    const bool differ = ((w >> c) & 1U) != ((w >> (c - 1)) & 1U);
    const double x = q * std::ldexp(1.0, c);
    // The remainder of x by 2 shows the c-th binary digit of q: for q = 0.75 and c = 2, x = 3
    // leaves 1, so the digit is set.
    if (differ && x - 2.0 * std::trunc(x / 2.0) >= 1.0) positive = !positive;
  }
  return positive;
}

std::vector<double> walshdirect(const std::vector<double>& x) {
  const std::size_t L = x.size();
  std::vector<double> y(L);
  for (std::size_t i = 0; i < L; ++i) {
    double sum = 0;
    for (std::size_t j = 0; j < L; ++j)
      sum += walsh(static_cast<std::uint32_t>(i), static_cast<double>(j) / L) ? x[j] : -x[j];
    y[i] = sum;
  }
  return y;
}

std::vector<double> walshfast(const std::vector<double>& x) {
  std::vector<double> h = x;
  const std::size_t L = h.size();
  for (std::size_t len = 1; len < L; len *= 2)
    for (std::size_t i = 0; i < L; i += 2 * len)
      for (std::size_t j = i; j < i + len; ++j) {
        const double a = h[j], b = h[j + len];
        h[j] = a + b;
        h[j + len] = a - b;
      }
  const int bits = std::countr_zero(L);
  std::vector<double> y(L);
  for (std::size_t w = 0; w < L; ++w) {
    // With L = 8, w = 3 gives gray = 3 xor 1 = 2, binary 010, which reversed is again 2, so y[3]
    // is h[2].
    const std::size_t gray = w ^ (w >> 1);
    std::size_t natural = 0;
    for (int c = 0; c < bits; ++c)
      if ((gray >> c) & 1U) natural |= std::size_t{1} << (bits - 1 - c);
    y[w] = h[natural];
  }
  return y;
}

Twalshspectrum walshspectrum(const std::vector<double>& v) {
  Twalshspectrum r;
  const std::size_t n = v.size();
  r.L = static_cast<std::int32_t>(std::bit_ceil(n));
  std::vector<double> x(r.L, 0.0);
  try {
    for (std::size_t i = 0; i < n; ++i) x[i] = static_cast<double>(truncate(2.0 * v[i] - 1.0));
  } catch (const std::domain_error&) {
    r.refusal = QStringLiteral("Values too large for a binary series");
    return r;
  }
  std::vector<double> y = walshfast(x);
  for (double& value : y) value /= r.L;
  const std::int32_t h = r.L / 2;
  r.xaxis.setlength(h + 2);
  r.sequency.setlength(h + 2);
  r.sequency[1] = y[0] * y[0];
  // With L = 8 the pairs are y[1], y[2], then y[3], y[4], then y[5], y[6]; y[0] and y[7] stand
  // alone.
  for (std::int32_t k = 1; k <= h - 1; ++k) {
    r.sequency[k + 1] = y[2 * k - 1] * y[2 * k - 1] + y[2 * k] * y[2 * k];
    r.xaxis[k + 1] = static_cast<double>(k) / r.L;
  }
  r.sequency[h + 1] = y[r.L - 1] * y[r.L - 1];
  r.xaxis[h + 1] = 0.5;
  // Starting below 0 lets a spectrum without power still get a peak, and the search skips entry 1,
  // the squared mean.
  double best = -1.0;
  for (std::int32_t k = 2; k <= h + 1; ++k)
    if (r.sequency[k] > best) {
      best = r.sequency[k];
      r.peak = k;
    }
  return r;
}

}  // namespace vemra
