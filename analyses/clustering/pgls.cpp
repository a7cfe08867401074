/*
 * Fits a straight line of y on x by generalised least squares, with covariances taken from the
 * path lengths that taxa share in a tree, and profiles log-likelihoods over Pagel's lambda. Rows
 * with both values known are first packed into 1-based vectors, and the covariance matrix is built
 * in that same packed order, so the two must stay together. The fit takes a matrix that is ready
 * for use, while the profiles scale the matrix anew for each lambda. Failures come back as message
 * text, and an empty string means success.
 */
#include "pgls.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <numerics/linsolve.h>
#include <numerics/parallel.h>

#include "contrasts.h"

namespace vemra {

namespace {

constexpr double kpglsnan = std::numeric_limits<double>::quiet_NaN();
const QString kpglsxcx = QStringLiteral("Matrix X\u00B4C^(-1)X not invertible - failed");

// The tree as arrays by node number (the root is node 0): parent, depth and
// the path length from the root, the root's own branches counted 0.
struct Tpglsnodes {
  std::vector<std::int32_t> parent, depth;
  std::vector<double> sum;
  std::vector<std::int32_t> leafoftaxon;  // by taxon

  // Numbers the nodes in pre-order, so a parent's entries exist before its children read them.
  // leafoftaxon must already be sized for the largest taxon number.
  void add(const nodeT* n, std::int32_t up) {
    const auto k = static_cast<std::int32_t>(parent.size());
    parent.push_back(up);
    depth.push_back(up < 0 ? 0 : depth[up] + 1);
    // The test covers the root (up is -1) and its two children (up is 0); from the next level
    // down, branch lengths add up.
    sum.push_back(up <= 0 ? 0.0 : sum[up] + n->branchlength);
    if (n->left && n->right) {
      add(n->left, k);
      add(n->right, k);
    } else {
      leafoftaxon[n->taxon] = k;
    }
  }
  // Finds the deepest common ancestor: the deeper node climbs until the depths agree, then both
  // climb together until they meet. Depth counts nodes, not branch length.
  std::int32_t deepestabove(std::int32_t a, std::int32_t b) const {
    while (depth[a] > depth[b]) a = parent[a];
    while (depth[b] > depth[a]) b = parent[b];
    while (a != b) a = parent[a], b = parent[b];
    return a;
  }
};

// v := A u for the n x n matrix A.
void pglsmatvec(const TarrayDD& A, const TarrayD& u, TarrayD& v, std::int32_t n) {
  // v is written while u is still being read, so the two must be different arrays.
  for (std::int32_t i = 1; i <= n; ++i) {
    double s = 0;
    for (std::int32_t j = 1; j <= n; ++j) s += A[i][j] * u[j];
    v[i] = s;
  }
}

double pglsdot(const TarrayD& a, const TarrayD& b, std::int32_t n) {
  double s = 0;
  for (std::int32_t i = 1; i <= n; ++i) s += a[i] * b[i];
  return s;
}

// a^-1 of a small matrix by gaussinvert; false when it is singular.
bool pglsinvert(TarrayDD& a, std::int32_t n) {
  // gaussinvert also solves for a right-hand side; this one is a placeholder whose result is not
  // read.
  TarrayDD rhs(n + 1, 2);
  std::int32_t err = 0;
  gaussinvert(a, n, rhs, 1, err);
  return err == 0;
}

// ln det V from the diagonal of its LU decomposition; NaN when V is singular
// or its determinant is not positive.
double pglslogdet(const TarrayDD& V, std::int32_t n) {
  TarrayDD lu = V;
  TarrayI indx(n + 1);
  double sign = 0;
  if (!ludecompose(lu, n, indx, sign)) return kpglsnan;
  double s = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    // Each negative pivot flips the sign that the row exchanges left. Pivots 2 and -3 with sign -1
    // end at +1, and the sum is ln 6. Adding logarithms avoids overflow of the product.
    if (lu[i][i] < 0) sign = -sign;
    s += std::log(std::fabs(lu[i][i]));
  }
  return sign > 0 ? s : kpglsnan;
}

// The GLS line with V^-1 given; false when X'V^-1X is singular. Ainv
// receives (X'V^-1X)^-1, e the residuals.
bool pglsline(const TarrayDD& Vinv, const Tpglsrows& r, double& intercept, double& slope, TarrayDD& Ainv,
              TarrayD& e) {
  const std::int32_t n = r.nred;
  TarrayD one(n + 1), v1(n + 1), vx(n + 1), vy(n + 1);
  one.fill(1);
  pglsmatvec(Vinv, one, v1, n);
  pglsmatvec(Vinv, r.vecx, vx, n);
  pglsmatvec(Vinv, r.vecy, vy, n);
  Ainv = TarrayDD(3, 3);
  // Builds the normal equations. With V the identity, x = 1, 2, 3 and y = 2, 4, 6, the matrix is
  // (3, 6; 6, 14) and the right side (12, 28), giving intercept 0 and slope 2. A constant x makes
  // the matrix singular.
  Ainv[1][1] = pglsdot(one, v1, n);
  Ainv[1][2] = Ainv[2][1] = pglsdot(one, vx, n);
  Ainv[2][2] = pglsdot(r.vecx, vx, n);
  if (!pglsinvert(Ainv, 2)) return false;
  const double b1 = pglsdot(one, vy, n), b2 = pglsdot(r.vecx, vy, n);
  intercept = Ainv[1][1] * b1 + Ainv[1][2] * b2;
  slope = Ainv[2][1] * b1 + Ainv[2][2] * b2;
  e = TarrayD(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) e[i] = r.vecy[i] - (intercept + slope * r.vecx[i]);
  return true;
}

double pglsquadratic(const TarrayDD& Vinv, const TarrayD& a, const TarrayD& b, std::int32_t n) {
  TarrayD vb(n + 1);
  pglsmatvec(Vinv, b, vb, n);
  return pglsdot(a, vb, n);
}

// z - alpha with alpha the GLS mean of z.
TarrayD pglscentred(const TarrayDD& Vinv, const TarrayD& z, std::int32_t n) {
  TarrayD one(n + 1);
  one.fill(1);
  // With V the identity this is the plain mean: z = 1, 2, 6 gives alpha 3 and centred values -2,
  // -1, 3.
  const double alpha = pglsquadratic(Vinv, one, z, n) / pglsquadratic(Vinv, one, one, n);
  TarrayD w(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) w[i] = z[i] - alpha;
  return w;
}

// The four log-likelihoods at one lambda. A value stays NaN when its step fails, and the flags
// tell pglsprofiles which matrix was to blame.
struct Tpglspoint {
  double x = kpglsnan, y = kpglsnan, both = kpglsnan, resid = kpglsnan;
  bool vfailed = false, kfailed = false, rfailed = false;
};

Tpglspoint pglspoint(const TarrayDD& C0, const Tpglsrows& r, double lambda) {
  Tpglspoint p;
  const std::int32_t n = r.nred;
  const TarrayDD V = pagelscaled(C0, n, lambda);
  TarrayDD Vinv = V;
  if (!pglsinvert(Vinv, n)) {
    p.vfailed = true;
    return p;
  }
  // A NaN here spreads to all four results without setting a flag, and pglsmaximum then passes
  // over this lambda.
  const double logdetV = pglslogdet(V, n);
  const double ln2pi = std::log(2 * std::numbers::pi);
  const TarrayD wx = pglscentred(Vinv, r.vecx, n), wy = pglscentred(Vinv, r.vecy, n);
  const double qxx = pglsquadratic(Vinv, wx, wx, n), qyy = pglsquadratic(Vinv, wy, wy, n);
  const double qxy = pglsquadratic(Vinv, wx, wy, n);
  auto single = [&](double Q) {
    const double s2 = Q / (n - 1);
    return -(n / 2.0) * std::log(2 * std::numbers::pi * s2) - logdetV / 2 - Q / (2 * s2);
  };
  p.x = single(qxx);
  p.y = single(qyy);

  TarrayDD S(3, 3);
  S[1][1] = qxx / (n - 2), S[1][2] = S[2][1] = qxy / (n - 2), S[2][2] = qyy / (n - 2);
  const double detS = S[1][1] * S[2][2] - S[1][2] * S[2][1];
  TarrayDD Sinv = S;
  // detS comes from S itself because Sinv is inverted in place, and it must be positive for the
  // logarithm below.
  if (pglsinvert(Sinv, 2) && detS > 0) {
    // w'K^-1 w = sum_ab (S^-1)_ab (a - alpha_a)' V^-1 (b - alpha_b).
    const double quad = Sinv[1][1] * qxx + 2 * Sinv[1][2] * qxy + Sinv[2][2] * qyy;
    // The joint matrix is the Kronecker product of the 2 x 2 S and the n x n V, so its log
    // determinant is n ln det S + 2 ln det V.
    p.both = -n * ln2pi - (n * std::log(detS) + 2 * logdetV) / 2 - quad / 2;
  } else {
    p.kfailed = true;
  }

  double intercept = 0, slope = 0;
  TarrayDD Ainv;
  TarrayD e;
  if (pglsline(Vinv, r, intercept, slope, Ainv, e)) {
    const double R = pglsquadratic(Vinv, e, e, n);
    const double s2 = R / n;
    p.resid = -(n / 2.0) * ln2pi - (n * std::log(s2) + logdetV) / 2 - R / (2 * s2);
  } else {
    p.rfailed = true;
  }
  return p;
}

// The smallest lambda of the largest finite value (NaN never counts).
double pglsmaximum(const TarrayD& profile) {
  // Slot 1 is lambda 0 and slot 351 is lambda 0.35. The result stays -1 if no value in the profile
  // can be used.
  double best = -HUGE_VAL, lambda = -1;
  for (std::int32_t i = 1; i <= 1001; ++i)
    if (profile[i] > best) best = profile[i], lambda = (i - 1) / 1000.0;
  return lambda;
}

}  // namespace

