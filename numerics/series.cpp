/*
 * Fills gaps, removes a fitted line and brings data near 1 by powers of two. The scaling helpers
 * form one path: largestpresent finds the magnitude, unitscalefor turns it into a factor, and
 * scaledpresent, scalepresent or Tunitmatrix multiply by it while passing over missing cells.
 * ordinaryunitscale puts a band in front of that path, so that data of ordinary size gets the
 * factor 1. detrendlinear takes the same factor for its deviations of x.
 */
#include "series.h"

#include <algorithm>
#include <cmath>

namespace vemra {

void imputecolmeans(TarrayDD& a) {
  const std::ptrdiff_t rows = a.length() - 1;
  const std::ptrdiff_t cols = a.cols() - 1;
  for (std::ptrdiff_t j = 1; j <= cols; ++j) {
    double sum = 0.0;
    std::int64_t count = 0;
    for (std::ptrdiff_t i = 1; i <= rows; ++i)
      if (!ismissing(a[i][j])) {
        sum += a[i][j];
        ++count;
      }
    // Without a known cell the mean would be 0 / 0; without a missing one there is nothing to
    // fill.
    if (count == 0 || count == rows) continue;
    const double mean = sum / static_cast<double>(count);
    for (std::ptrdiff_t i = 1; i <= rows; ++i)
      if (ismissing(a[i][j])) a[i][j] = mean;
  }
}

void interpolategaps(TarrayD& y) {
  const std::ptrdiff_t n = y.length() - 1;
  if (n < 1) return;
  if (ismissing(y[1])) {
    std::ptrdiff_t f = 1;
    while (f <= n && ismissing(y[f])) ++f;
    // Leaving here when nothing is known guarantees that the backward search for the last known
    // value below finds one.
    if (f > n) return;
    for (std::ptrdiff_t i = 1; i < f; ++i) y[i] = y[f];
  }
  if (ismissing(y[n])) {
    std::ptrdiff_t l = n;
    while (ismissing(y[l])) --l;
    for (std::ptrdiff_t i = l + 1; i <= n; ++i) y[i] = y[l];
  }
  // Both ends are known from here on, so the search for k stops at n at the latest, and y[i - 1]
  // is known or already filled.
  std::ptrdiff_t i = 2;
  while (i < n) {
    if (!ismissing(y[i])) {
      ++i;
      continue;
    }
    std::ptrdiff_t k = i;
    while (ismissing(y[k])) ++k;
    const double left = y[i - 1];
    const double rise = y[k] - left;
    const auto span = static_cast<double>(k - i + 1);
    // For 2, missing, missing, 8: i = 2, k = 4, rise = 6 and span = 3, which gives 4 and 6.
    for (std::ptrdiff_t t = i; t < k; ++t) y[t] = left + static_cast<double>(t - i + 1) * rise / span;
    i = k;
  }
}

void detrendlinear(const TarrayD& x, TarrayD& y, std::int32_t n) {
  double sx = 0.0, sy = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) {
    sx += x[i];
    sy += y[i];
  }
  const double mx = sx / n;
  TarrayD dx(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) dx[i] = x[i] - mx;
  const double scale = unitscale(dx, n);
  double sxx = 0.0, sxy = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const double d = dx[i] * scale;
    sxx += d * d;
    // y need not be centred: the deviations of x add up to 0 apart from rounding, so the mean of y
    // drops out of the sum.
    sxy += d * y[i];
  }
  const double slope = sxx != 0.0 ? sxy / sxx : 0.0;  // per scaled unit; equal x: only the mean is removed
  const double b = slope * scale;
  // b must be normal, as a subnormal one has lost digits, and sx * b finite, or the intercept
  // would be useless.
  if (slope == 0.0 || (std::isnormal(b) && std::isfinite(sx * b))) {
    const double a = (sy - sx * b) / n;
    for (std::int32_t i = 1; i <= n; ++i) y[i] -= a + b * x[i];
    return;
  }
  // A slope beyond the range of numbers (values near 1E140 over times near
  // 1E-300, or the reverse): the same line, taken about the means.
  for (std::int32_t i = 1; i <= n; ++i) y[i] -= sy / n + slope * (dx[i] * scale);
}

