#include "descriptive.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "roundingzero.h"
#include "series.h"
#include "sorting.h"

namespace vemra {

namespace {

std::int64_t count(const TarrayD& a) { return a.length() - 1; }

struct Tsumcount {
  double sum = 0.0;
  std::int64_t k = 0;
};

Tsumcount presentsum(const TarrayD& a) {
  Tsumcount r;
  for (std::int64_t i = 1; i <= count(a); ++i)
    if (!ismissing(a[i])) {
      r.sum += a[i];
      ++r.k;
    }
  return r;
}

// Sum of ((a[i] - m) / sd)^power over every element 1..n, 0 when it is
// within rounding of the sum of the terms' magnitudes (a symmetric sample
// has a third-moment sum of 0, and its rounding is no skew).
double standardisedpowersum(const TarrayD& a, double m, double sd, int power) {
  double s = 0.0, magnitude = 0.0;
  for (std::int64_t i = 1; i <= count(a); ++i) {
    const double z = (a[i] - m) / sd;
    const double term = power == 3 ? z * z * z : z * z * z * z;
    s += term;
    magnitude += std::fabs(term);
  }
  return withoutresidue(s, magnitude);
}

// Whether the values added so far are all equal: then their mean is that
// value, although their sum divided by their count may round off it (0.1
// three times gives 0.10000000000000002), and their deviations are 0, not
// the rounding that made 0.7 ten times show a spread of 1.2E-16.
struct Tequalvalues {
  bool all = true, any = false;
  double first = 0.0;
  void add(double x) {
    if (!any) first = x;
    all = all && x == first;
    any = true;
  }
  // mean, or the value itself when all are equal
  double centre(double mean) const { return any && all ? first : mean; }
};

// The sum of squares of the deviations from m of the k cells that `cell`
// gives (missing ones skipped), each deviation times the power of two
// `scale` that brings the largest into [0.5, 1): exact, and free of the
// underflow of squares of deviations near 1E-300 and the overflow of those
// near 1E144. The unscaled sum is ss / scale^2 where that is a number.
struct Tscaledsquares {
  double ss = 0.0, scale = 1.0;
  std::int64_t k = 0;
  double variance() const { return ss / static_cast<double>(k - 1) / scale / scale; }
  double stdev() const { return std::sqrt(ss / static_cast<double>(k - 1)) / scale; }
};

template <class Tcell>
Tscaledsquares scaledsquares(std::int64_t n, double m, const Tcell& cell) {
  Tscaledsquares r;
  double largest = 0.0;
  Tequalvalues equal;
  for (std::int64_t i = 1; i <= n; ++i)
    if (const double x = cell(i); !ismissing(x)) {
      largest = std::max(largest, std::fabs(x - m));
      equal.add(x);
      ++r.k;
    }
  if (equal.all) return r;  // no spread, whatever the rounding of their mean
  r.scale = unitscalefor(largest);
  for (std::int64_t i = 1; i <= n; ++i)
    if (const double x = cell(i); !ismissing(x)) {
      const double d = (x - m) * r.scale;
      r.ss += d * d;
    }
  return r;
}

Tscaledsquares vecsquares(const TarrayD& a) {
  return scaledsquares(count(a), vecmean(a), [&a](std::int64_t i) { return a[i]; });
}

}  // namespace

double vecsum(const TarrayD& a) { return presentsum(a).sum; }

double vecmean(const TarrayD& a) {
  const Tsumcount s = presentsum(a);
  return s.k == 0 ? 0.0 : s.sum / static_cast<double>(s.k);
}

double vecvariance(const TarrayD& a) {
  const Tscaledsquares s = vecsquares(a);
  return s.k >= 2 ? s.variance() : 0.0;
}

double vecstdev(const TarrayD& a) {
  const Tscaledsquares s = vecsquares(a);
  return s.k >= 2 ? s.stdev() : 0.0;
}

Tvecspread vecspread(const TarrayD& a) {
  const Tscaledsquares s = vecsquares(a);
  if (s.k < 2) return {};
  return {s.variance(), s.stdev()};
}

bool vecallequal(const TarrayD& a) {
  const double* first = nullptr;
  for (std::int64_t i = 1; i <= count(a); ++i)
    if (!ismissing(a[i])) {
      if (!first)
        first = &a[i];
      else if (a[i] != *first)
        return false;
    }
  return true;
}

namespace {

// Whether the present cells that cell(i) gives for i = 1..n are equal
// within rounding of their magnitude.
template <class Tcell>
bool presentequalwithinrounding(std::int32_t n, const Tcell& cell) {
  Troundingspread spread;
  for (std::int32_t i = 1; i <= n; ++i)
    if (const double x = cell(i); !ismissing(x)) spread.add(x);
  return spread.none();
}

}  // namespace

bool equalwithinrounding(const TarrayD& v, std::int32_t n) {
  return presentequalwithinrounding(n, [&v](std::int32_t i) { return v[i]; });
}

bool columnequalwithinrounding(const TarrayDD& a, std::int32_t rows, std::int32_t j) {
  return presentequalwithinrounding(rows, [&a, j](std::int32_t i) { return a[i][j]; });
}

void labelmeans(const TarrayDD& x, std::int32_t n, std::int32_t d, const std::int32_t* labels, std::int32_t g,
                TarrayDD& means) {
  TarrayDD sum(g + 1, d + 1);
  TarrayI rows(g + 1), first(g + 1);
  TarrayII unequal(g + 1, d + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t k = labels[i];
    if (rows[k]++ == 0) first[k] = i;
    for (std::int32_t j = 1; j <= d; ++j) {
      sum[k][j] += x[i][j];
      if (x[i][j] != x[first[k]][j]) unequal[k][j] = 1;
    }
  }
  for (std::int32_t k = 1; k <= g; ++k)
    if (rows[k] > 0)
      for (std::int32_t j = 1; j <= d; ++j) means[k][j] = unequal[k][j] ? sum[k][j] / rows[k] : x[first[k]][j];
}

TarrayDD labeldeviations(const TarrayDD& x, std::int32_t n, std::int32_t d, const std::int32_t* labels,
                         std::int32_t g, const TarrayDD& means) {
  const auto at = [d](std::int32_t k, std::int32_t j) {
    return static_cast<std::size_t>(k) * static_cast<std::size_t>(d + 1) + static_cast<std::size_t>(j);
  };
  std::vector<Troundingspread> spread(at(g + 1, 0));
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= d; ++j) spread[at(labels[i], j)].add(x[i][j]);
  TarrayDD dev(n + 1, d + 1);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= d; ++j)
      dev[i][j] = spread[at(labels[i], j)].none() ? 0.0 : x[i][j] - means[labels[i]][j];
  return dev;
}