Tpglsrows pglsrows(const TarrayDD& data, std::int32_t M) {
  Tpglsrows r;
  r.vecx = TarrayD(M + 1);
  r.vecy = TarrayD(M + 1);
  r.index = TarrayI(M + 1);
  r.invindex = TarrayI(M + 1);
  r.invindex.fill(2147483647);
  // Row 1 is left out. With M = 5 and y missing in row 3, index holds 2, 4, 5 and invindex[4] is
  // 2, while invindex[3] keeps its filler.
  for (std::int32_t row = 2; row <= M; ++row) {
    if (ismissing(data[row][1]) || ismissing(data[row][2])) continue;
    ++r.nred;
    r.vecx[r.nred] = data[row][1];
    r.vecy[r.nred] = data[row][2];
    r.index[r.nred] = row;
    r.invindex[row] = r.nred;
  }
  return r;
}

QString pglscovariance(const treeT& tree, std::int32_t M, const Tpglsrows& rows, TarrayDD& C) {
  if (!tree.root || M > 511 || !taxamatchrows(tree.root, M))
    return QStringLiteral("Number of data rows does not match number of taxa in tree");
  // Both pglsfit and the joint likelihood divide by n - 2, which two rows would make zero.
  if (rows.nred < 3) return QStringLiteral("At least 3 rows with known x and y required");
  Tpglsnodes t;
  t.leafoftaxon.assign(static_cast<std::size_t>(M) + 1, -1);
  t.add(tree.root, -1);
  const std::int32_t n = rows.nred;
  C = TarrayDD(n + 1, n + 1);
  for (std::int32_t k = 1; k <= n; ++k) {
    const std::int32_t a = t.leafoftaxon[rows.index[k]];
    C[k][k] = t.sum[a];
    // The covariance of two taxa is the path length down to their deepest common ancestor, and it
    // is 0 for taxa that part at the root.
    for (std::int32_t l = 1; l < k; ++l) C[k][l] = C[l][k] = t.sum[t.deepestabove(a, t.leafoftaxon[rows.index[l]])];
  }
  return QString();
}

