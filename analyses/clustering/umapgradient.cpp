// The gradient step of UMAP: the product (1 - P) Z in register tiles over
// packed strips of Z, then the rest of the gradient row by row.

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

constexpr int umapstrip = 8;               // columns of Z packed together
constexpr int umapgroup = 4;               // rows of Q per register tile
constexpr std::int32_t umaprowblock = 64;  // rows of Q per parallel piece
constexpr std::int32_t umapchunk = 256;    // values of l per pass over a strip

// Z = 1 / (D + 0.001) packed by strips of 8 columns: strip s holds, for
// l = 1..n in turn, Z[l][j] for its columns j = 8 s + 1 ... 8 s + 8 (0 past
// n). D is symmetric to the last bit ((a - b)^2 = (b - a)^2), so the strip
// holds column j of Z as well as row j.
std::vector<double> umappackedz(const TarrayDD& Y, std::int32_t n, std::int32_t strips) {
  std::vector<double> Zp(static_cast<std::size_t>(strips) * n * umapstrip);
  parallelfor(0, strips - 1, [&](std::int64_t s) {
    double* z = Zp.data() + static_cast<std::size_t>(s) * n * umapstrip;
    for (std::int32_t l = 1; l <= n; ++l, z += umapstrip)
      for (int c = 0; c < umapstrip; ++c) {
        const auto j = static_cast<std::int32_t>(s * umapstrip + c + 1);
        if (j > n) break;
        const double d1 = Y[j][1] - Y[l][1], d2 = Y[j][2] - Y[l][2];
        z[c] = 1 / (d1 * d1 + d2 * d2 + 0.001);
      }
  });
  return Zp;
}

// Four rows of Q, 4 V columns: q[r][c] += w[l][r] z[l][c] for len values of l
// in ascending order. Each column of Q is a vector lane of its own, so its
// sum takes its terms one by one in the order of l whatever the width.
template <int V>
inline __attribute__((always_inline)) void umapqtile(const double* w, const double* z, std::int32_t len,
                                                     double* const* q) {
  umapv4 acc[umapgroup][V];
  for (int r = 0; r < umapgroup; ++r)
    for (int v = 0; v < V; ++v) std::memcpy(&acc[r][v], q[r] + 4 * v, sizeof(umapv4));
  for (std::int32_t l = 0; l < len; ++l, w += umapgroup, z += umapstrip)
    for (int v = 0; v < V; ++v) {
      umapv4 zl;
      std::memcpy(&zl, z + 4 * v, sizeof zl);
      for (int r = 0; r < umapgroup; ++r) acc[r][v] += w[r] * zl;
    }
  for (int r = 0; r < umapgroup; ++r)
    for (int v = 0; v < V; ++v) std::memcpy(q[r] + 4 * v, &acc[r][v], sizeof(umapv4));
}

// The product for the row groups of a block: wt holds 1 - P of each group's
// four rows interleaved by l (from l = 1), q the rows of Q (from column 1,
// padded to whole strips), both zero where a group has fewer rows. Strip by
// strip and chunk by chunk of l, so a chunk of a strip serves every group
// from the cache. AVX2 takes a strip in one tile of two vectors a row, other
// processors in two tiles of one; the sums are the same.
template <int V>
inline __attribute__((always_inline)) void umapqblockwith(const std::vector<double>& wt, const std::vector<double>& Zp,
                                                          std::int32_t n, std::int32_t strips, int groups,
                                                          std::vector<double*>& q) {
  std::vector<double*> at(umapgroup);
  for (std::int32_t s = 0; s < strips; ++s)
    for (std::int32_t l0 = 0; l0 < n; l0 += umapchunk) {
      const std::int32_t len = std::min(umapchunk, n - l0);
      const double* z = Zp.data() + (static_cast<std::size_t>(s) * n + l0) * umapstrip;
      for (int g = 0; g < groups; ++g) {
        const double* w = wt.data() + (static_cast<std::size_t>(g) * (n + 1) + l0 + 1) * umapgroup;
        for (int half = 0; half < umapstrip; half += 4 * V) {
          for (int r = 0; r < umapgroup; ++r) at[r] = q[g * umapgroup + r] + s * umapstrip + 1 + half;
          umapqtile<V>(w, z + half, len, at.data());
        }
      }
    }
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) void umapqblockavx2(const std::vector<double>& wt, const std::vector<double>& Zp,
                                                    std::int32_t n, std::int32_t strips, int groups,
                                                    std::vector<double*>& q) {
  umapqblockwith<2>(wt, Zp, n, strips, groups, q);
}
#endif

void umapqblockplain(const std::vector<double>& wt, const std::vector<double>& Zp, std::int32_t n,
                     std::int32_t strips, int groups, std::vector<double*>& q) {
  umapqblockwith<1>(wt, Zp, n, strips, groups, q);
}

// Rows first..first + count - 1 of Q = (1 - P) Z into q.
void umapqrows(const TarrayDD& P, const std::vector<double>& Zp, std::int32_t n, std::int32_t strips,
               std::int32_t first, int count, std::vector<double*>& q) {
  const int groups = (count + umapgroup - 1) / umapgroup;
  std::vector<double> wt(static_cast<std::size_t>(groups) * (n + 1) * umapgroup);
  for (int r = 0; r < count; ++r) {
    const double* p = P[first + r].data();
    double* w = wt.data() + static_cast<std::size_t>(r / umapgroup) * (n + 1) * umapgroup + r % umapgroup;
    for (std::int32_t l = 1; l <= n; ++l) w[l * umapgroup] = 1.0 - p[l];
  }
#if defined(__x86_64__)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) {
    umapqblockavx2(wt, Zp, n, strips, groups, q);
    return;
  }
#endif
  umapqblockplain(wt, Zp, n, strips, groups, q);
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
  const std::int32_t strips = (n + umapstrip - 1) / umapstrip;
  const std::vector<double> Zp = umappackedz(Y, n, strips);
  parallelfor(0, (n - 1) / umaprowblock, [&](std::int64_t block) {
    const auto first = static_cast<std::int32_t>(block * umaprowblock + 1);
    const int count = std::min(umaprowblock, n - first + 1);
    const int rows = (count + umapgroup - 1) / umapgroup * umapgroup;
    const std::size_t width = static_cast<std::size_t>(strips) * umapstrip + 1;
    std::vector<double> values(rows * width);
    std::vector<double*> q(rows);
    for (int r = 0; r < rows; ++r) q[r] = values.data() + r * width;
    umapqrows(P, Zp, n, strips, first, count, q);
    for (int r = 0; r < count; ++r) umapgradrow(grad, P, Y, n, a, b, first + r, q[r]);
  });
}

}  // namespace vemra
