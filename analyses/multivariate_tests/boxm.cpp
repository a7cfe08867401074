#include "boxm.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <numerics/descriptive.h>
#include <numerics/linsolve.h>
#include <numerics/mathfunctions.h>
#include <numerics/parallel.h>
#include <numerics/permutation.h>
#include <numerics/roundingzero.h>

namespace vemra {

namespace {

const QString singularcovariance = QStringLiteral("Singular covariance matrix");

enum class Tboxmstatus { formed, singular, nonpositive };

// The data and the fixed group sizes of one test.
struct Tboxmdata {
  const TarrayDD& x;
  std::int32_t N, r, g;
};

// Box's M of the labels: (N - g) ln det(S_p) - sum over the groups of
// (n_k - 1) ln det(S_k), the groups whose determinant is not positive left
// out. Group means and cross-products are summed in row order.
double boxmstatistic(const Tboxmdata& d, const std::int32_t* labels, Tboxmstatus& status) {
  const std::int32_t N = d.N, r = d.r, g = d.g;
  std::vector<std::int32_t> size(g + 1, 0);
  for (std::int32_t i = 1; i <= N; ++i) ++size[labels[i]];
  // A group's rows equal within rounding in a column deviate from their mean
  // by exactly 0: a constant column is singular whatever its value.
  TarrayDD means(g + 1, r + 1);
  labelmeans(d.x, N, r, labels, g, means);
  const TarrayDD centred = labeldeviations(d.x, N, r, labels, g, means);
  std::vector<TarrayDD> S(g + 1, TarrayDD(r + 1, r + 1));
  for (std::int32_t i = 1; i <= N; ++i) {
    const std::int32_t k = labels[i];
    for (std::int32_t j = 1; j <= r; ++j)
      for (std::int32_t l = 1; l <= r; ++l) S[k][j][l] += centred[i][j] * centred[i][l];
  }
  TarrayDD pooled(r + 1, r + 1);
  double L = 0;
  for (std::int32_t k = 1; k <= g; ++k) {
    if (size[k] >= 2)
      for (std::int32_t j = 1; j <= r; ++j)
        for (std::int32_t l = 1; l <= r; ++l) S[k][j][l] /= size[k] - 1;
    if (g < N)
      for (std::int32_t j = 1; j <= r; ++j)
        for (std::int32_t l = 1; l <= r; ++l) pooled[j][l] += (size[k] - 1) * S[k][j][l] / (N - g);
    double det = 0;
    if (!boxmdet(S[k], r, det)) {
      status = Tboxmstatus::singular;
      return 0;
    }
    if (det > 0) L += (size[k] - 1) * std::log(det);
  }
  double det = 0;
  if (!boxmdet(pooled, r, det)) {
    status = Tboxmstatus::singular;
    return 0;
  }
  status = det > 0 ? Tboxmstatus::formed : Tboxmstatus::nonpositive;
  return (N - g) * std::log(det) - L;
}

// M's F approximation (Box 1949) from the group sizes.
void boxmF(const Tboxmdata& d, const TarrayI& sizes, Tboxm& t) {
  const double N = d.N, r = d.r, g = d.g;
  double A = 0, B = 0;
  for (std::int32_t k = 1; k <= d.g; ++k)
    if (sizes[k] >= 2) {
      A += 1.0 / (sizes[k] - 1);
      B += 1.0 / ((sizes[k] - 1.0) * (sizes[k] - 1.0));
    }
  t.df1 = (g - 1) * r * (r + 1) / 2;
  const double c1 = (2 * r * r + 3 * r - 1) / (6 * (r + 1) * (g - 1)) * (A - 1 / (N - g));
  const double c2 = (r - 1) * (r + 2) / (6 * (g - 1)) * (B - 1 / ((N - g) * (N - g)));
  t.df2 = (t.df1 + 2) / std::fabs(c2 - c1 * c1);
  t.F = t.M * (1 - c1 - t.df1 / t.df2) / t.df1;
  t.p = cumf(t.F, t.df1, t.df2);
}

// The Monte Carlo p, or the failing determinant's message.
void boxmmontecarlo(const Tboxmdata& d, TarrayI labels, Tpermutationrun& run, Tboxm& t) {
  std::vector<double> Mstar(static_cast<std::size_t>(std::max<std::int64_t>(run.N, 0)));
  std::vector<char> singular(Mstar.size(), 0);
  permuteinblocks(labels, fisheryates(d.N), run, [&](const Tpermutationblock& b) {
    parallelfor(
        0, b.count - 1,
        [&](std::int64_t i) {
          Tboxmstatus status = Tboxmstatus::formed;
          const double M = boxmstatistic(d, b.labels(i), status);
          const auto at = static_cast<std::size_t>(b.first + i);
          singular[at] = status == Tboxmstatus::singular;
          Mstar[at] = status == Tboxmstatus::formed ? M : std::numeric_limits<double>::quiet_NaN();
        },
        run.parallel);
  });
  std::int64_t reached = 0;
  for (std::size_t i = 0; i < Mstar.size(); ++i) {
    if (singular[i]) {
      t.warnings << singularcovariance;
      return;
    }
    // M* is summed over the shuffled rows in another order than M: a
    // shuffle that swaps equal rows ties M in exact arithmetic but not in
    // its last bits, so ties within rounding count.
    if (reacheswithinrounding(Mstar[i], t.M)) ++reached;
  }
  t.montecarlop = permutationp(reached, run.N);
}

// The data with each column scaled by a power of two (exact) that brings its
// largest magnitude to [0.5, 1). M does not change when a variable is
// scaled (the log-determinants of the pooled and the group matrices shift by
// the same amount, weighted by N - g and by the n_k - 1 that sum to it), and
// the covariances of data near 1e140 or 1e-300 neither overflow nor
// underflow.
TarrayDD boxmscaled(const Tmyarray& a) {
  TarrayDD x = a.arr;
  for (std::int32_t j = 1; j <= a.numcolumns; ++j) {
    double largest = 0;
    for (std::int32_t i = 1; i <= a.numrows; ++i) largest = std::max(largest, std::fabs(x[i][j]));
    if (!(largest > 0) || !std::isfinite(largest)) continue;
    const int exponent = std::ilogb(largest) + 1;
    for (std::int32_t i = 1; i <= a.numrows; ++i) x[i][j] = std::ldexp(x[i][j], -exponent);
  }
  return x;
}

}  // namespace

bool boxmdet(TarrayDD& a, std::int32_t n, double& det) {
  for (std::int32_t i = 1; i <= n; ++i)
    if (std::all_of(a[i].data() + 1, a[i].data() + n + 1, [](double v) { return v == 0; })) {
      det = 0;
      return false;
    }
  // A covariance matrix's determinant is at most the product of its
  // diagonal (Hadamard); within rounding of 0 against it, the matrix is
  // singular in exact arithmetic and the determinant a rounding residue
  // whose sign and size would decide M.
  double hadamard = 1;
  for (std::int32_t i = 1; i <= n; ++i) hadamard *= std::fabs(a[i][i]);
  TarrayI indx(n + 1);
  double sign = 1;
  ludecompose(a, n, indx, sign);
  det = sign;
  for (std::int32_t i = 1; i <= n; ++i) det *= a[i][i];
  det = withoutresidue(det, hadamard);
  return true;
}

double cumf(double f, double dfn, double dfd) {
  if (f <= 0) return 1;
  return incbeta(dfd / 2, dfn / 2, dfd / (dfd + dfn * f));
}

Tboxm boxmtest(const Tmyarray& a, Tpermutationrun& run) {
  const TarrayDD scaled = boxmscaled(a);
  const Tboxmdata d{scaled, a.numrows, a.numcolumns, a.numgroups1};
  Tboxm t;
  Tboxmstatus status = Tboxmstatus::formed;
  t.M = boxmstatistic(d, a.group1nums.data(), status);
  if (status == Tboxmstatus::singular) t.refusal = singularcovariance;
  if (status == Tboxmstatus::nonpositive)
    t.refusal = QStringLiteral("Non-positive determinant of pooled covariance matrix");
  if (!t.refusal.isEmpty()) return t;
  boxmF(d, groupsizes(a), t);
  boxmmontecarlo(d, a.group1nums, run, t);
  return t;
}

}  // namespace vemra
