#include "kmeans.h"

#include <cmath>
#include <vector>

#include <numerics/descriptive.h>
#include <numerics/parallel.h>
#include <numerics/roundingzero.h>
#include <numerics/runtimerandom.h>
#include <numerics/series.h>

namespace vemra {

namespace {

constexpr std::int32_t kmeansmaxrejections = 1000000;
constexpr std::int32_t kmeansmaxpasses = 1000000;
constexpr std::int64_t kmeansrowchunk = 2048;

// Whether row r of data is at distance 0 from one of the centroids
// z[1..nc] (columns 1..d): equal to it in every column within rounding
// (rangewithinrounding), so that 0.3 beside 0.1 + 0.2 is the same point as
// 0.5 beside 0.5 is.
bool atacentroid(const TarrayDD& data, std::int32_t r, const TarrayDD& z, std::int32_t nc, std::int32_t d) {
  for (std::int32_t k = 1; k <= nc; ++k) {
    bool equal = true;
    for (std::int32_t j = 1; j <= d && equal; ++j)
      equal = rangewithinrounding(std::fmin(data[r][j], z[k][j]), std::fmax(data[r][j], z[k][j]));
    if (equal) return true;
  }
  return false;
}

// D[k][i] := the squared Euclidean distance of every row i to each centroid
// k listed in moved, in one sweep over the rows.
void kmeanssqrdist(const TarrayDD& data, std::int32_t n, std::int32_t d, const TarrayDD& z,
                   const std::vector<std::int32_t>& moved, TarrayDD& D) {
  if (moved.empty()) return;
  parallelfor(0, (n - 1) / kmeansrowchunk, [&](std::int64_t chunk) {
    const auto last = static_cast<std::int32_t>(std::min<std::int64_t>(n, (chunk + 1) * kmeansrowchunk));
    for (auto i = static_cast<std::int32_t>(chunk * kmeansrowchunk + 1); i <= last; ++i)
      for (std::int32_t k : moved) {
        double s = 0;
        for (std::int32_t j = 1; j <= d; ++j) {
          const double diff = data[i][j] - z[k][j];
          s += diff * diff;
        }
        D[k][i] = s;
      }
  });
}

bool centroidmoved(const TarrayDD& z, const TarrayDD& zprev, std::int32_t k, std::int32_t d) {
  for (std::int32_t j = 1; j <= d; ++j)
    if (z[k][j] != zprev[k][j]) return true;
  return false;
}

// The sum of squares of the rows about the centroids z of their clusters
// c (1..nc), nothing where a cluster's rows are equal within rounding in a
// column (labeldeviations): 0.3 beside 0.1 + 0.2 as 0.5 beside 0.5.
double kmeanssquares(const TarrayDD& data, std::int32_t n, std::int32_t d, const TarrayI& c, std::int32_t nc,
                     const TarrayDD& z) {
  const TarrayDD dev = labeldeviations(data, n, d, c.data(), nc, z);
  double s = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= d; ++j) s += dev[i][j] * dev[i][j];
  return s;
}

// The sum of squares of the rows about the column means: the rows as one cluster.
double kmeanstotss(const TarrayDD& data, std::int32_t n, std::int32_t d) {
  TarrayI one(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) one[i] = 1;
  TarrayDD mean(2, d + 1);
  labelmeans(data, n, d, one.data(), 1, mean);
  return kmeanssquares(data, n, d, one, 1, mean);
}

}  // namespace

TarrayI kmeansseeds(const TarrayDD& data, std::int32_t n, std::int32_t d, std::int32_t nc) {
  TarrayI seeds(nc + 1);
  TarrayDD z(nc + 1, d + 1);
  for (std::int32_t k = 1; k <= nc; ++k) {
    // The centroids do not change while cluster k is drawn, so each row's
    // distance to them is computed once: 0 unknown, 1 rejected, 2 accepted.
    std::vector<char> verdict(n + 1, 0);
    const auto rejected = [&](std::int32_t r) {
      if (verdict[r] == 0) verdict[r] = atacentroid(data, r, z, nc, d) ? 1 : 2;
      return verdict[r] == 1;
    };
    std::int32_t r = runtimerandom(n) + 1;
    if (nc > 1) {
      std::int32_t rejections = 0;
      while (rejected(r)) {
        r = runtimerandom(n) + 1;
        if (++rejections == kmeansmaxrejections) break;
      }
    }
    seeds[k] = r;
    for (std::int32_t j = 1; j <= d; ++j) z[k][j] = data[r][j];
  }
  return seeds;
}

Tkmeansresult kmeanslloyd(const TarrayDD& data, std::int32_t n, std::int32_t d, std::int32_t nc,
                          const TarrayI& seeds) {
  TarrayDD z(nc + 1, d + 1), zprev, D(nc + 1, n + 1);
  for (std::int32_t k = 1; k <= nc; ++k)
    for (std::int32_t j = 1; j <= d; ++j) z[k][j] = data[seeds[k]][j];
  Tkmeansresult r;
  r.c = TarrayI(n + 1);
  TarrayI fresh(n + 1);
  std::vector<std::int32_t> moved;
  for (std::int32_t pass = 1;; ++pass) {
    moved.clear();
    for (std::int32_t k = 1; k <= nc; ++k)
      if (pass == 1 || centroidmoved(z, zprev, k, d)) moved.push_back(k);
    kmeanssqrdist(data, n, d, z, moved, D);
    zprev = z;
    std::int32_t w = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
      // The nearest centroid, the lower cluster among equals, distances
      // equal within rounding (zerowithinrounding) among them: a row midway
      // between two centroids of decimals is a few eps nearer either. The
      // search starts at cluster 1 rather than at a bound such as 1e40,
      // which the squared distances of values near 1E140 all exceed: every
      // row would stay in no cluster.
      fresh[i] = 1;
      for (std::int32_t k = 2; k <= nc; ++k) {
        const double nearest = D[fresh[i]][i];
        if (D[k][i] < nearest && !zerowithinrounding(nearest - D[k][i], nearest)) fresh[i] = k;
      }
      if (fresh[i] != r.c[i]) ++w;
    }
    r.c = fresh;
    // Each centroid the mean of its rows (a cluster's rows equal in a column
    // centred on their value); a cluster without rows keeps its centroid.
    labelmeans(data, n, d, r.c.data(), nc, z);
    if (w == 0 || nc == 1 || pass > kmeansmaxpasses) break;
  }
  r.wgss = kmeanssquares(data, n, d, r.c, nc, z);
  r.totss = kmeanstotss(data, n, d);
  return r;
}

Tkmeansresult kmeans(const TarrayDD& data, std::int32_t n, std::int32_t d, std::int32_t nc) {
  const Tunitmatrix unit(data, n, d);
  Tkmeansresult r = kmeanslloyd(unit.data(), n, d, nc, kmeansseeds(unit.data(), n, d, nc));
  r.unitexponent = unit.exponent();
  return r;
}

double kmeansownunit(const Tkmeansresult& r, double ss) { return std::ldexp(ss, -2 * r.unitexponent); }

}  // namespace vemra
