#include "correlogram.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <numerics/descriptive.h>
#include <numerics/mathfunctions.h>
#include <numerics/series.h>

namespace vemra {
namespace {

// Mean of the present y[first..last] and whether they differ at all (two
// present values that are not equal). A member whose values are all equal
// has no spread even where rounding of the mean would leave a tiny sum of
// squares.
struct Tcorrelogrammember {
  double mean = 0;
  bool spread = false;
};

Tcorrelogrammember correlogrammember(const TarrayD& y, std::int32_t first, std::int32_t last) {
  Tcorrelogrammember m;
  double sum = 0, firstvalue = 0;
  std::int32_t count = 0;
  for (std::int32_t j = first; j <= last; ++j) {
    if (ismissing(y[j])) continue;
    if (count == 0) firstvalue = y[j];
    else if (y[j] != firstvalue) m.spread = true;
    sum += y[j];
    ++count;
  }
  m.mean = count > 0 ? sum / count : 0;
  return m;
}

double sumofsquaresabout(const TarrayD& y, std::int32_t first, std::int32_t last, double mean, double scale) {
  double s = 0;
  for (std::int32_t j = first; j <= last; ++j)
    if (!ismissing(y[j])) s += (y[j] - mean) * scale * ((y[j] - mean) * scale);
  return s;
}

// The pairs (y1[t], y2[t - m]) with both present, 1 <= t <= nv1 and
// 1 <= t - m <= nv2: the correlation and its p value.
void crosscorrlag(const TarrayD& y1, const TarrayD& y2, std::int32_t nv1, std::int32_t nv2, std::int32_t m,
                  double scale1, double scale2, double& r, double& p) {
  const std::int32_t first = std::max(1, 1 + m), last = std::min(nv1, nv2 + m);
  double sx = 0, sy = 0;
  std::int32_t k = 0;
  bool spreadx = false, spready = false;
  double fx = 0, fy = 0;
  for (std::int32_t t = first; t <= last; ++t) {
    const double x = y1[t], y = y2[t - m];
    if (ismissing(x) || ismissing(y)) continue;
    if (k == 0) {
      fx = x;
      fy = y;
    }
    spreadx = spreadx || x != fx;
    spready = spready || y != fy;
    sx += x;
    sy += y;
    ++k;
  }
  r = 0;
  p = 1;
  if (k == 0) return;
  if (!spreadx || !spready) {
    // A constant member leaves the correlation undefined: shown as 1 with
    // no evidence of association.
    r = 1;
    return;
  }
  const double mx = sx / k, my = sy / k;
  double sxx = 0, syy = 0, sxy = 0;
  for (std::int32_t t = first; t <= last; ++t) {
    if (ismissing(y1[t]) || ismissing(y2[t - m])) continue;
    const double x = (y1[t] - mx) * scale1, y = (y2[t - m] - my) * scale2;
    sxx += x * x;
    syy += y * y;
    sxy += x * y;
  }
  r = sxy / std::sqrt(sxx * syy);
  const double df = k - 2;
  if (df <= 0) return;
  const double t = r * r >= 1 ? 999999.0 : r * std::sqrt(df / (1 - r * r));
  p = incbeta(df / 2, 0.5, df / (df + t * t));
}

}  // namespace

void autocorr(const TarrayD& y, std::int32_t n, TarrayD& r, std::int32_t rn) {
  r.setlength(rn + 1);
  const double scale = unitscale(y, n);
  for (std::int32_t lag = 0; lag < rn; ++lag) {
    const std::int32_t last = n - lag;
    const Tcorrelogrammember a = correlogrammember(y, 1, last), b = correlogrammember(y, 1 + lag, n);
    if (!a.spread || !b.spread) {
      r[lag + 1] = std::numeric_limits<double>::quiet_NaN();
      continue;
    }
    double num = 0;
    for (std::int32_t j = 1; j <= last; ++j)
      if (!ismissing(y[j]) && !ismissing(y[j + lag])) num += (y[j] - a.mean) * scale * ((y[j + lag] - b.mean) * scale);
    const double sa = sumofsquaresabout(y, 1, last, a.mean, scale), sb = sumofsquaresabout(y, 1 + lag, n, b.mean, scale);
    r[lag + 1] = num / std::sqrt(sa * sb);
  }
}

std::optional<Tautocorrelations> autocorrelations(const Tcolumns& columns, std::int32_t& zerocolumn) {
  Tautocorrelations a;
  const auto count = static_cast<std::int32_t>(columns.columnlist.size());
  a.clengths.setlength(count + 1);
  for (std::int32_t c = 0; c < count; ++c) {
    const Tcolumn& col = *columns.columnlist[c];
    // No variance: all present values equal. Tested so rather than by the
    // computed variance, which rounding leaves above 0 for equal values
    // such as 0.1 and which underflows to 0 for values near 1E-300.
    if (!correlogrammember(col.vec, 1, static_cast<std::int32_t>(col.vec.length()) - 1).spread) {
      zerocolumn = c;
      return std::nullopt;
    }
    a.clengths[c + 1] = col.nall / 2;
    a.cmax = std::max(a.cmax, a.clengths[c + 1]);
  }
  a.cvec2.setlength(a.cmax + 1, count + 1);
  a.confvec2.setlength(a.cmax + 1, count + 1);
  TarrayD r;
  for (std::int32_t c = 1; c <= count; ++c) {
    const std::int32_t L = a.clengths[c];
    autocorr(columns.columnlist[c - 1]->vec, columns.columnlist[c - 1]->nall, r, L);
    for (std::int32_t k = 1; k <= L; ++k) {
      a.cvec2[k][c] = r[k];
      a.confvec2[k][c] = 1.76 * std::sqrt(1.0 / (L - k + 3));
    }
  }
  return a;
}

void crosscorr(const TarrayD& y1, const TarrayD& y2, std::int32_t nv1, std::int32_t nv2, TarrayD& r,
               std::int32_t rn, TarrayD& p) {
  r.setlength(2 * rn + 2);
  p.setlength(2 * rn + 2);
  const double scale1 = unitscale(y1, nv1), scale2 = unitscale(y2, nv2);
  for (std::int32_t m = -rn; m <= rn; ++m)
    crosscorrlag(y1, y2, nv1, nv2, m, scale1, scale2, r[m + rn + 1], p[m + rn + 1]);
}

}  // namespace vemra