namespace {

// Whether a cell takes part in choosing a unit: present and finite.
bool measured(double v) { return !ismissing(v) && std::isfinite(v); }

}  // namespace

double largestpresent(const TarrayD& v, std::int32_t n) {
  double largest = 0;
  for (std::int32_t j = 1; j <= n; ++j)
    if (measured(v[j])) largest = std::max(largest, std::fabs(v[j]));
  return largest;
}

double unitscale(const TarrayD& v, std::int32_t n) { return unitscalefor(largestpresent(v, n)); }

double ordinaryunitscale(const TarrayD& v, std::int32_t n) { return ordinaryunitscale(largestpresent(v, n)); }

double ordinaryunitscale(double largest) {
  // A largest value of 1000 keeps the factor 1, while 2^70 lies outside the band and gets 2^-71,
  // which brings it to 0.5.
  const bool ordinary = largest == 0.0 || (largest >= 0x1p-64 && largest <= 0x1p64);
  return ordinary ? 1.0 : unitscalefor(largest);
}

double largestpresent(const TarrayDD& a, std::int32_t rows, std::int32_t cols) {
  double largest = 0;
  for (std::int32_t i = 1; i <= rows; ++i)
    for (std::int32_t j = 1; j <= cols; ++j)
      if (measured(a[i][j])) largest = std::max(largest, std::fabs(a[i][j]));
  return largest;
}

Tvaluerange presentrange(const TarrayD& v, std::int32_t n) {
  Tvaluerange r;
  for (std::int32_t j = 1; j <= n; ++j)
    if (measured(v[j])) r.add(v[j]);
  return r;
}

Tvaluerange presentrange(const TarrayDD& a, std::int32_t rows, std::int32_t cols) {
  Tvaluerange r;
  for (std::int32_t i = 1; i <= rows; ++i)
    for (std::int32_t j = 1; j <= cols; ++j)
      if (measured(a[i][j])) r.add(a[i][j]);
  return r;
}

TarrayD scaledpresent(const TarrayD& v, std::int32_t n, double scale) {
  TarrayD scaled(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) scaled[i] = ismissing(v[i]) ? v[i] : v[i] * scale;
  return scaled;
}

void scalepresent(TarrayDD& a, std::int32_t rows, std::int32_t cols, double scale) {
  for (std::int32_t i = 1; i <= rows; ++i)
    for (std::int32_t j = 1; j <= cols; ++j)
      if (!ismissing(a[i][j])) a[i][j] *= scale;
}

double unitscalefor(double largest) {
  // frexp leaves the exponent unspecified for an infinity or NaN.
  if (!std::isfinite(largest)) return 1.0;
  int exponent = 0;
  // For 12, frexp gives 0.75 * 2^4, so the factor is 2^-4 and 12 becomes 0.75; for 0 the exponent
  // is 0 and the factor 1.
  std::frexp(largest, &exponent);
  // A subnormal largest (deviations of values near 1E-300 that differ in
  // their last digits) would need a scale beyond the range of numbers.
  return std::ldexp(1.0, std::min(-exponent, 1023));
}

Tunitmatrix::Tunitmatrix(const TarrayDD& a, std::int32_t rows, std::int32_t cols) : data_(a) {
  scale_ = ordinaryunitscale(largestpresent(a, rows, cols));
  // scaled_ stays empty here, and data() goes on reading the caller's matrix.
  if (scale_ == 1.0) return;
  scaled_ = a;
  for (std::int32_t i = 1; i <= rows; ++i)
    for (std::int32_t j = 1; j <= cols; ++j)
      if (!ismissing(a[i][j])) scaled_[i][j] *= scale_;
}

// scale_ is an exact power of two, so ilogb returns its exponent without rounding: -71 for 2^-71.
std::int32_t Tunitmatrix::exponent() const { return std::ilogb(scale_); }

}  // namespace vemra
