/*
 * Smooths a series held in x[1..n], giving an output of the same length. smoothseries picks the
 * method; the window smoothers pass a function to windowed, which calls it with the window that
 * windowat collects at each present position. ar1smooth instead carries its last output forward,
 * and nonlocalmeans starts from the moving average and overwrites the interior. The Savitzky-Golay
 * weights come from savgol, which solves its normal equations with ludecompose and then lubksb.
 */
#include "smooth.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <numerics/descriptive.h>
#include <numerics/linsolve.h>

namespace vemra {

namespace {

// The present values of x[i - B .. i + B] within 1..n, with their offsets.
struct Twindow {
  // Parallel to offsets: values[k] was taken at distance offsets[k] from the centre.
  std::vector<double> values;
  std::vector<std::int32_t> offsets;
};

// When x[i] is present the window holds at least that value, at offset 0, so it is not empty.
Twindow windowat(const TarrayD& x, std::int32_t n, std::int32_t i, std::int32_t B) {
  Twindow w;
  for (std::int32_t d = -B; d <= B; ++d) {
    const std::int32_t j = i + d;
    if (j < 1 || j > n || ismissing(x[j])) continue;
    w.values.push_back(x[j]);
    w.offsets.push_back(d);
  }
  return w;
}

// Copies v to positions 1 and up, the layout of the series here, with slot 0 left unused.
double medianof(const std::vector<double>& v) {
  TarrayD a(static_cast<std::int32_t>(v.size()) + 1);
  for (std::size_t k = 0; k < v.size(); ++k) a[static_cast<std::int32_t>(k) + 1] = v[k];
  return vecmedian(a);
}

// The weighted mean of a window, weight(d) for offset d.
template <class Tweight>
double weightedmean(const Twindow& w, Tweight weight) {
  // Dividing by the weights actually used rescales the window where values are missing or cut off
  // at an end.
  double sum = 0.0, weights = 0.0;
  for (std::size_t k = 0; k < w.values.size(); ++k) {
    const double g = weight(w.offsets[k]);
    sum += g * w.values[k];
    weights += g;
  }
  return sum / weights;
}

// Applies f(window, i) at every present position.
template <class Tf>
TarrayD windowed(const TarrayD& x, std::int32_t n, std::int32_t B, Tf f) {
  TarrayD out(n + 1);
  // f runs at present positions only, so medians and means in it have at least one value.
  for (std::int32_t i = 1; i <= n; ++i) out[i] = ismissing(x[i]) ? missingvalue : f(windowat(x, n, i, B), i);
  return out;
}

TarrayD movingaverage(const TarrayD& x, std::int32_t n, std::int32_t B) {
  return windowed(x, n, B,
                  [](const Twindow& w, std::int32_t) { return weightedmean(w, [](std::int32_t) { return 1.0; }); });
}

TarrayD gaussiansmooth(const TarrayD& x, std::int32_t n, std::int32_t B) {
  // For 3 points B = 1, c = 2 and sigma = 0.4, so a direct neighbour weighs exp(-1 / 0.32), about
  // 0.044, against 1 for the centre.
  const double c = B + 1, sigma = c / 5.0;
  return windowed(x, n, B, [&](const Twindow& w, std::int32_t) {
    return weightedmean(w, [&](std::int32_t d) { return std::exp(-(d * d) / (2.0 * sigma * sigma)); });
  });
}

TarrayD ar1smooth(const TarrayD& x, std::int32_t n, double a) {
  TarrayD out(n + 1);
  // Missing until the first present value, which therefore passes unchanged. With a = 0.5 the
  // series 2, missing, 4 gives 2, missing, 3, since prev survives the gap.
  double prev = missingvalue;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (ismissing(x[i])) {
      out[i] = missingvalue;
      continue;
    }
    out[i] = ismissing(prev) ? x[i] : a * prev + (1.0 - a) * x[i];
    prev = out[i];
  }
  return out;
}

TarrayD savgolsmooth(const TarrayD& x, std::int32_t n, std::int32_t p, std::int32_t m) {
  // The window is widened to at least m + 1 points, as many as the polynomial has coefficients: p
  // = 3 with m = 4 gives nl = 2 and np = 5.
  const std::int32_t nl = std::max(p, m + 1) / 2, np = 2 * nl + 1;
  TarrayD c(np + 1);
  savgol(c, np, nl, nl, 0, m);
  return windowed(x, n, nl, [&](const Twindow& w, std::int32_t) {
    // Must match the wrap-around index savgol stores with: for np = 5, offset 0 reads c[1], offset
    // 2 reads c[4] and offset -2 reads c[3].
    return weightedmean(w, [&](std::int32_t d) { return c[(((np - d) % np) + np) % np + 1]; });
  });
}

TarrayD hampelfilter(const TarrayD& x, std::int32_t n, std::int32_t B) {
  return windowed(x, n, B, [&](const Twindow& w, std::int32_t i) {
    const double med = medianof(w.values);
    std::vector<double> deviations;
    for (const double v : w.values) deviations.push_back(std::fabs(v - med));
    const double mad = medianof(deviations);
    // For 1, 2, 20, 3, 4 around the 20 the median is 3 and the median deviation 1, so the limit is
    // about 4.45 and 20 becomes 3. With a median deviation of 0 every value other than the median
    // is replaced.
    return std::fabs(x[i] - med) <= 3.0 * 1.4826 * mad ? x[i] : med;
  });
}

TarrayD nonlocalmeans(const TarrayD& x, std::int32_t n, const Tsmoothoptions& o) {
  const std::int32_t B = o.points / 2, P = (o.points - 1) / 2, W = o.search;
  const double h = 2.0 * (2 * P + 1) * o.lambda * o.lambda;
  // Positions outside P + 2 .. n - P are not overwritten below and keep this average.
  TarrayD out = movingaverage(x, n, B);
  std::vector<double> num(static_cast<std::size_t>(n) + 1, 0.0), den(static_cast<std::size_t>(n) + 1, 0.0);
  std::vector<double> prefix(static_cast<std::size_t>(n) + 1, 0.0);
  auto present = [&](std::int32_t j) { return j >= 1 && j <= n && !ismissing(x[j]); };
  for (std::int32_t s = -W; s <= W; ++s) {
    // prefix[q] = sum of the squared differences e_s(1..q).
    for (std::int32_t q = 1; q <= n; ++q) {
      // A pair with a missing or outside member adds 0 to the distance. The running sum then gives
      // each patch distance by one subtraction, whatever the patch width.
      const double e = present(q) && present(q + s) ? (x[q] - x[q + s]) * (x[q] - x[q + s]) : 0.0;
      prefix[static_cast<std::size_t>(q)] = prefix[static_cast<std::size_t>(q) - 1] + e;
    }
    for (std::int32_t m = P + 2; m <= n - P; ++m) {
      if (!present(m) || !present(m + s)) continue;
      const double D = prefix[static_cast<std::size_t>(m + P)] - prefix[static_cast<std::size_t>(m - P - 1)];
      // A patch that matches exactly weighs 1 at any lambda: exp(-0/h) is 1
      // for h > 0, and so is its limit at h = 0, where other patches weigh 0.
      const double w = D == 0.0 ? 1.0 : std::exp(-D / h);
      num[static_cast<std::size_t>(m)] += w * x[m + s];
      den[static_cast<std::size_t>(m)] += w;
    }
  }
  // Shift 0 compares a patch with itself and weighs 1, so den is at least 1 at a present m when W
  // >= 0.
  for (std::int32_t m = P + 2; m <= n - P; ++m)
    if (present(m)) out[m] = num[static_cast<std::size_t>(m)] / (den[static_cast<std::size_t>(m)] + 1e-40);
  return out;
}

}  // namespace

