#include "rankcorr.h"

#include <cmath>

#include "sorting.h"
#include "mathfunctions.h"

namespace vemra {

namespace {

// The mid-ranks of x and y in one order of the pairs, with the tie sums
// sum(t^3 - t) of each variable: sorted by x and ranked, then sorted by y
// (carrying the x ranks) and ranked, so wy ends ascending.
struct Tranks {
  TarrayD wx, wy;
  double sf = 0.0, sg = 0.0;
  double en3n = 0.0, fac = 0.0;
  double d = 0.0;

  Tranks(const TarrayD& x, const TarrayD& y, std::int32_t n) : wx(n + 1), wy(n + 1) {
    for (std::int32_t j = 1; j <= n; ++j) {
      wx[j] = x[j];
      wy[j] = y[j];
    }
    heapsort2(n, wx, wy);
    rankties(n, wx, sf);
    heapsort2(n, wy, wx);
    rankties(n, wy, sg);
    for (std::int32_t j = 1; j <= n; ++j) d += (wx[j] - wy[j]) * (wx[j] - wy[j]);
    const double dn = n;
    en3n = dn * dn * dn - dn;
    fac = (1.0 - sf / en3n) * (1.0 - sg / en3n);
  }
};

// Counts the pairings pi of the ranks whose sum of (wx[i] - wy[pi(i)])^2
// gives a rho with rho^2 >= threshold; positions take the ranks of y in turn.
class Tpairings {
 public:
  static constexpr std::int32_t maxn = 12;

  Tpairings(const Tranks& r, std::int32_t n, double c, double s, double threshold)
      : n_(n), en3n_(r.en3n), c_(c), s_(s), threshold_(threshold) {
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) square_[i][j] = (r.wx[i] - r.wy[j]) * (r.wx[i] - r.wy[j]);
  }

  std::int64_t count() {
    count_ = 0;
    visit(1, 0.0);
    return count_;
  }

 private:
  const std::int32_t n_;
  const double en3n_, c_, s_, threshold_;
  double square_[maxn + 1][maxn + 1] = {};
  bool used_[maxn + 1] = {};
  std::int64_t count_ = 0;

  void visit(std::int32_t i, double partial) {
    if (i > n_) {
      const double rs = (1.0 - (6.0 / en3n_) * (partial + c_)) / s_;
      if (rs * rs >= threshold_) ++count_;
      return;
    }
    for (std::int32_t j = 1; j <= n_; ++j) {
      if (used_[j]) continue;
      used_[j] = true;
      visit(i + 1, partial + square_[i][j]);
      used_[j] = false;
    }
  }
};

}  // namespace

void spearman(const TarrayD& x, const TarrayD& y, std::int32_t n, double& d, double& zd, double& pd, double& rs,
              double& prs) {
  const Tranks r(x, y, n);
  d = r.d;
  if (r.fac == 0.0) {
    zd = 0.0;
    pd = 1.0;
    rs = 0.0;
    prs = 1.0;
    return;
  }
  const double dn = n;
  const double aved = r.en3n / 6.0 - (r.sf + r.sg) / 12.0;
  const double vard = (dn - 1.0) * dn * dn * (dn + 1.0) * (dn + 1.0) / 36.0 * r.fac;
  zd = (d - aved) / std::sqrt(vard);
  pd = erfcomp(std::fabs(zd) / 1.4142136);
  rs = (1.0 - (6.0 / r.en3n) * (d + (r.sf + r.sg) / 12.0)) / std::sqrt(r.fac);
  const double g = (rs + 1.0) * (1.0 - rs);
  if (g > 0.0) {
    const double t = rs * std::sqrt((dn - 2.0) / g);
    prs = incbeta((dn - 2.0) / 2.0, 0.5, (dn - 2.0) / (dn - 2.0 + t * t));
  } else {
    prs = 0.0;
  }
}

void spearmanexact(const TarrayD& x, const TarrayD& y, std::int32_t n, double& p) {
  const Tranks r(x, y, n);
  const double s = std::sqrt(r.fac);
  if (s == 0.0) {
    p = 1.0;
    return;
  }
  const double c = (r.sf + r.sg) / 12.0;
  const double rs = (1.0 - (6.0 / r.en3n) * (r.d + c)) / s;
  // rho takes finitely many exact values; the tolerance absorbs the rounding
  // between pairings that reach the observed |rho| from different sums.
  const double threshold = rs * rs * (1.0 - 1e-12);
  std::int32_t factorial = 1;
  for (std::int32_t i = 2; i <= n; ++i) factorial *= i;
  p = static_cast<double>(Tpairings(r, n, c, s, threshold).count()) / factorial;
}

void kendalltau(const TarrayD& x, const TarrayD& y, std::int32_t n, double& tau, double& z, double& p) {
  // Only the order of the values counts: the pairs are compared by their
  // ranks, which tie values equal within rounding (rowranks) and neither
  // underflow nor overflow in any unit.
  double ties = 0.0;
  const TarrayD rx = rowranks(x, n, ties), ry = rowranks(y, n, ties);
  double cx = 0.0, cy = 0.0, s = 0.0;
  for (std::int32_t j = 1; j < n; ++j)
    for (std::int32_t k = j + 1; k <= n; ++k) {
      const double a1 = rx[j] - rx[k], a2 = ry[j] - ry[k];
      if (a1 != 0.0 && a2 != 0.0) {
        cx += 1.0;
        cy += 1.0;
        s += (a1 > 0.0) == (a2 > 0.0) ? 1.0 : -1.0;
      } else {
        if (a1 != 0.0) cx += 1.0;
        if (a2 != 0.0) cy += 1.0;
      }
    }
  if (cx * cy <= 0.0) {
    tau = missingvalue;
    z = 0.0;
    p = 1.0;
    return;
  }
  tau = s / (std::sqrt(cx) * std::sqrt(cy));
  const double dn = n;
  const double var = (4.0 * dn + 10.0) / (9.0 * dn * (dn - 1.0));
  z = tau / std::sqrt(var);
  p = erfcomp(std::fabs(z) / 1.4142136);
}

}  // namespace vemra
