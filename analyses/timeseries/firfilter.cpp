#include "firfilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <numerics/fft.h>

namespace vemra {

namespace {

constexpr double firpi = std::numbers::pi;

// The state of one exchange: the dense grid with its desired gains, weights
// and errors, the extremal set, and the barycentric interpolation data.
struct Tremezstate {
  std::int32_t r = 0;
  std::vector<double> grid, d, w, e;
  std::vector<std::int32_t> ext;
  std::vector<double> x, y, ad;
};

// The number of grid points of a band: 16 per extremal frequency, at least 1.
std::int32_t firbandpoints(double lower, double upper, double delf) {
  return std::max(1, static_cast<std::int32_t>(std::trunc((upper - lower) / delf + 0.5)));
}

void fircreategrid(Tremezstate& s, const Tfirbands& bands) {
  const double delf = 0.5 / (16.0 * s.r);
  for (std::size_t b = 0; b < bands.desired.size(); ++b) {
    const double lower = bands.edges[2 * b], upper = bands.edges[2 * b + 1];
    const std::int32_t k = firbandpoints(lower, upper, delf);
    for (std::int32_t i = 0; i < k; ++i) {
      s.grid.push_back(lower + i * delf);
      s.d.push_back(bands.desired[b]);
      s.w.push_back(bands.weights[b]);
    }
    s.grid.back() = upper;
  }
  s.e.assign(s.grid.size(), 0.0);
}

void fircalcparms(Tremezstate& s) {
  const std::int32_t r = s.r;
  for (std::int32_t i = 0; i <= r; ++i) s.x[i] = std::cos(2 * firpi * s.grid[s.ext[i]]);
  // The product in ld interleaved passes keeps it from overflowing or
  // underflowing for long filters.
  const std::int32_t ld = (r - 1) / 15 + 1;
  for (std::int32_t i = 0; i <= r; ++i) {
    double d = 1.0;
    for (std::int32_t j = 0; j < ld; ++j)
      for (std::int32_t k = j; k <= r; k += ld)
        if (k != i) d *= 2.0 * (s.x[i] - s.x[k]);
    if (std::fabs(d) < 1e-5) d = 1e-5;
    s.ad[i] = 1.0 / d;
  }
  double numer = 0.0, denom = 0.0, sign = 1.0;
  for (std::int32_t i = 0; i <= r; ++i) {
    numer += s.ad[i] * s.d[s.ext[i]];
    denom += sign * s.ad[i] / s.w[s.ext[i]];
    sign = -sign;
  }
  const double delta = numer / denom;
  sign = 1.0;
  for (std::int32_t i = 0; i <= r; ++i) {
    s.y[i] = s.d[s.ext[i]] - sign * delta / s.w[s.ext[i]];
    sign = -sign;
  }
}

// The response at frequency f by barycentric interpolation through the
// extremal frequencies.
double fircomputea(const Tremezstate& s, double f) {
  const double xc = std::cos(2 * firpi * f);
  double numer = 0.0, denom = 0.0;
  for (std::int32_t i = 0; i <= s.r; ++i) {
    double c = xc - s.x[i];
    if (std::fabs(c) < 1e-7) return s.y[i];
    c = s.ad[i] / c;
    numer += c * s.y[i];
    denom += c;
  }
  return numer / denom;
}

void fircalcerror(Tremezstate& s) {
  for (std::size_t i = 0; i < s.grid.size(); ++i) s.e[i] = s.w[i] * (s.d[i] - fircomputea(s, s.grid[i]));
}

// The new extremal set: the local extrema of the error (at most 2r + 1),
// thinned to r + 1 keeping the alternation.
void firsearch(Tremezstate& s) {
  const std::vector<double>& e = s.e;
  const std::int32_t r = s.r, n = static_cast<std::int32_t>(e.size());
  std::vector<std::int32_t> found;
  const auto take = [&](std::int32_t i) {
    if (static_cast<std::int32_t>(found.size()) < 2 * r + 1) found.push_back(i);
  };
  if ((e[0] > 0 && e[0] > e[1]) || (e[0] < 0 && e[0] < e[1])) take(0);
  for (std::int32_t i = 1; i < n - 1; ++i)
    if ((e[i] >= e[i - 1] && e[i] > e[i + 1] && e[i] > 0) || (e[i] <= e[i - 1] && e[i] < e[i + 1] && e[i] < 0))
      take(i);
  const std::int32_t j = n - 1;
  if ((e[j] > 0 && e[j] > e[j - 1]) || (e[j] < 0 && e[j] < e[j - 1])) take(j);

  while (static_cast<std::int32_t>(found.size()) > r + 1) {
    const std::int32_t k = static_cast<std::int32_t>(found.size());
    bool up = e[found[0]] > 0, alternates = true;
    std::int32_t l = 0;
    for (std::int32_t m = 1; m < k; ++m) {
      if (std::fabs(e[found[m]]) < std::fabs(e[found[l]])) l = m;
      if (up && e[found[m]] < 0)
        up = false;
      else if (!up && e[found[m]] > 0)
        up = true;
      else {
        alternates = false;
        break;
      }
    }
    if (alternates && k - (r + 1) == 1) l = std::fabs(e[found[k - 1]]) < std::fabs(e[found[0]]) ? k - 1 : 0;
    found.erase(found.begin() + l);
  }
  for (std::int32_t i = 0; i <= r; ++i) s.ext[i] = i < static_cast<std::int32_t>(found.size()) ? found[i] : 0;
}

bool firconverged(const Tremezstate& s) {
  double lo = std::fabs(s.e[s.ext[0]]), hi = lo;
  for (std::int32_t i = 1; i <= s.r; ++i) {
    const double a = std::fabs(s.e[s.ext[i]]);
    lo = std::min(lo, a);
    hi = std::max(hi, a);
  }
  return (hi - lo) / hi < 1e-4;
}

// The taps of a symmetric filter from its response samples A[0 .. N div 2]
// at the frequencies k / N.
std::vector<double> firfreqsample(const std::vector<double>& a, std::int32_t n) {
  const double m = (n - 1) / 2.0;
  const std::int32_t last = n % 2 == 1 ? static_cast<std::int32_t>(m) : n / 2 - 1;
  std::vector<double> h(n);
  for (std::int32_t t = 0; t < n; ++t) {
    double v = a[0];
    for (std::int32_t k = 1; k <= last; ++k) v += 2.0 * a[k] * std::cos(2 * firpi * (t - m) * k / n);
    h[t] = v / n;
  }
  return h;
}

}  // namespace

Tfirbands firbands(Tfirtype type, double& startfreq, double& endfreq, double transition) {
  const double top = 0.5 - transition - 0.002;
  switch (type) {
    case Tfirtype::lowpass:
      startfreq = 0;
      if (endfreq <= 0) endfreq = 0.01;
      if (endfreq >= top) endfreq = top;
      return {{0, endfreq, endfreq + transition, 0.5}, {1, 0}, {1, 5}};
    case Tfirtype::highpass:
      endfreq = 0.5;
      if (startfreq <= 0) startfreq = 0.01;
      if (startfreq >= top) startfreq = top;
      return {{0, startfreq, startfreq + transition, 0.5}, {0, 1}, {5, 1}};
    case Tfirtype::bandpass:
    case Tfirtype::bandstop: {
      const double minimum = type == Tfirtype::bandpass ? 0.01 : 0.002;
      if (startfreq - transition < 0.002) startfreq = transition + 0.002;
      if (endfreq + transition > 0.498) endfreq = top;
      if (startfreq >= endfreq) endfreq = startfreq + minimum;
      if (endfreq > top) {
        endfreq = top;
        startfreq = endfreq - minimum;
      }
      const std::vector<double> edges{0, startfreq - transition, startfreq, endfreq, endfreq + transition, 0.5};
      if (type == Tfirtype::bandpass) return {edges, {0, 1, 0}, {5, 1, 5}};
      return {edges, {1, 0, 1}, {1, 5, 1}};
    }
  }
  return {};
}

Tfirdesign firremez(std::int32_t ntaps, const Tfirbands& bands) {
  Tremezstate s;
  s.r = ntaps / 2 + ntaps % 2;
  const std::int32_t r = s.r;
  fircreategrid(s, bands);
  const std::int32_t gridsize = static_cast<std::int32_t>(s.grid.size());
  s.ext.resize(r + 1);
  s.x.resize(r + 1);
  s.y.resize(r + 1);
  s.ad.resize(r + 1);
  for (std::int32_t i = 0; i <= r; ++i) s.ext[i] = i * (gridsize - 1) / r;
  const bool even = ntaps % 2 == 0;
  if (even)
    for (std::int32_t i = 0; i < gridsize; ++i) {
      const double c = std::cos(firpi * s.grid[i]);
      s.d[i] /= c;
      s.w[i] *= c;
    }
  Tfirdesign design;
  design.failed = true;
  for (int iteration = 0; iteration < 80; ++iteration) {
    fircalcparms(s);
    fircalcerror(s);
    firsearch(s);
    if (firconverged(s)) {
      design.failed = false;
      break;
    }
  }
  fircalcparms(s);
  std::vector<double> a(ntaps / 2 + 1);
  for (std::int32_t i = 0; i <= ntaps / 2; ++i) {
    const double c = even ? std::cos(firpi * i / ntaps) : 1.0;
    a[i] = fircomputea(s, static_cast<double>(i) / ntaps) * c;
  }
  design.h = firfreqsample(a, ntaps);
  return design;
}

TarrayD firgain(const std::vector<double>& h) {
  std::int32_t p = 2;
  while (p < static_cast<std::int32_t>(h.size())) p *= 2;
  const std::int32_t L = 32 * p;
  TarrayD data(2 * L);
  for (std::size_t i = 0; i < h.size(); ++i) data[2 * i] = h[i];
  fft(data, L, true);
  TarrayD gain(L / 2 + 1);
  for (std::int32_t k = 0; k < L / 2; ++k) gain[k + 1] = 2.0 * L * std::hypot(data[2 * k], data[2 * k + 1]);
  return gain;
}

TarrayD firapply(const TarrayD& x, std::int32_t n, const std::vector<double>& h) {
  const std::int32_t taps = static_cast<std::int32_t>(h.size());
  TarrayD out(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    double sum = 0.0;
    for (std::int32_t j = 0; j < taps; ++j) {
      const std::int32_t at = i - j + taps / 2;
      if (at >= 1 && at <= n) sum += x[at] * h[j];
    }
    out[i] = sum;
  }
  return out;
}

}  // namespace vemra
