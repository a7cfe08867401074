#include "spatautocorr.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <numerics/descriptive.h>
#include <numerics/series.h>

namespace vemra {

Tspatautocorrdata spatautocorrdata(const TarrayD& x, const TarrayD& y, const TarrayD& z) {
  Tspatautocorrdata d;
  const std::ptrdiff_t rows = std::min({x.length(), y.length(), z.length()}) - 1;
  std::int32_t n = 0;
  for (std::ptrdiff_t i = 1; i <= rows; ++i)
    if (!ismissing(x[i]) && !ismissing(y[i]) && !ismissing(z[i])) ++n;
  d.n = n;
  d.x.setlength(n + 1);
  d.y.setlength(n + 1);
  d.z.setlength(n + 1);
  std::int32_t k = 0;
  for (std::ptrdiff_t i = 1; i <= rows; ++i) {
    if (ismissing(x[i]) || ismissing(y[i]) || ismissing(z[i])) continue;
    ++k;
    d.x[k] = x[i];
    d.y[k] = y[i];
    d.z[k] = z[i];
  }
  if (n < 1) return d;
  // Values equal within rounding (0.3 beside 0.1 + 0.2) have no deviations:
  // those from their rounded mean would be scaled to a correlogram below.
  const bool flat = equalwithinrounding(d.z, n);
  const double mean = vecmean(d.z);
  for (std::int32_t i = 1; i <= n; ++i) d.z[i] = flat ? 0.0 : d.z[i] - mean;
  const double unit = unitscale(d.z, n);
  double s2 = 0, s4 = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    d.z[i] *= unit;
    const double q = d.z[i] * d.z[i];
    s2 += q;
    s4 += q * q;
  }
  d.denom = s2 / n;
  d.b2 = n * s4 / (s2 * s2);
  for (std::int32_t m = 2; m <= n; ++m)
    for (std::int32_t o = 1; o < m; ++o) d.maxx = std::max(d.maxx, std::hypot(d.x[m] - d.x[o], d.y[m] - d.y[o]));
  return d;
}

double spatautocorrvariance(double n, double l, double S2, double b2) {
  const double S0 = 2 * l, S1 = 4 * l;
  const double first = std::exp(std::log(n) + std::log((n * n - 3 * n + 3) * S1 - n * S2 + 3 * S0 * S0) -
                                std::log(n - 1) - std::log(n - 2) - std::log(n - 3) - 2 * std::log(S0));
  const double second =
      b2 * ((n * n - n) * S1 - 2 * n * S2 + 6 * S0 * S0) / ((n - 1) * (n - 2) * (n - 3) * S0 * S0);
  return first - second - 1 / ((n - 1) * (n - 1));
}

namespace {

// Partner counts are kept for this many (point, class) cells at a time; more
// classes than fit are counted in further passes over the pairs.
constexpr std::size_t partnercells = std::size_t(1) << 24;

// Calls visit(m, o, r, j) for every pair o < m (in that order) whose distance r
// falls into class j of width w, (j - 1.5) w <= r < (j - 0.5) w.
template <class Visit>
void forclasspairs(const Tspatautocorrdata& d, std::int32_t nb, double w, Visit visit) {
  for (std::int32_t m = 2; m <= d.n; ++m) {
    for (std::int32_t o = 1; o < m; ++o) {
      const double r = std::hypot(d.x[m] - d.x[o], d.y[m] - d.y[o]);
      if (!(r < (nb - 0.5) * w)) continue;
      // The class from the quotient, then settled on the exact bounds.
      auto j = static_cast<std::int32_t>(std::min<double>(nb, std::floor(r / w + 1.5)));
      if (j < 1) j = 1;
      while (j > 1 && r < (j - 1.5) * w) --j;
      while (j < nb && r >= (j - 0.5) * w) ++j;
      visit(m, o, r, j);
    }
  }
}

// The sums of the classes over their pairs.
struct Tclasssums {
  std::vector<double> count, distance, products, S2;
  explicit Tclasssums(std::int32_t nb)
      : count(std::size_t(nb) + 1), distance(std::size_t(nb) + 1), products(std::size_t(nb) + 1),
        S2(std::size_t(nb) + 1) {}
};

// One pass over the pairs. With pairsums, each class's pair count, summed
// distance and summed z products, each pair's added in pair order. For the
// classes first..last, S2 = the sum over the points of (row sum + column sum)^2
// of the class's weights, that is of (2 partners)^2.
void classpass(const Tspatautocorrdata& d, std::int32_t nb, double w, std::int32_t first, std::int32_t last,
               bool pairsums, Tclasssums& sums) {
  const auto points = std::size_t(d.n);
  std::vector<std::uint32_t> partners(points * std::size_t(last - first + 1), 0);
  const auto cell = [&](std::int32_t point, std::int32_t j) {
    return std::size_t(j - first) * points + std::size_t(point - 1);
  };
  forclasspairs(d, nb, w, [&](std::int32_t m, std::int32_t o, double r, std::int32_t j) {
    if (pairsums) {
      sums.count[std::size_t(j)] += 1;
      sums.distance[std::size_t(j)] += r;
      sums.products[std::size_t(j)] += d.z[m] * d.z[o];
    }
    if (j < first || j > last) return;
    ++partners[cell(m, j)];
    ++partners[cell(o, j)];
  });
  for (std::int32_t j = first; j <= last; ++j)
    for (std::int32_t i = 1; i <= d.n; ++i) {
      const double rowandcolumn = 2.0 * partners[cell(i, j)];
      sums.S2[std::size_t(j)] += rowandcolumn * rowandcolumn;
    }
}

}  // namespace

Tspatautocorrbins spatautocorrbins(const Tspatautocorrdata& d, std::int32_t numbins) {
  Tspatautocorrbins b;
  b.numbins = std::max(numbins, 1);
  const std::int32_t nb = b.numbins;
  for (TarrayD* a : {&b.binN, &b.bind, &b.binI, &b.bincrit}) a->setlength(nb + 1);
  const double w = d.maxx / nb;
  Tclasssums sums(nb);
  const auto span = std::int32_t(std::clamp<std::size_t>(partnercells / std::size_t(std::max(d.n, 1)), 1, nb));
  for (std::int32_t first = 1; first <= nb; first += span)
    classpass(d, nb, w, first, std::min(nb, first + span - 1), first == 1, sums);
  const double n = d.n;
  const double sqrtn = std::sqrt(n);
  for (std::int32_t j = 1; j <= nb; ++j) {
    const double l = sums.count[std::size_t(j)];
    b.binN[j] = l;
    if (l == 0) {
      b.binI[j] = b.bincrit[j] = missingvalue;
      continue;
    }
    b.bind[j] = sums.distance[std::size_t(j)] / l;
    if (!(d.denom > 0)) {
      b.binI[j] = b.bincrit[j] = std::numeric_limits<double>::quiet_NaN();
      continue;
    }
    b.binI[j] = (sums.products[std::size_t(j)] / l) / d.denom;
    const double S0 = 2 * l;
    const double a = 4 * (n - sqrtn) < S0 && S0 <= 4 * (2 * n - 3 * sqrtn + 1) ? std::sqrt(0.5) : 1.0;
    const double V = spatautocorrvariance(n, l, sums.S2[std::size_t(j)], d.b2);
    const double crit = 1.6452 * std::sqrt(V) - a / (n - 1);
    b.bincrit[j] = crit > 1 ? 1.0 : crit;  // a NaN stays NaN
  }
  return b;
}

}  // namespace vemra