void lubksb(const TarrayDD& a, std::int32_t n, const TarrayI& indx, TarrayD& b) {
  std::int32_t ii = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    // The row exchanges recorded in indx are applied to b as the substitution proceeds, so a and
    // indx must come from the same decomposition.
    const std::int32_t ip = indx[i];
    double sum = b[ip];
    b[ip] = b[i];
    if (ii != 0) {
      for (std::int32_t j = ii; j <= i - 1; ++j) sum -= a[i][j] * b[j];
    } else if (sum != 0.0) {
      ii = i;
    }
    b[i] = sum;
  }
  for (std::int32_t i = n; i >= 1; --i) {
    double sum = b[i];
    for (std::int32_t j = i + 1; j <= n; ++j) sum -= a[i][j] * b[j];
    b[i] = sum / a[i][i];
  }
}

void savgol(TarrayD& c, std::int32_t np, std::int32_t nl, std::int32_t nr, std::int32_t ld, std::int32_t m) {
  TarrayDD a(m + 2, m + 2);
  for (std::int32_t s = 0; s <= 2 * m; ++s) {
    // The term of offset 0, which both loops leave out: its zeroth power is 1, its higher powers
    // are 0.
    double sum = s == 0 ? 1.0 : 0.0;
    for (std::int32_t k = 1; k <= nr; ++k) sum += std::pow(static_cast<float>(k), static_cast<float>(s));
    for (std::int32_t k = 1; k <= nl; ++k) sum += std::pow(static_cast<float>(-k), static_cast<float>(s));
    // One power sum fills every cell whose indices add up to s + 2: for m = 2 and s = 3 these are
    // a[2][3] and a[3][2].
    const std::int32_t mm = std::min(s, 2 * m - s);
    for (std::int32_t t = -mm; t <= mm; t += 2) a[1 + (s + t) / 2][1 + (s - t) / 2] = sum;
  }
  TarrayI indx(m + 2);
  double d = 0.0;
  ludecompose(a, m + 1, indx, d);
  TarrayD b(m + 2);
  // The unit vector selects the ld-th polynomial coefficient, so b becomes that column of the
  // inverse.
  b[ld + 1] = 1.0;
  lubksb(a, m + 1, indx, b);
  for (std::int32_t k = 1; k <= np; ++k) c[k] = 0.0;
  for (std::int32_t k = -nl; k <= nr; ++k) {
    // The weight of offset k is the polynomial b evaluated at k. For nl = nr = 2, m = 2 and ld = 0
    // the weights are 17/35 at 0, 12/35 at 1 and -3/35 at 2, the same on both sides.
    double sum = b[1], fac = 1.0;
    for (std::int32_t q = 1; q <= m; ++q) sum += b[q + 1] * (fac *= k);
    c[(((np - k) % np) + np) % np + 1] = sum;
  }
}

TarrayD smoothseries(const TarrayD& x, std::int32_t n, const Tsmoothoptions& o) {
  const std::int32_t B = o.points / 2;
  switch (o.smoother) {
    case Tsmoother::movingaverage:
      return movingaverage(x, n, B);
    case Tsmoother::gaussian:
      return gaussiansmooth(x, n, B);
    case Tsmoother::movingmedian:
      return windowed(x, n, B, [](const Twindow& w, std::int32_t) { return medianof(w.values); });
    case Tsmoother::ar1:
      return ar1smooth(x, n, o.alpha);
    case Tsmoother::savgol2:
      return savgolsmooth(x, n, o.points, 2);
    case Tsmoother::savgol4:
      return savgolsmooth(x, n, o.points, 4);
    case Tsmoother::nonlocalmeans:
      return nonlocalmeans(x, n, o);
    case Tsmoother::hampel:
      break;
  }
  // Reached by the Hampel case through its break, so the function returns a series on every path.
  return hampelfilter(x, n, B);
}

}  // namespace vemra