// Only the off-diagonal entries shrink: at lambda 0.25 a covariance of 4 becomes 1. Lambda 1 gives
// back C0, and lambda 0 leaves the taxa uncorrelated.
TarrayDD pagelscaled(const TarrayDD& C0, std::int32_t n, double lambda) {
  TarrayDD V = C0;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      if (i != j) V[i][j] *= lambda;
  return V;
}

QString pglsfit(const TarrayDD& V, const Tpglsrows& rows, Tpglsfit& fit) {
  const std::int32_t n = rows.nred;
  TarrayDD Vinv = V;
  if (!pglsinvert(Vinv, n)) return QStringLiteral("Phylogenetic matrix not invertible - failed");
  TarrayDD Ainv;
  TarrayD e;
  Tpglsfit f;
  if (!pglsline(Vinv, rows, f.intercept, f.slope, Ainv, e)) return kpglsxcx;
  // Two degrees of freedom go to the intercept and slope, so n must exceed 2. The caller's fit is
  // written only after both inversions succeed.
  const double s2 = pglsquadratic(Vinv, e, e, n) / (n - 2);
  f.interceptstd = std::sqrt(Ainv[1][1] * s2);
  f.slopestd = std::sqrt(Ainv[2][2] * s2);
  fit = f;
  return QString();
}