double vecmedian(const TarrayD& a) {
  const std::int64_t n = count(a);
  if (n < 1) return std::numeric_limits<double>::quiet_NaN();
  TarrayD copy(a);
  const auto n32 = static_cast<std::int32_t>(n);
  if (n % 2 == 1) return selectkth(static_cast<std::int32_t>((n + 1) / 2), n32, copy);
  const double lower = selectkth(static_cast<std::int32_t>(n / 2), n32, copy);
  const double upper = selectkth(static_cast<std::int32_t>(n / 2 + 1), n32, copy);
  return (lower + upper) / 2.0;
}

double vecskewness(const TarrayD& a) {
  const double sd = vecstdev(a);
  const auto n = static_cast<double>(count(a));
  if (sd == 0.0 || n <= 2.0) return 0.0;
  return n / ((n - 1.0) * (n - 2.0)) * standardisedpowersum(a, vecmean(a), sd, 3);
}

double veckurtosis(const TarrayD& a) {
  const double sd = vecstdev(a);
  if (sd == 0.0) return 0.0;
  const auto n = static_cast<double>(count(a));
  const double s = standardisedpowersum(a, vecmean(a), sd, 4);
  if (n <= 3.0) return s / n - 3.0;
  return n * (n + 1.0) / ((n - 1.0) * (n - 2.0) * (n - 3.0)) * s -
         3.0 * (n - 1.0) * (n - 1.0) / ((n - 2.0) * (n - 3.0));
}

double vecgeomean(const TarrayD& a) {
  double s = 0.0;
  for (std::int64_t i = 1; i <= count(a); ++i) {
    if (a[i] <= 0.0) return 0.0;
    s += std::log(a[i]);
  }
  return std::exp(s / static_cast<double>(count(a)));
}

double vecharmmean(const TarrayD& a) {
  double s = 0.0;
  for (std::int64_t i = 1; i <= count(a); ++i) {
    if (a[i] <= 0.0) return 0.0;
    s += 1.0 / a[i];
  }
  return static_cast<double>(count(a)) / s;
}

