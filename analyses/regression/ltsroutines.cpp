#include "ltsroutines.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <utility>

#include <numerics/roundingzero.h>
#include <numerics/runtimerandom.h>
#include <numerics/truncate.h>

namespace vemra {

namespace {

// The order-preserving map of a double to an unsigned key: negative numbers
// have all bits turned, the others their sign bit set.
std::uint64_t radixkey(double v) {
  const auto u = std::bit_cast<std::uint64_t>(v);
  return (u >> 63) != 0 ? ~u : u | (std::uint64_t{1} << 63);
}

double radixvalue(std::uint64_t k) {
  return std::bit_cast<double>((k >> 63) != 0 ? k & ~(std::uint64_t{1} << 63) : ~k);
}

// One least-significant-digit pass per byte of the keys from byte first on;
// a byte that all keys share needs no pass.
void radixpasses(std::vector<std::uint64_t>& keys, std::vector<std::uint64_t>& spare, int first) {
  const auto n = static_cast<std::int32_t>(keys.size());
  std::array<std::array<std::int32_t, 256>, 8> counts{};
  for (const std::uint64_t key : keys)
    for (int d = first; d < 8; ++d) ++counts[d][(key >> (8 * d)) & 255];
  for (int d = first; d < 8; ++d) {
    std::array<std::int32_t, 256>& c = counts[d];
    if (c[(keys[0] >> (8 * d)) & 255] == n) continue;
    std::int32_t sum = 0;
    for (std::int32_t& count : c) sum += std::exchange(count, sum);
    for (const std::uint64_t key : keys) spare[c[(key >> (8 * d)) & 255]++] = key;
    keys.swap(spare);
  }
}

// Insertion sort of keys that are nearly in order; false, the keys still
// all there, once it has moved more than limit of them.
bool insertionsort(std::vector<std::uint64_t>& keys, std::int64_t limit) {
  std::int64_t moved = 0;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const std::uint64_t key = keys[i];
    std::size_t j = i;
    for (; j > 0 && keys[j - 1] > key; --j) keys[j] = keys[j - 1];
    keys[j] = key;
    moved += static_cast<std::int64_t>(i - j);
    if (moved > limit) return false;
  }
  return true;
}

}  // namespace

double findq(TarrayD& a, std::int32_t n, std::int32_t k, TarrayI* index) {
  double* v = a.data();
  std::int32_t* ix = index ? index->data() : nullptr;
  std::int32_t l = 1, lr = n;
  while (l < lr) {
    const double ax = v[k];
    std::int32_t i = l, j = lr;
    while (i <= j) {
      while (v[i] < ax) ++i;
      while (ax < v[j]) --j;
      if (i <= j) {
        std::swap(v[i], v[j]);
        if (ix) std::swap(ix[i], ix[j]);
        ++i;
        --j;
      }
    }
    if (j < k) l = i;
    if (k < i) lr = j;
  }
  return v[k];
}

double amdan(TarrayD& a, std::int32_t n) {
  if (n % 2 == 1) return findq(a, n, n / 2 + 1);
  const double lower = findq(a, n, n / 2);
  const double upper = findq(a, n, n / 2 + 1);
  return (lower + upper) / 2.0;
}

std::int64_t ncomb(std::int32_t n, std::int32_t k) {
  double c = 1.0;
  for (std::int32_t j = 1; j <= k; ++j) c *= static_cast<double>(n - j + 1) / static_cast<double>(k - j + 1);
  return static_cast<std::int64_t>(std::nearbyint(c));
}

void genpn(std::int32_t n, std::int32_t p, TarrayI& index) {
  for (std::int32_t i = p; i >= 1; --i) {
    if (index[i] < n - p + i) {
      ++index[i];
      for (std::int32_t j = i + 1; j <= p; ++j) index[j] = index[j - 1] + 1;
      return;
    }
  }
}

