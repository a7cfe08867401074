#include "correlogram.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <numerics/descriptive.h>
#include <numerics/lanes.h>
#include <numerics/mathfunctions.h>
#include <numerics/series.h>
#include <numerics/parallel.h>
#include <numerics/roundingzero.h>

namespace vemra {
namespace {

// The pairs (y1[t], y2[t - m]) with both present, 1 <= t <= nv1 and
// 1 <= t - m <= nv2: the correlation and its p value.
void crosscorrlag(const TarrayD& y1, const TarrayD& y2, std::int32_t nv1, std::int32_t nv2, std::int32_t m,
                  double scale1, double scale2, double& r, double& p) {
  const std::int32_t first = std::max(1, 1 + m), last = std::min(nv1, nv2 + m);
  double sx = 0, sy = 0;
  std::int32_t k = 0;
  Troundingspread spreadx, spready;
  for (std::int32_t t = first; t <= last; ++t) {
    const double x = y1[t], y = y2[t - m];
    if (ismissing(x) || ismissing(y)) continue;
    spreadx.add(x);
    spready.add(y);
    sx += x;
    sy += y;
    ++k;
  }
  r = 0;
  p = 1;
  if (k == 0) return;
  if (spreadx.none() || spready.none()) {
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
  r = correlationwithoutresidue(sxy / std::sqrt(sxx * syy));
  const double df = k - 2;
  if (df <= 0) return;
  const double t = r * r >= 1 ? 999999.0 : r * std::sqrt(df / (1 - r * r));
  p = incbeta(df / 2, 0.5, df / (df + t * t));
}

// The series y[1..n] prepared so that the members of every lag are known at
// once: the present values (0 at a missing cell) and a 0/1 mask, the sums and
// counts of the present values of every leading part y[1..k] (summed in order)
// and trailing part y[k..n], and where the values start to differ.
struct Tlaggedseries {
  Tlaggedseries(const TarrayD& y, std::int32_t n);
  std::int32_t n;
  std::vector<double> value, present;
  std::vector<double> headsum, tailsum;  // [k]: y[1..k], y[k..n]
  std::vector<std::int32_t> headcount, tailcount;
  // y[1..k] has present values that differ beyond rounding
  // (Troundingspread) from k = headspread on (n + 1: never); y[k..n] has them
  // up to k = tailspread (0: never). A part that has them keeps them when it
  // grows.
  std::int32_t headspread, tailspread;
};

Tlaggedseries::Tlaggedseries(const TarrayD& y, std::int32_t count)
    : n(count), value(count + 2), present(count + 2), headsum(count + 2), tailsum(count + 2), headcount(count + 2),
      tailcount(count + 2), headspread(count + 1), tailspread(0) {
  for (std::int32_t j = 1; j <= n; ++j) {
    const bool known = !ismissing(y[j]);
    value[j] = known ? y[j] : 0;
    present[j] = known ? 1 : 0;
    headsum[j] = headsum[j - 1] + value[j];
    headcount[j] = headcount[j - 1] + (known ? 1 : 0);
  }
  for (std::int32_t j = n; j >= 1; --j) {
    tailsum[j] = tailsum[j + 1] + value[j];
    tailcount[j] = tailcount[j + 1] + static_cast<std::int32_t>(present[j]);
  }
  // The first position from `from` on, by `step`, at which the present
  // values met so far have spread; 0 or n + 1 when none.
  const auto spreadfrom = [&](std::int32_t from, std::int32_t step) {
    Troundingspread part;
    std::int32_t j = from;
    for (; j >= 1 && j <= n; j += step) {
      if (present[j] != 0) part.add(value[j]);
      if (!part.none()) break;
    }
    return j;
  };
  headspread = spreadfrom(1, 1);
  tailspread = spreadfrom(n, -1);
}

// The autocorrelation at one lag (see autocorr). The sums run in four
// interleaved parts, added side by side (Tlanes4).
double lagcorrelation(const Tlaggedseries& s, std::int32_t lag, double scale) {
  const std::int32_t last = s.n - lag;
  if (last < s.headspread || 1 + lag > s.tailspread) return std::numeric_limits<double>::quiet_NaN();
  const double ma = s.headsum[last] / s.headcount[last], mb = s.tailsum[1 + lag] / s.tailcount[1 + lag];
  const double* a = s.value.data();
  const double* am = s.present.data();
  const double* b = a + lag;
  const double* bm = am + lag;
  // A missing cell's deviation is 0, so that it adds nothing to any sum.
  const Tlanes4 meana = Tlanes4::all(ma), meanb = Tlanes4::all(mb), scales = Tlanes4::all(scale);
  Tlanes4 num, sa, sb;
  std::int32_t j = 1;
  for (; j + 3 <= last; j += 4) {
    const Tlanes4 da = (Tlanes4::load(a + j) - meana) * scales * Tlanes4::load(am + j);
    const Tlanes4 db = (Tlanes4::load(b + j) - meanb) * scales * Tlanes4::load(bm + j);
    num += da * db;
    sa += da * da;
    sb += db * db;
  }
  const auto total = [](const Tlanes4& x) { return (x[0] + x[1]) + (x[2] + x[3]); };
  double numerator = total(num), suma = total(sa), sumb = total(sb);
  for (; j <= last; ++j) {
    const double da = (a[j] - ma) * scale * am[j], db = (b[j] - mb) * scale * bm[j];
    numerator += da * db;
    suma += da * da;
    sumb += db * db;
  }
  return numerator / std::sqrt(suma * sumb);
}

}  // namespace

void autocorr(const TarrayD& y, std::int32_t n, TarrayD& r, std::int32_t rn) {
  r.setlength(rn + 1);
  const Tlaggedseries s(y, n);
  const double scale = unitscale(y, n);
  // Blocks of lags on all cores; every lag is computed alone, so the result
  // does not depend on how the lags are shared out.
  constexpr std::int32_t block = 16;
  parallelfor(
      0, (rn + block - 1) / block - 1,
      [&](std::int64_t b) {
        const auto first = static_cast<std::int32_t>(b) * block;
        for (std::int32_t lag = first; lag < std::min(rn, first + block); ++lag)
          r[lag + 1] = lagcorrelation(s, lag, scale);
      },
      static_cast<double>(n) * rn > 1e6);
}

std::optional<Tautocorrelations> autocorrelations(const Tcolumns& columns, std::int32_t& zerocolumn) {
  Tautocorrelations a;
  const auto count = static_cast<std::int32_t>(columns.columnlist.size());
  a.clengths.setlength(count + 1);
  for (std::int32_t c = 0; c < count; ++c) {
    const Tcolumn& col = *columns.columnlist[c];
    // No variance: all present values equal within rounding. Tested so
    // rather than by the computed variance, which rounding leaves above 0
    // for equal values such as 0.1, or 0.3 beside 0.1 + 0.2, and which
    // underflows to 0 for values near 1E-300.
    if (equalwithinrounding(col.vec, static_cast<std::int32_t>(col.vec.length()) - 1)) {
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
