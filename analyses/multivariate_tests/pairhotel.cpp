#include "pairhotel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <numerics/linsolve.h>
#include <numerics/mathfunctions.h>
#include <numerics/numfailures.h>
#include <numerics/parallel.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>

namespace vemra {

namespace {
constexpr std::int32_t largestexactpairs = 16;
// Sign patterns evaluated by one piece of parallel work.
constexpr std::int64_t patternblock = 256;
}  // namespace

Tpaireddifferences paireddifferences(const Tmyarray& a, std::int32_t n) {
  std::vector<std::int32_t> rows1, rows2;
  for (std::int32_t i = 1; i <= a.numrows; ++i) {
    if (a.group1nums[i] == 1) rows1.push_back(i);
    if (a.group1nums[i] == 2) rows2.push_back(i);
  }
  Tpaireddifferences d{TarrayDD(n + 1, a.numcolumns + 1), TarrayDD(n + 1, a.numcolumns + 1)};
  for (std::int32_t k = 1; k <= n; ++k)
    for (std::int32_t j = 1; j <= a.numcolumns; ++j) {
      const double x1 = a.arr[rows1[k - 1]][j], x2 = a.arr[rows2[k - 1]][j];
      d.d[k][j] = x1 - x2;
      d.size[k][j] = std::max(std::fabs(x1), std::fabs(x2));
    }
  return d;
}

std::int32_t pairedT2(const Tpaireddifferences& d, std::int32_t n, std::int32_t p, std::uint32_t pattern,
                      double& T2) {
  // The differences in the unit of a power of two (exact), so that the
  // covariances of differences near 1E-300 do not underflow to 0 nor those
  // near 1E160 overflow: T^2 is the same in any unit.
  const double unit = unitscalefor(largestpresent(d.d, n, p));
  TarrayDD signed_(n + 1, p + 1);
  TarrayD mean(p + 1);
  std::vector<Troundingspread> spread(static_cast<std::size_t>(p) + 1);
  for (std::int32_t k = 1; k <= n; ++k) {
    // Pairs beyond the pattern's 32 bits keep their sign (patterns are used
    // up to largestexactpairs only; the observed T^2 is pattern 0 at any n).
    const bool flipped = k <= 32 && ((pattern >> (k - 1)) & 1u);
    const double sign = flipped ? -unit : unit;
    for (std::int32_t j = 1; j <= p; ++j) {
      signed_[k][j] = sign * d.d[k][j];
      mean[j] += signed_[k][j];
      spread[j].add(signed_[k][j], unit * d.size[k][j]);
    }
  }
  for (std::int32_t j = 1; j <= p; ++j) mean[j] /= n;
  // The deviations from the mean, exactly 0 for a variable without spread
  // (1.7 - 1 and 5.7 - 5 differ by the rounding of 5.7 alone).
  TarrayDD dev(n + 1, p + 1);
  for (std::int32_t k = 1; k <= n; ++k)
    for (std::int32_t j = 1; j <= p; ++j) dev[k][j] = spread[j].none() ? 0.0 : signed_[k][j] - mean[j];
  TarrayDD S(p + 1, p + 1);
  for (std::int32_t k = 1; k <= n; ++k)
    for (std::int32_t i = 1; i <= p; ++i)
      for (std::int32_t j = 1; j <= p; ++j) S[i][j] += dev[k][i] * dev[k][j];
  for (std::int32_t i = 1; i <= p; ++i)
    for (std::int32_t j = 1; j <= p; ++j) S[i][j] /= n - 1;
  TarrayDD none(p + 1, 2);
  std::int32_t err = 0;
  gaussinvert(S, p, none, 1, err);
  if (err != 0) return err;
  double q = 0;
  for (std::int32_t i = 1; i <= p; ++i)
    for (std::int32_t j = 1; j <= p; ++j) q += mean[i] * S[i][j] * mean[j];
  T2 = n * q;
  return 0;
}

namespace {

// The refusal for a sign pattern whose covariance could not be inverted.
void refusepattern(Tpairhotel& t, const Tpaireddifferences& d, std::int32_t n, std::int32_t p, std::int64_t pattern) {
  double unused = 0;
  t.failedpattern = pattern;
  t.refusal = gaussfailuretext(pairedT2(d, n, p, static_cast<std::uint32_t>(pattern), unused));
}

}  // namespace

Tpairhotel pairhotel(const Tpaireddifferences& d, std::int32_t n, std::int32_t p) {
  Tpairhotel t;
  if (pairedT2(d, n, p, 0, t.T2) != 0) {
    refusepattern(t, d, n, p, 0);
    return t;
  }
  const double N = n, P = p;
  t.F = t.T2 * (N - P) / ((N - 1) * P);
  t.df1 = p;
  t.df2 = n - p;
  t.p = incbeta((N - P) / 2, P / 2, (N - P) / ((N - P) + P * t.F));
  if (n > largestexactpairs) return t;

  const std::int64_t patterns = std::int64_t{1} << n;
  const std::int64_t blocks = (patterns + patternblock - 1) / patternblock;
  std::vector<std::int64_t> reached(static_cast<std::size_t>(blocks), 0);
  std::vector<std::int64_t> failed(static_cast<std::size_t>(blocks), -1);
  parallelfor(0, blocks - 1, [&](std::int64_t b) {
    for (std::int64_t s = b * patternblock; s < std::min(patterns, (b + 1) * patternblock); ++s) {
      double T2 = 0;
      if (pairedT2(d, n, p, static_cast<std::uint32_t>(s), T2) != 0) {
        failed[b] = s;
        return;
      }
      if (t.T2 <= T2) ++reached[b];
    }
  });
  std::int64_t c = 0;
  for (std::int64_t b = 0; b < blocks; ++b) {
    if (failed[b] >= 0) {
      refusepattern(t, d, n, p, failed[b]);
      return t;
    }
    c += reached[b];
  }
  t.exact = true;
  t.exactp = static_cast<double>(c) / static_cast<double>(patterns);
  return t;
}

}  // namespace vemra