void rangen(std::int32_t n, std::int32_t p, TarrayI& index) {
  for (std::int32_t i = 1; i <= p; ++i) {
    bool taken;
    do {
      index[i] = static_cast<std::int32_t>(truncate(runtimerandom() * n)) + 1;
      taken = false;
      for (std::int32_t j = 1; j < i; ++j) taken = taken || index[j] == index[i];
    } while (taken);
  }
}

std::vector<std::int32_t> ltsgroupsizes(std::int32_t n) {
  if (n < 600) return {};
  if (n >= 1500) return {300, 300, 300, 300, 300};
  const std::int32_t g = n / 300;
  const std::int32_t q = n / g;
  const std::int32_t extra = n % g;  // groups 2 .. extra + 1 take one case more
  std::vector<std::int32_t> sizes(g, q);
  for (std::int32_t k = 1; k <= extra; ++k) sizes[k] = q + 1;
  return sizes;
}

void rdraw(std::int32_t n, const std::vector<std::int32_t>& sizes, TarrayI& cases, TarrayI& groups) {
  std::int32_t total = 0;
  for (std::int32_t s : sizes) total += s;
  cases.setlength(total + 1);
  groups.setlength(total + 1);
  std::int32_t d = 0;
  for (std::size_t g = 0; g < sizes.size(); ++g) {
    for (std::int32_t s = 0; s < sizes[g]; ++s) {
      std::int32_t chosen = static_cast<std::int32_t>(truncate(runtimerandom() * (n - d))) + 1;
      std::int32_t pos = 1;
      // Each drawn case at or below the candidate moves it one case on.
      while (pos <= d && cases[pos] <= chosen) {
        ++chosen;
        ++pos;
      }
      for (std::int32_t k = d; k >= pos; --k) {
        cases[k + 1] = cases[k];
        groups[k + 1] = groups[k];
      }
      cases[pos] = chosen;
      groups[pos] = static_cast<std::int32_t>(g) + 1;
      ++d;
    }
  }
}