double vecpercentile(const TarrayD& a, double p) {
  const std::int64_t n = count(a);
  if (n < 1) return std::numeric_limits<double>::quiet_NaN();
  const double h = (static_cast<double>(n) + 1.0) * p;
  const double k = std::floor(h);
  if (k <= 0.0) return a[1];
  if (k >= static_cast<double>(n)) return a[n];
  const auto ki = static_cast<std::int64_t>(k);
  return a[ki] + (h - k) * (a[ki + 1] - a[ki]);
}

namespace {

// The sums of squares and products of the complete pairs' deviations about
// their means, each variable's deviations times its power of two
// (unitscalefor): the sums of the deviations in those units, and the count.
struct Tscaledproducts {
  double sxx = 0.0, syy = 0.0, sxy = 0.0, scalex = 1.0, scaley = 1.0;
  std::int64_t k = 0;
};

Tscaledproducts scaledproducts(const TarrayD& x, const TarrayD& y, std::int32_t n) {
  auto complete = [&](std::int64_t i) { return !ismissing(x[i]) && !ismissing(y[i]); };
  double sx = 0.0, sy = 0.0;
  std::int64_t k = 0;
  Tequalvalues equalx, equaly;
  for (std::int64_t i = 1; i <= n; ++i)
    if (complete(i)) {
      sx += x[i];
      sy += y[i];
      equalx.add(x[i]);
      equaly.add(y[i]);
      ++k;
    }
  const double mx = equalx.centre(sx / static_cast<double>(k));
  const double my = equaly.centre(sy / static_cast<double>(k));
  // Each deviation times its power of two, so that the products neither
  // underflow nor overflow where the covariance itself does not.
  double largestx = 0.0, largesty = 0.0;
  for (std::int64_t i = 1; i <= n; ++i)
    if (complete(i)) {
      largestx = std::max(largestx, std::fabs(x[i] - mx));
      largesty = std::max(largesty, std::fabs(y[i] - my));
    }
  Tscaledproducts p;
  p.k = k;
  p.scalex = unitscalefor(largestx);
  p.scaley = unitscalefor(largesty);
  for (std::int64_t i = 1; i <= n; ++i)
    if (complete(i)) {
      const double dx = (x[i] - mx) * p.scalex, dy = (y[i] - my) * p.scaley;
      p.sxx += dx * dx;
      p.syy += dy * dy;
      p.sxy += dx * dy;
    }
  return p;
}

}  // namespace

double veccovariance(const TarrayD& x, const TarrayD& y, std::int32_t n) {
  const Tscaledproducts p = scaledproducts(x, y, n);
  return p.sxy / static_cast<double>(p.k - 1) / p.scalex / p.scaley;
}

double veccorrelation(const TarrayD& x, const TarrayD& y, std::int32_t n) {
  const Tscaledproducts p = scaledproducts(x, y, n);
  return pearsonfromsums(p.sxy, p.sxx, p.syy);
}

TarrayD scaleddeviations(const TarrayD& x, std::int32_t n) {
  double mean = 0.0;
  Tequalvalues equal;
  for (std::int32_t i = 1; i <= n; ++i) {
    mean += x[i];
    equal.add(x[i]);
  }
  mean = equal.centre(mean / n);
  TarrayD d(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) d[i] = x[i] - mean;
  const double scale = unitscale(d, n);
  for (std::int32_t i = 1; i <= n; ++i) d[i] *= scale;
  return d;
}

double columnsd(const TarrayDD& a, std::int32_t rows, std::int32_t j, double mean) {
  const Tscaledsquares s = scaledsquares(rows, mean, [&](std::int64_t i) { return a[i][j]; });
  return s.ss == 0.0 ? 0.0 : s.stdev();
}

double pearsonfromsums(double sxy, double sxx, double syy) {
  const double denominator = std::sqrt(sxx) * std::sqrt(syy);
  return denominator == 0.0 ? 0.0 : correlationwithoutresidue(sxy / denominator);
}

double pearsoncorrelation(const TarrayD& x, const TarrayD& y, std::int32_t n) {
  const TarrayD dx = scaleddeviations(x, n), dy = scaleddeviations(y, n);
  double sxx = 0.0, syy = 0.0, sxy = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) {
    sxx += dx[i] * dx[i];
    syy += dy[i] * dy[i];
    sxy += dx[i] * dy[i];
  }
  return pearsonfromsums(sxy, sxx, syy);
}

}  // namespace vemra
