// The Golub-Reinsch singular value decomposition in the form of Numerical
// Recipes (svdcmp). The loops that the textbook runs down a column are run
// along the rows of the row-major matrices instead, with every sum taken in
// the textbook's order, and the plane rotations of each QR sweep are applied
// row by row after the sweep (their angles do not depend on U or V): the
// results are those of the textbook loops, bit for bit.

#include "svd.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "eigen.h"
#include "interrupt.h"
#include "lapackcalls.h"
#include "mathfunctions.h"
#include "roundingzero.h"

namespace vemra {

namespace {

// From this many multiply-adds (m n min(m, n), about 30 x 30) on, LAPACK's
// divide and conquer decomposition is faster than the textbook loops.
constexpr double lapacksvdwork = 25000;

struct Trotation {
  double c, s;
};

// Applies the rotations rot[t] of a cancellation to the column pairs
// (nm, l + t) of every row 1..rows of x, in order.
void applycancellation(TarrayDD& x, std::int32_t rows, const std::vector<Trotation>& rot, std::int32_t nm,
                       std::int32_t l) {
  for (std::int32_t r = 1; r <= rows; ++r) {
    double* row = x[r].data();
    for (std::size_t t = 0; t < rot.size(); ++t) {
      double& p = row[nm];
      double& q = row[l + static_cast<std::int32_t>(t)];
      const double y = p, z = q;
      p = y * rot[t].c + z * rot[t].s;
      q = z * rot[t].c - y * rot[t].s;
    }
  }
}

// The rotations of one QR sweep, the t-th on the columns (first + t,
// first + t + 1). The element that a rotation passes on to the next is kept in
// a register, and four rows are worked at once: each row is a chain of
// dependent steps, and four chains keep the arithmetic units busy.
void applysweep(TarrayDD& x, std::int32_t rows, const std::vector<Trotation>& rot, std::int32_t first) {
  const std::size_t nrot = rot.size();
  if (nrot == 0) return;
  const Trotation* rt = rot.data();
  std::int32_t r = 1;
  for (; r + 3 <= rows; r += 4) {
    double* row0 = x[r].data() + first;
    double* row1 = x[r + 1].data() + first;
    double* row2 = x[r + 2].data() + first;
    double* row3 = x[r + 3].data() + first;
    double y0 = row0[0], y1 = row1[0], y2 = row2[0], y3 = row3[0];
    for (std::size_t t = 0; t < nrot; ++t) {
      const double c = rt[t].c, s = rt[t].s;
      const double z0 = row0[t + 1], z1 = row1[t + 1], z2 = row2[t + 1], z3 = row3[t + 1];
      row0[t] = y0 * c + z0 * s;
      row1[t] = y1 * c + z1 * s;
      row2[t] = y2 * c + z2 * s;
      row3[t] = y3 * c + z3 * s;
      y0 = z0 * c - y0 * s;
      y1 = z1 * c - y1 * s;
      y2 = z2 * c - y2 * s;
      y3 = z3 * c - y3 * s;
    }
    row0[nrot] = y0;
    row1[nrot] = y1;
    row2[nrot] = y2;
    row3[nrot] = y3;
  }
  for (; r <= rows; ++r) {
    double* row = x[r].data() + first;
    double y = row[0];
    for (std::size_t t = 0; t < nrot; ++t) {
      const double z = row[t + 1];
      row[t] = y * rt[t].c + z * rt[t].s;
      y = z * rt[t].c - y * rt[t].s;
    }
    row[nrot] = y;
  }
}

class Tsvd {
 public:
  Tsvd(TarrayDD& a, std::int32_t m, std::int32_t n, TarrayD& w, TarrayDD& v)
      : a_(a), m_(m), n_(n), w_(w), v_(v), r_(n + 1), work_(n + 2) {}

  // False when a singular value did not converge.
  bool run() {
    bidiagonalise();
    accumulateright();
    accumulateleft();
    return diagonalise();
  }

 private:
  // work[j] := sum_{k=k0..m} a[k][c] a[k][j] for j = j0..n, in k order.
  void columndots(std::int32_t c, std::int32_t k0, std::int32_t j0) {
    double* s = work_.data();
    for (std::int32_t j = j0; j <= n_; ++j) s[j] = 0.0;
    for (std::int32_t k = k0; k <= m_; ++k) {
      const double* row = a_[k].data();
      const double akc = row[c];
      for (std::int32_t j = j0; j <= n_; ++j) s[j] += akc * row[j];
    }
  }