bool equat(std::array<std::array<double, 2>, 2> a, Tltscoef b, std::int32_t order, Tltscoef& c) {
  const std::int32_t p = order < 2 ? 1 : 2;
  for (std::int32_t col = 0; col < p; ++col) {
    std::int32_t pivot = col;
    for (std::int32_t r = col + 1; r < p; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    if (std::fabs(a[pivot][col]) <= 1e-8) return false;
    std::swap(a[pivot], a[col]);
    std::swap(b[pivot], b[col]);
    for (std::int32_t r = col + 1; r < p; ++r) {
      const double f = a[r][col] / a[col][col];
      for (std::int32_t k = col; k < p; ++k) a[r][k] -= f * a[col][k];
      b[r] -= f * b[col];
    }
  }
  for (std::int32_t r = p - 1; r >= 0; --r) {
    double s = b[r];
    for (std::int32_t k = r + 1; k < p; ++k) s -= a[r][k] * c[k];
    c[r] = s / a[r][r];
  }
  return true;
}

bool matnv(std::array<std::array<double, 2>, 2>& a, std::int32_t order) {
  const std::int32_t p = order < 2 ? 1 : 2;
  std::array<std::array<double, 4>, 2> g{};  // [a | I]
  for (std::int32_t r = 0; r < p; ++r) {
    for (std::int32_t k = 0; k < p; ++k) g[r][k] = a[r][k];
    g[r][p + r] = 1.0;
  }
  for (std::int32_t col = 0; col < p; ++col) {
    std::int32_t pivot = col;
    for (std::int32_t r = col + 1; r < p; ++r)
      if (std::fabs(g[r][col]) > std::fabs(g[pivot][col])) pivot = r;
    if (g[pivot][col] == 0.0) return false;
    std::swap(g[pivot], g[col]);
    const double d = g[col][col];
    for (std::int32_t k = 0; k < 2 * p; ++k) g[col][k] /= d;
    for (std::int32_t r = 0; r < p; ++r) {
      if (r == col) continue;
      const double f = g[r][col];
      for (std::int32_t k = 0; k < 2 * p; ++k) g[r][k] -= f * g[col][k];
    }
  }
  for (std::int32_t r = 0; r < p; ++r)
    for (std::int32_t k = 0; k < p; ++k) a[r][k] = g[r][p + k];
  return true;
}

bool statis(TarrayD& v, std::int32_t n, bool intercept, double& centre, double& scale) {
  if (n < 1) return false;
  TarrayD w(n + 1);
  double size = 0.0;  // the largest |v|, against which a spread is none
  for (std::int32_t i = 1; i <= n; ++i) size = std::max(size, std::fabs(v[i]));
  centre = 0.0;
  if (intercept) {
    for (std::int32_t i = 1; i <= n; ++i) w[i] = v[i];
    centre = amdan(w, n);
  }
  for (std::int32_t i = 1; i <= n; ++i) w[i] = std::fabs(v[i] - centre);
  scale = 1.4826 * amdan(w, n);
  if (zerowithinrounding(scale, size)) {
    double sum = 0.0;
    for (std::int32_t i = 1; i <= n; ++i) sum += std::fabs(v[i] - centre);
    scale = 1.2533 * sum / n;
    if (zerowithinrounding(scale, size)) return false;
  }
  for (std::int32_t i = 1; i <= n; ++i) v[i] = (v[i] - centre) / scale;
  return true;
}

double mcduni(const TarrayD& w, std::int32_t n, std::int32_t h) {
  const double* v = w.data();
  double sum = 0.0, squares = 0.0;
  for (std::int32_t j = 1; j <= h; ++j) {
    sum += v[j];
    squares += v[j] * v[j];
  }
  double sq = squares - sum * sum / h;
  double best = sq;
  std::vector<double> tied = {sum};  // the sums of the windows that reach the minimum
  for (std::int32_t j = 2; j + h - 1 <= n; ++j) {
    const double out = v[j - 1], in = v[j + h - 1];
    // A window that trades a value for an equal one holds the same values:
    // its sums stay exactly as they were, so exact ties are seen as ties.
    if (in != out) {
      sum += in - out;
      squares += in * in - out * out;
      sq = squares - sum * sum / h;
    }
    if (sq < best) {
      best = sq;
      tied.assign(1, sum);
    } else if (sq == best) {
      tied.push_back(sum);
    }
  }
  const std::size_t count = tied.size();
  return tied[(count + 1) / 2 - 1] / h;
}

void shsort(TarrayD& a, std::int32_t n) {
  if (n < 2) return;
  thread_local std::vector<std::uint64_t> keys, spare;
  keys.resize(n);
  spare.resize(n);
  for (std::int32_t i = 0; i < n; ++i) keys[i] = radixkey(a[i + 1]);
  // The upper four bytes (sign, exponent and 20 bits of the fraction) by
  // radix; keys equal there are rare in data of some spread and are put in
  // order by insertion. Data with many of them get all eight bytes by radix.
  radixpasses(keys, spare, 4);
  if (!insertionsort(keys, 16 * static_cast<std::int64_t>(n))) radixpasses(keys, spare, 0);
  for (std::int32_t i = 0; i < n; ++i) a[i + 1] = radixvalue(keys[i]);
}

void Tltsbest::insert(const Tltscoef& coef, std::int32_t trial, double objective) {
  for (int k = 0; k < size; ++k) {
    if (slots_[k].objective < objective) continue;
    if (slots_[k].objective == objective) {
      bool duplicate = true;
      for (int kk = k; kk < size && slots_[kk].objective == objective; ++kk)
        duplicate = duplicate && slots_[kk].coef == coef;
      if (duplicate) return;
    }
    for (int kk = size - 1; kk > k; --kk) slots_[kk] = slots_[kk - 1];
    slots_[k] = Tltsslot{coef, trial, objective};
    return;
  }
}

void rtran(const Tltscoef& c, std::int32_t p, double mx, double sx, double my, double sy, double& slope,
           double& intercept) {
  slope = c[0] * sy / sx;
  intercept = p == 2 ? c[1] * sy - slope * mx + my : 0.0;
}

}  // namespace vemra
