#include "firfilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <numerics/fft.h>
#include <numerics/parallel.h>

namespace vemra {

namespace {

constexpr double firpi = std::numbers::pi;

// The state of one exchange: the dense grid with the cosines of its
// frequencies, its desired gains, weights and errors, the extremal set
// (ascending grid indices), the barycentric interpolation data and the
// levelled error delta.
struct Tremezstate {
  std::int32_t r = 0;
  std::vector<double> grid, xgrid, d, w, e;
  std::vector<std::int32_t> ext;
  std::vector<double> x, y, ad;
  double delta = 0;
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
  for (double f : s.grid) s.xgrid.push_back(std::cos(2 * firpi * f));
}

// Computations for firlanes points side by side: each lane does the work of
// one point in the order the point alone would, so the numbers are the same;
// the lanes keep several multiplications and divisions in flight at a time.
constexpr std::int32_t firlanes = 4;
using Tfirlanes = double __attribute__((vector_size(firlanes * sizeof(double))));
using Tfirlanemask = std::int64_t __attribute__((vector_size(firlanes * sizeof(std::int64_t))));

// The products prod_(k != i) 2 (x_i - x_k) for the extremal points i = first
// .. first + firlanes - 1 (those past r repeat r) into product[0 ..
// firlanes - 1], taken in ld interleaved passes over k, which keeps them
// from overflowing or underflowing for long filters.
__attribute__((target_clones("avx2", "default"))) void firweightlanes(const Tremezstate& s, std::int32_t first,
                                                                       std::int32_t ld, double* product) {
  Tfirlanes at, d = Tfirlanes{} + 1.0;
  Tfirlanemask point;
  for (std::int32_t lane = 0; lane < firlanes; ++lane) {
    point[lane] = std::min(first + lane, s.r);
    at[lane] = s.x[point[lane]];
  }
  for (std::int32_t j = 0; j < ld; ++j)
    for (std::int32_t k = j; k <= s.r; k += ld) {
      const Tfirlanes factor = 2.0 * (at - s.x[k]);
      d *= point == k ? Tfirlanes{} + 1.0 : factor;
    }
  for (std::int32_t lane = 0; lane < firlanes; ++lane) product[lane] = d[lane];
}

// The barycentric weights of the extremal abscissas x_i = cos(2 pi f_i) and
// the response values y_i that alternate about the desired gains by the
// levelled error delta.
void fircalcparms(Tremezstate& s) {
  const std::int32_t r = s.r;
  for (std::int32_t i = 0; i <= r; ++i) s.x[i] = s.xgrid[s.ext[i]];
  // The abscissas are distinct (the grid increases strictly), so no product
  // is zero; a small one is a true weight of points crowded into narrow
  // bands and is kept as it is.
  const std::int32_t ld = (r - 1) / 15 + 1;
  for (std::int32_t first = 0; first <= r; first += firlanes) {
    double product[firlanes];
    firweightlanes(s, first, ld, product);
    for (std::int32_t i = first; i <= std::min(r, first + firlanes - 1); ++i) s.ad[i] = 1.0 / product[i - first];
  }
  double numer = 0.0, denom = 0.0, sign = 1.0;
  for (std::int32_t i = 0; i <= r; ++i) {
    numer += s.ad[i] * s.d[s.ext[i]];
    denom += sign * s.ad[i] / s.w[s.ext[i]];
    sign = -sign;
  }
  s.delta = numer / denom;
  sign = 1.0;
  for (std::int32_t i = 0; i <= r; ++i) {
    s.y[i] = s.d[s.ext[i]] - sign * s.delta / s.w[s.ext[i]];
    sign = -sign;
  }
}

// The response at the abscissa xc = cos(2 pi f) by barycentric
// interpolation through the extremal frequencies.
double fircomputea(const Tremezstate& s, double xc) {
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

// The responses at xc[0 .. firlanes - 1] into a[0 .. firlanes - 1], as
// fircomputea gives them; a lane within 1e-7 of an extremal abscissa takes
// fircomputea's value itself.
__attribute__((target_clones("avx2", "default"))) void fircomputealanes(const Tremezstate& s, const double* xc,
                                                                         double* a) {
  Tfirlanes at, numer{}, denom{};
  Tfirlanemask near{};
  for (std::int32_t lane = 0; lane < firlanes; ++lane) at[lane] = xc[lane];
  for (std::int32_t i = 0; i <= s.r; ++i) {
    const Tfirlanes c = at - s.x[i];
    near |= (c < 1e-7) & (c > -1e-7);
    const Tfirlanes q = s.ad[i] / c;
    numer += q * s.y[i];
    denom += q;
  }
  const Tfirlanes response = numer / denom;
  for (std::int32_t lane = 0; lane < firlanes; ++lane)
    a[lane] = near[lane] ? fircomputea(s, xc[lane]) : response[lane];
}

// The weighted error on the grid. Every point is independent of the others,
// so the blocks of a large grid run on all cores with the same result as on
// one; a pass over a smaller one (the window's longest filter takes a tenth
// of a millisecond) is over before helper threads would start.
void fircalcerror(Tremezstate& s) {
  const std::int64_t n = static_cast<std::int64_t>(s.grid.size()), block = 64;
  const bool large = n * (s.r + 1) >= (std::int64_t{1} << 21);
  parallelfor(0, (n - 1) / block, [&s, n](std::int64_t b) {
    for (std::int64_t i = b * block; i < std::min(n, (b + 1) * block); i += firlanes) {
      // The last lanes past the grid's end repeat its last point.
      double xc[firlanes], a[firlanes];
      for (std::int64_t lane = 0; lane < firlanes; ++lane) xc[lane] = s.xgrid[std::min(i + lane, n - 1)];
      fircomputealanes(s, xc, a);
      for (std::int64_t lane = 0; lane < firlanes && i + lane < n; ++lane)
        s.e[i + lane] = s.w[i + lane] * (s.d[i + lane] - a[lane]);
    }
  }, large);
}

// The index in [from, to) with the largest sign x E; keep (or else from)
// unless another is strictly larger, the first of equals.
std::int32_t firargmax(const std::vector<double>& e, std::int32_t from, std::int32_t to, double sign,
                       std::int32_t keep) {
  std::int32_t best = keep >= from && keep < to ? keep : from;
  for (std::int32_t i = from; i < to; ++i)
    if (sign * e[i] > sign * e[best]) best = i;
  return best;
}

// An extremum beyond an end of the set whose sign is the opposite of that
// end's continues the alternation there. The larger of the two enters the
// set when it exceeds the error at the other end, which then leaves it.
void firshiftends(std::vector<std::int32_t>& ext, const std::vector<double>& e, double firstsign, double lastsign) {
  const std::int32_t n = static_cast<std::int32_t>(e.size());
  const std::size_t last = ext.size() - 1;
  std::int32_t below = -1, above = -1;
  double belowerror = 0, aboveerror = 0;
  if (ext[0] > 0) {
    below = firargmax(e, 0, ext[0], -firstsign, 0);
    belowerror = -firstsign * e[below];
  }
  if (ext[last] < n - 1) {
    above = firargmax(e, ext[last] + 1, n, -lastsign, n);
    aboveerror = -lastsign * e[above];
  }
  const bool enterbelow = below >= 0 && belowerror > std::fabs(e[ext[last]]);
  const bool enterabove = above >= 0 && aboveerror > std::fabs(e[ext[0]]);
  if (enterbelow && (!enterabove || belowerror >= aboveerror)) {
    ext.pop_back();
    ext.insert(ext.begin(), below);
  } else if (enterabove) {
    ext.erase(ext.begin());
    ext.push_back(above);
  }
}

// The multiple exchange (Parks and McClellan 1972): the error at extremal
// frequency j is s_j delta with s_j = +1, -1, +1, ..., and each frequency in
// turn moves to the largest s_j E between its new lower and its old upper
// neighbour, which keeps the order and the alternation, with every error at
// least |delta|; then the ends (firshiftends). Returns whether the set
// changed.
bool firexchange(Tremezstate& s) {
  const std::int32_t r = s.r, n = static_cast<std::int32_t>(s.e.size());
  const auto sign = [&](std::int32_t j) { return (j % 2 == 0) == (s.delta >= 0) ? 1.0 : -1.0; };
  std::vector<std::int32_t> next(r + 1);
  for (std::int32_t j = 0; j <= r; ++j)
    next[j] = firargmax(s.e, j == 0 ? 0 : next[j - 1] + 1, j < r ? s.ext[j + 1] : n, sign(j), s.ext[j]);
  firshiftends(next, s.e, sign(0), sign(r));
  if (next == s.ext) return false;
  s.ext = std::move(next);
  return true;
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
// at the frequencies k / N. Tap N - 1 - t has the negated phases of tap t,
// so it is the same number and is copied.
std::vector<double> firfreqsample(const std::vector<double>& a, std::int32_t n) {
  const double m = (n - 1) / 2.0;
  const std::int32_t last = n % 2 == 1 ? static_cast<std::int32_t>(m) : n / 2 - 1;
  std::vector<double> h(n);
  for (std::int32_t t = 0; t < (n + 1) / 2; ++t) {
    double v = a[0];
    for (std::int32_t k = 1; k <= last; ++k) v += 2.0 * a[k] * std::cos(2 * firpi * (t - m) * k / n);
    h[t] = h[n - 1 - t] = v / n;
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
  bool converged = false;
  for (int iteration = 0; iteration < 80 && !converged; ++iteration) {
    fircalcparms(s);
    fircalcerror(s);
    converged = !firexchange(s) || firconverged(s);
  }
  if (!converged) design.warnings << QStringLiteral("The filter does not seem optimal - another order suggested");
  fircalcparms(s);
  std::vector<double> a(ntaps / 2 + 1);
  for (std::int32_t i = 0; i <= ntaps / 2; ++i) {
    const double c = even ? std::cos(firpi * i / ntaps) : 1.0;
    a[i] = fircomputea(s, std::cos(2 * firpi * (static_cast<double>(i) / ntaps))) * c;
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