  // a[k][j] += f[j] a[k][c] for k = k0..m, j = j0..n, with f held in work.
  void columnupdate(std::int32_t c, std::int32_t k0, std::int32_t j0) {
    const double* f = work_.data();
    for (std::int32_t k = k0; k <= m_; ++k) {
      double* row = a_[k].data();
      const double akc = row[c];
      for (std::int32_t j = j0; j <= n_; ++j) row[j] += f[j] * akc;
    }
  }

  void bidiagonalise() {
    double g = 0.0, scale = 0.0;
    anorm_ = 0.0;
    for (std::int32_t i = 1; i <= n_; ++i) {
      checkinterrupt();
      const std::int32_t l = i + 1;
      r_[i] = scale * g;
      g = scale = 0.0;
      double s = 0.0;
      if (i <= m_) {
        for (std::int32_t k = i; k <= m_; ++k) scale += std::fabs(a_[k][i]);
        if (scale != 0.0) {
          for (std::int32_t k = i; k <= m_; ++k) {
            a_[k][i] /= scale;
            s += a_[k][i] * a_[k][i];
          }
          const double f = a_[i][i];
          g = -withsign(std::sqrt(s), f);
          const double h = f * g - s;
          a_[i][i] = f - g;
          columndots(i, i, l);
          for (std::int32_t j = l; j <= n_; ++j) work_[j] /= h;
          columnupdate(i, i, l);
          for (std::int32_t k = i; k <= m_; ++k) a_[k][i] *= scale;
        }
      }
      w_[i] = scale * g;
      g = s = scale = 0.0;
      if (i <= m_ && i != n_) {
        double* ai = a_[i].data();
        for (std::int32_t k = l; k <= n_; ++k) scale += std::fabs(ai[k]);
        if (scale != 0.0) {
          for (std::int32_t k = l; k <= n_; ++k) {
            ai[k] /= scale;
            s += ai[k] * ai[k];
          }
          const double f = ai[l];
          g = -withsign(std::sqrt(s), f);
          const double h = f * g - s;
          ai[l] = f - g;
          for (std::int32_t k = l; k <= n_; ++k) r_[k] = ai[k] / h;
          for (std::int32_t j = l; j <= m_; ++j) {
            double* aj = a_[j].data();
            double sj = 0.0;
            for (std::int32_t k = l; k <= n_; ++k) sj += aj[k] * ai[k];
            for (std::int32_t k = l; k <= n_; ++k) aj[k] += sj * r_[k];
          }
          for (std::int32_t k = l; k <= n_; ++k) ai[k] *= scale;
        }
      }
      anorm_ = std::fmax(anorm_, std::fabs(w_[i] + std::fabs(r_[i])));
    }
    lastg_ = g;
  }

  // V from the right-hand Householder vectors stored in the rows of a.
  void accumulateright() {
    double g = lastg_;
    std::int32_t l = n_ + 1;
    for (std::int32_t i = n_; i >= 1; --i) {
      checkinterrupt();
      if (i < n_) {
        if (g != 0.0) {
          const double* ai = a_[i].data();
          for (std::int32_t j = l; j <= n_; ++j) v_[j][i] = (ai[j] / ai[l]) / g;
          double* s = work_.data();
          for (std::int32_t j = l; j <= n_; ++j) s[j] = 0.0;
          for (std::int32_t k = l; k <= n_; ++k) {
            const double* vk = v_[k].data();
            for (std::int32_t j = l; j <= n_; ++j) s[j] += ai[k] * vk[j];
          }
          for (std::int32_t k = l; k <= n_; ++k) {
            double* vk = v_[k].data();
            const double vki = vk[i];
            for (std::int32_t j = l; j <= n_; ++j) vk[j] += s[j] * vki;
          }
        }
        for (std::int32_t j = l; j <= n_; ++j) v_[i][j] = v_[j][i] = 0.0;
      }
      v_[i][i] = 1.0;
      g = r_[i];
      l = i;
    }
  }

  // U from the left-hand Householder vectors stored in the columns of a.
  void accumulateleft() {
    for (std::int32_t i = std::min(m_, n_); i >= 1; --i) {
      checkinterrupt();
      const std::int32_t l = i + 1;
      double g = w_[i];
      for (std::int32_t j = l; j <= n_; ++j) a_[i][j] = 0.0;
      if (g != 0.0) {
        g = 1.0 / g;
        columndots(i, l, l);
        const double aii = a_[i][i];
        for (std::int32_t j = l; j <= n_; ++j) work_[j] = (work_[j] / aii) * g;
        columnupdate(i, i, l);
        for (std::int32_t j = i; j <= m_; ++j) a_[j][i] *= g;
      } else {
        for (std::int32_t j = i; j <= m_; ++j) a_[j][i] = 0.0;
      }
      a_[i][i] += 1.0;
    }
  }