Tpglsprofileoutcome pglsprofiles(const TarrayDD& C0, const Tpglsrows& rows, Tpglsprofiles& profiles,
                                 const std::function<void(int)>& progress, bool parallel) {
  std::vector<Tpglspoint> points(1002);
  const std::int64_t block = 77;  // 13 blocks of lambdas between progress reports
  for (std::int64_t first = 1; first <= 1001; first += block) {
    if (progress) progress(static_cast<int>((first - 1) * 100 / 1001));
    const std::int64_t last = std::min<std::int64_t>(1001, first + block - 1);
    // Each job writes only its own slot of points, so the order in which the lambdas finish does
    // not matter.
    parallelfor(first, last, [&](std::int64_t i) { points[i] = pglspoint(C0, rows, (i - 1) / 1000.0); }, parallel);
  }
  Tpglsprofileoutcome outcome;
  Tpglsprofiles p;
  for (TarrayD* profile : {&p.xprofile, &p.yprofile, &p.bothprofile, &p.residprofile}) *profile = TarrayD(1002);
  for (std::int32_t i = 1; i <= 1001; ++i) {
    const Tpglspoint& q = points[i];
    // One singular V abandons the whole run and leaves the caller's profiles untouched. The other
    // failures only add a warning, and just the first one met is reported.
    if (q.vfailed) return {QStringLiteral("V(lambda) matrix not invertible - Pagel lambda failed"), {}};
    if (outcome.warnings.isEmpty() && (q.kfailed || q.rfailed))
      outcome.warnings << (q.kfailed ? QStringLiteral("Kronecker matrix not invertible - failed") : kpglsxcx);
    p.xprofile[i] = q.x, p.yprofile[i] = q.y, p.bothprofile[i] = q.both, p.residprofile[i] = q.resid;
  }
  p.lambdamax1 = pglsmaximum(p.xprofile);
  p.lambdamax2 = pglsmaximum(p.yprofile);
  p.lambdamaxboth = pglsmaximum(p.bothprofile);
  p.lambdamaxresid = pglsmaximum(p.residprofile);
  profiles = std::move(p);
  return outcome;
}

}  // namespace vemra
