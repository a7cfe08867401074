// The gradient step of UMAP: the product (1 - P) Z in register tiles, then
// the rest of the gradient row by row.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <numerics/parallel.h>

#include "umap.h"

namespace vemra {

namespace {

// Four doubles; loads and stores need no alignment.
typedef double umapv4 __attribute__((vector_size(32), aligned(8)));

constexpr std::int32_t umaprowblock = 32;  // rows of Q per parallel piece
constexpr int umapgroup = 4;               // rows of Q per register tile

// Rows 0..R-1 of a group, columns j..j+3 of Q: q[r][j] := sum over l = 1..n,
// ascending, of wt[l][r] Z[l][j], where wt holds 1 - P of the group's rows
// interleaved by l. Each column's sum is its own vector lane, so its order
// of additions is exactly l = 1, 2, ..., n.
template <int R>
void umapqtile(const double* wt, const double* Z, std::ptrdiff_t zstride, std::int32_t n, std::int32_t j,
               double* const* q) {
  umapv4 acc[R] = {};
  const double* z = Z + zstride + j;
  const double* w = wt + umapgroup;
  for (std::int32_t l = 1; l <= n; ++l, z += zstride, w += umapgroup) {
    umapv4 zl;
    std::memcpy(&zl, z, sizeof zl);
    for (int r = 0; r < R; ++r) acc[r] += w[r] * zl;
  }
  for (int r = 0; r < R; ++r) std::memcpy(q[r] + j, &acc[r], sizeof acc[r]);
}

void umapqgroup(int rows, const double* wt, const double* Z, std::ptrdiff_t zstride, std::int32_t n,
                std::int32_t j, double* const* q) {
  switch (rows) {
    case 1: umapqtile<1>(wt, Z, zstride, n, j, q); break;
    case 2: umapqtile<2>(wt, Z, zstride, n, j, q); break;
    case 3: umapqtile<3>(wt, Z, zstride, n, j, q); break;
    default: umapqtile<4>(wt, Z, zstride, n, j, q); break;
  }
}

// Rows first..first + count - 1 of Q = (1 - P) Z into q[0..count - 1].
void umapqrows(const TarrayDD& P, const TarrayDD& Z, std::int32_t n, std::int32_t first, int count,
               std::vector<double*>& q) {
  const std::ptrdiff_t zstride = Z.cols();
  const int groups = (count + umapgroup - 1) / umapgroup;
  std::vector<double> wt(static_cast<std::size_t>(groups) * (n + 1) * umapgroup);
  for (int g = 0; g < groups; ++g)
    for (int r = 0; r < umapgroup && g * umapgroup + r < count; ++r) {
      const double* p = P[first + g * umapgroup + r].data();
      double* w = wt.data() + static_cast<std::size_t>(g) * (n + 1) * umapgroup + r;
      for (std::int32_t l = 1; l <= n; ++l) w[l * umapgroup] = 1.0 - p[l];
    }
  std::int32_t j = 1;
  for (; j + 3 <= n; j += 4)
    for (int g = 0; g < groups; ++g)
      umapqgroup(std::min(umapgroup, count - g * umapgroup), wt.data() + static_cast<std::size_t>(g) * (n + 1) * umapgroup,
                 Z.data(), zstride, n, j, q.data() + g * umapgroup);
  for (; j <= n; ++j)
    for (int r = 0; r < count; ++r) {
      const double* w = wt.data() + static_cast<std::size_t>(r / umapgroup) * (n + 1) * umapgroup + r % umapgroup;
      double s = 0;
      for (std::int32_t l = 1; l <= n; ++l) s += w[l * umapgroup] * Z[l][j];
      q[r][j] = s;
    }
}

// Row i of the gradient from its row q of Q.
void umapgradrow(TarrayDD& grad, const TarrayDD& P, const TarrayDD& Y, std::int32_t n, double a, double b,
                 std::int32_t i, double* q) {
  q[i] = 0;
  double sum = 0;
  for (std::int32_t j = 1; j <= n; ++j) sum += q[j];
  for (std::int32_t j = 1; j <= n; ++j) q[j] = q[j] / sum;
  const double yi1 = Y[i][1], yi2 = Y[i][2];
  const double* p = P[i].data();
  double g1 = 0, g2 = 0;
  for (std::int32_t j = 1; j <= n; ++j) {
    const double d1 = yi1 - Y[j][1], d2 = yi2 - Y[j][2];
    const double D = d1 * d1 + d2 * d2;
    const double W = 1 / (a * std::pow(D, b) + 1);
    const double F = a * p[j] * std::pow(D + 1e-8, b - 1) - q[j];
    g1 += F * W * d1;
    g2 += F * W * d2;
  }
  grad[i][1] = 2 * b * g1;
  grad[i][2] = 2 * b * g2;
}

}  // namespace

void CE_gradient(TarrayDD& grad, const TarrayDD& P, const TarrayDD& Y, std::int32_t n, double a, double b) {
  TarrayDD Z(n + 1, n + 1);
  parallelfor(1, n, [&](std::int64_t row) {
    const auto j = static_cast<std::int32_t>(row);
    double* z = Z[j].data();
    for (std::int32_t l = 1; l <= n; ++l) {
      const double d1 = Y[j][1] - Y[l][1], d2 = Y[j][2] - Y[l][2];
      z[l] = 1 / (d1 * d1 + d2 * d2 + 0.001);
    }
  });
  parallelfor(0, (n - 1) / umaprowblock, [&](std::int64_t block) {
    const auto first = static_cast<std::int32_t>(block * umaprowblock + 1);
    const int count = std::min(umaprowblock, n - first + 1);
    std::vector<double> rows(static_cast<std::size_t>(count) * (n + 1));
    std::vector<double*> q(count);
    for (int r = 0; r < count; ++r) q[r] = rows.data() + static_cast<std::size_t>(r) * (n + 1);
    umapqrows(P, Z, n, first, count, q);
    for (int r = 0; r < count; ++r) umapgradrow(grad, P, Y, n, a, b, first + r, q[r]);
  });
}

}  // namespace vemra