  bool negligible(double x) const { return std::fabs(x) + anorm_ == anorm_; }

  // Zeroes r[l] when w[l - 1] is negligible, rotating columns l - 1 and i of U.
  void cancel(std::int32_t l, std::int32_t k) {
    const std::int32_t nm = l - 1;
    double c = 0.0, s = 1.0;
    rotations_.clear();
    for (std::int32_t i = l; i <= k; ++i) {
      const double f = s * r_[i];
      r_[i] = c * r_[i];
      if (negligible(f)) break;
      const double g = w_[i];
      double h = hypot2(f, g);
      w_[i] = h;
      h = 1.0 / h;
      c = g * h;
      s = -f * h;
      rotations_.push_back({c, s});
    }
    applycancellation(a_, m_, rotations_, nm, l);
  }

  // One implicit-shift QR sweep over the block l..k.
  void qrsweep(std::int32_t l, std::int32_t k) {
    double z = w_[k];
    double x = w_[l];
    const std::int32_t nm = k - 1;
    double y = w_[nm];
    double g = r_[nm];
    double h = r_[k];
    double f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2.0 * h * y);
    g = hypot2(f, 1.0);
    f = ((x - z) * (x + z) + h * ((y / (f + withsign(g, f))) - h)) / x;
    double c = 1.0, s = 1.0;
    rotations_.clear();
    rotationsu_.clear();
    for (std::int32_t j = l; j <= nm; ++j) {
      const std::int32_t i = j + 1;
      g = r_[i];
      y = w_[i];
      h = s * g;
      g = c * g;
      z = hypot2(f, h);
      r_[j] = z;
      c = f / z;
      s = h / z;
      f = x * c + g * s;
      g = g * c - x * s;
      h = y * s;
      y *= c;
      rotations_.push_back({c, s});
      z = hypot2(f, h);
      w_[j] = z;
      if (z != 0.0) {
        z = 1.0 / z;
        c = f * z;
        s = h * z;
      }
      f = c * g + s * y;
      x = c * y - s * g;
      rotationsu_.push_back({c, s});
    }
    applysweep(v_, n_, rotations_, l);
    applysweep(a_, m_, rotationsu_, l);
    r_[l] = 0.0;
    r_[k] = f;
    w_[k] = x;
  }

  bool diagonalise() {
    for (std::int32_t k = n_; k >= 1; --k) {
      checkinterrupt();
      for (int its = 1;; ++its) {
        bool cancellation = true;
        std::int32_t l;
        for (l = k; l >= 1; --l) {
          if (negligible(r_[l])) {
            cancellation = false;
            break;
          }
          if (negligible(w_[l - 1])) break;
        }
        if (cancellation) cancel(l, k);
        const double z = w_[k];
        if (l == k) {
          if (z < 0.0) {
            w_[k] = -z;
            for (std::int32_t j = 1; j <= n_; ++j) v_[j][k] = -v_[j][k];
          }
          break;
        }
        if (its == 100) return false;
        qrsweep(l, k);
      }
    }
    return true;
  }

  TarrayDD& a_;
  const std::int32_t m_, n_;
  TarrayD& w_;
  TarrayDD& v_;
  TarrayD r_;
  TarrayD work_;
  double anorm_ = 0.0;
  double lastg_ = 0.0;
  std::vector<Trotation> rotations_, rotationsu_;
};

}  // namespace

double hypot2(double p, double q) {
  const double x = std::fabs(p), y = std::fabs(q);
  if (x > y) return x * std::sqrt(1.0 + (y / x) * (y / x));
  if (y != 0.0) return y * std::sqrt(1.0 + (x / y) * (x / y));
  return 0.0;
}

void svd(TarrayDD& a, std::int32_t m, std::int32_t n, TarrayD& w, TarrayDD& v, std::int32_t& err) {
  const bool converged = static_cast<double>(m) * n * std::min(m, n) >= lapacksvdwork && detail::allfinite(a, m, n)
                             ? detail::lapacksvd(a, m, n, w, v)
                             : Tsvd(a, m, n, w, v).run();
  if (!converged) err = 1;
}

void thinsvd(const TarrayDD& a, std::int32_t m, std::int32_t n, TarrayDD& U, TarrayD& w, TarrayDD& V,
             std::int32_t& err) {
  const std::int32_t q = std::min(m, n);
  w = TarrayD(q + 1);
  if (m >= n) {
    U = a;
    V = TarrayDD(n + 1, n + 1);
    svd(U, m, n, w, V, err);
    return;
  }
  V = TarrayDD(n + 1, m + 1);
  for (std::int32_t i = 1; i <= m; ++i)
    for (std::int32_t j = 1; j <= n; ++j) V[j][i] = a[i][j];
  U = TarrayDD(m + 1, m + 1);
  svd(V, n, m, w, U, err);
}

void svd2(TarrayEE& a, std::int32_t m, std::int32_t n, TarrayE& w, TarrayEE& v, std::int32_t& err) {
  svd(a, m, n, w, v, err);
}

void svdsolve(const TarrayDD& u, const TarrayD& w, const TarrayDD& v, std::int32_t m, std::int32_t n,
              std::int32_t /*mp*/, std::int32_t np, const TarrayD& b, TarrayD& x) {
  TarrayD t(np + 1);
  for (std::int32_t i = 1; i <= m; ++i) {
    const double* ui = u[i].data();
    for (std::int32_t j = 1; j <= n; ++j) t[j] += ui[j] * b[i];
  }
  for (std::int32_t j = 1; j <= n; ++j) t[j] = w[j] == 0.0 ? 0.0 : t[j] / w[j];
  for (std::int32_t j = 1; j <= n; ++j) {
    const double* vj = v[j].data();
    double s = 0.0;
    for (std::int32_t jj = 1; jj <= n; ++jj) s += vj[jj] * t[jj];
    x[j] = s;
  }
}

void svdsolve2(const TarrayEE& u, const TarrayE& w, const TarrayEE& v, std::int32_t m, std::int32_t n,
               std::int32_t mp, std::int32_t np, const TarrayE& b, TarrayE& x) {
  svdsolve(u, w, v, m, n, mp, np, b, x);
}

void svdreorder(TarrayDD& u, TarrayDD& v, TarrayD& w, std::int32_t m, std::int32_t n) {
  TarrayD su(m + 1), sv(n + 1);
  auto movecolumn = [&](std::int32_t from, std::int32_t to) {
    for (std::int32_t k = 1; k <= m; ++k) u[k][to] = u[k][from];
    for (std::int32_t k = 1; k <= n; ++k) v[k][to] = v[k][from];
  };
  std::int32_t inc = 1;
  do {
    inc = 3 * inc + 1;
  } while (inc <= n);
  do {
    inc /= 3;
    for (std::int32_t i = inc + 1; i <= n; ++i) {
      const double sw = w[i];
      for (std::int32_t k = 1; k <= m; ++k) su[k] = u[k][i];
      for (std::int32_t k = 1; k <= n; ++k) sv[k] = v[k][i];
      std::int32_t j = i;
      while (w[j - inc] < sw) {
        w[j] = w[j - inc];
        movecolumn(j - inc, j);
        j -= inc;
        if (j <= inc) break;
      }
      w[j] = sw;
      for (std::int32_t k = 1; k <= m; ++k) u[k][j] = su[k];
      for (std::int32_t k = 1; k <= n; ++k) v[k][j] = sv[k];
    }
  } while (inc > 1);
  // Elements within rounding of zero (of the vectors' unit length) count as
  // neither negative nor positive. Where neither sign holds the majority,
  // the decomposition's own choice, which rounding makes, would stand: the
  // leading element of V's column decides instead.
  for (std::int32_t k = 1; k <= n; ++k) {
    std::int32_t negatives = 0, positives = 0;
    const auto tally = [&](double x) {
      if (!zerowithinrounding(x, 1.0)) ++(x < 0.0 ? negatives : positives);
    };
    for (std::int32_t i = 1; i <= m; ++i) tally(u[i][k]);
    for (std::int32_t j = 1; j <= n; ++j) tally(v[j][k]);
    const bool undecided = negatives <= (m + n) / 2 && positives <= (m + n) / 2;
    if (negatives > (m + n) / 2 || (undecided && leadingelement(v, n, k) < 0.0)) {
      for (std::int32_t i = 1; i <= m; ++i) u[i][k] = -u[i][k];
      for (std::int32_t j = 1; j <= n; ++j) v[j][k] = -v[j][k];
    }
  }
}

}  // namespace vemra
