#include "procrustes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "geometry.h"
#include "numfailures.h"
#include "parallel.h"
#include "roundingzero.h"
#include "series.h"
#include "svd.h"

namespace vemra {

QString procrustesmessage(Tprocrustesstatus status) {
  switch (status) {
    case Tprocrustesstatus::ok: return {};
    case Tprocrustesstatus::toofew: return QStringLiteral("At least 2 rows and 4 columns required");
    case Tprocrustesstatus::wrongcolumns: return QStringLiteral("Wrong number of columns");
    case Tprocrustesstatus::missingvalues: return QStringLiteral("Missing values not supported");
    case Tprocrustesstatus::zerosize:
      return QStringLiteral("All landmarks coincide (centroid size 0) in row ");
    case Tprocrustesstatus::svdfailed: return QStringLiteral("SVD did not converge");
    case Tprocrustesstatus::zerovariance: return QStringLiteral("Zero variance in column");
    case Tprocrustesstatus::noeigenvector:
      return QStringLiteral("Procrustes rescaling failed: the specimens' correlation matrix gives no first "
                            "eigenvector; nothing was written");
    case Tprocrustesstatus::nonfinite:
      return QStringLiteral("The Procrustes fit gave values that are not finite numbers; nothing was written");
  }
  return {};
}

namespace {

// The work arrays of one d x d decomposition, made once per fit (per block
// of specimens when the fits run in parallel).
struct Tprocrustesrotation {
  TarrayDD a, v;
  TarrayD w;
  double r[3][3] = {};  // the rotation, r[row][column] from 0
  explicit Tprocrustesrotation(int d) : a(d + 1, d + 1), v(d + 1, d + 1), w(d + 1) {}

  // r := V D U' from the decomposition of the cross-product matrix held in
  // a[1..d][1..d] (a becomes U), D = I; without mirroring a reflection
  // (det r < 0) negates the column of V of the smallest singular value.
  // False when the decomposition failed.
  bool solve(int d, bool mirror) {
    std::int32_t err = 0;
    svd(a, d, d, w, v, err);
    if (err != 0) return false;
    form(d);
    if (!mirror && determinant(d) < 0) {
      int smallest = 1;
      for (int j = 2; j <= d; ++j)
        if (w[j] < w[smallest]) smallest = j;
      for (int i = 1; i <= d; ++i) v[i][smallest] = -v[i][smallest];
      form(d);
    }
    return true;
  }
  void form(int d) {
    for (int i = 0; i < d; ++i)
      for (int k = 0; k < d; ++k) {
        double s = 0.0;
        for (int j = 1; j <= d; ++j) s += v[i + 1][j] * a[k + 1][j];
        r[i][k] = s;
      }
  }
  double determinant(int d) const {
    if (d == 2) return r[0][0] * r[1][1] - r[0][1] * r[1][0];
    return r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) - r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
           r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
  }
};

// a[r][c] := sum over the n landmarks of y[r] x[c], for d-dimensional
// landmarks stored one after the other.
void procrustescross(const double* x, const double* y, std::int32_t n, int d, TarrayDD& a) {
  double s[3][3] = {};
  for (std::int32_t k = 0; k < n; ++k, x += d, y += d)
    for (int r = 0; r < d; ++r)
      for (int c = 0; c < d; ++c) s[r][c] += y[r] * x[c];
  for (int r = 0; r < d; ++r)
    for (int c = 0; c < d; ++c) a[r + 1][c + 1] = s[r][c];
}

// Every landmark row of x times r, then times factor.
void procrustesturn(double* x, std::int32_t n, int d, const double (&r)[3][3], double factor) {
  for (std::int32_t k = 0; k < n; ++k, x += d) {
    double p[3] = {};
    for (int c = 0; c < d; ++c)
      for (int j = 0; j < d; ++j) p[c] += x[j] * r[j][c];
    for (int c = 0; c < d; ++c) x[c] = p[c] * factor;
  }
}

double procrustesdot(const double* x, const double* y, std::int32_t n) {
  double s = 0.0;
  for (std::int32_t c = 0; c < n; ++c) s += x[c] * y[c];
  return s;
}

// sqrt(||X||^2) of the n centred coordinates x[0..n-1], the squares taken in
// the unit of the power of two that brings the largest into [0.5, 1)
// (exact), so that the size of landmarks near 1E-200 does not underflow to
// 0 nor lose digits in subnormal squares near 1E-160.
double centroidsize(const double* x, std::int32_t n) {
  double largest = 0.0;
  for (std::int32_t c = 0; c < n; ++c) largest = std::max(largest, std::fabs(x[c]));
  const double unit = unitscalefor(largest);
  double s = 0.0;
  for (std::int32_t c = 0; c < n; ++c) s += (x[c] * unit) * (x[c] * unit);
  return std::sqrt(s) / unit;
}

// Specimen i's coordinates, from 0.
double* procrustesrow(TarrayDD& x, std::int32_t i) { return x[i].data() + 1; }

Tprocrustesfit procrustesfailed(Tprocrustesfit fit, Tprocrustesstatus status) {
  fit.status = status;
  return fit;
}

// The fits of a sweep are spread over the cores in blocks of this many
// specimens (a fit takes well under a microsecond); each block has its own
// decomposition arrays.
constexpr std::int32_t procrustesblock = 128;

// The state of one two-dimensional fit.
class Trohlfslice {
 public:
  Trohlfslice(TarrayDD& x, std::int32_t M, std::int32_t N, bool mirror, bool parallel)
      : x_(x), M_(M), N_(N), C_(2 * N), mirror_(mirror), parallel_(parallel), y_(C_), beta_(M + 1, 1.0),
        rho_(M + 1), failed_(M + 1) {
    blocks_ = (M + procrustesblock - 1) / procrustesblock;
    work_.assign(static_cast<std::size_t>(blocks_), Tprocrustesrotation(2));
    blockwork_ = [this](std::int64_t b) { runblock(static_cast<std::int32_t>(b)); };
  }

  Tprocrustesfit run() {
    Tprocrustesfit fit;
    std::copy(row(1), row(1) + C_, y_.begin());
    if (!fitall(2, false)) return procrustesfailed(fit, Tprocrustesstatus::svdfailed);
    const double S0 = mean();
    double S = S0;
    do {
      if (!fitall(1, true)) return procrustesfailed(fit, Tprocrustesstatus::svdfailed);
      S = mean();
      rescale(S);
      S = weightedmean();
      ++fit.passes;
      if (!std::isfinite(S)) return procrustesfailed(fit, Tprocrustesstatus::nonfinite);
    } while (std::fabs(M_ * (1.0 - S0) - M_ * (1.0 - S)) > 1e-5 && fit.passes < 1000);
    return fit;
  }

 private:
  double* row(std::int32_t i) { return procrustesrow(x_, i); }

  // Fits the specimens of block b, first_ and up, onto Y (times beta_i
  // when scaled_).
  void runblock(std::int32_t b) {
    Tprocrustesrotation& rot = work_[static_cast<std::size_t>(b)];
    const std::int32_t from = std::max(first_, b * procrustesblock + 1);
    const std::int32_t to = std::min(M_, (b + 1) * procrustesblock);
    for (std::int32_t i = from; i <= to; ++i) {
      double* xi = row(i);
      procrustescross(xi, y_.data(), N_, 2, rot.a);
      failed_[static_cast<std::size_t>(i)] = !rot.solve(2, mirror_);
      if (!failed_[static_cast<std::size_t>(i)]) procrustesturn(xi, N_, 2, rot.r, scaled_ ? beta_[i] : 1.0);
    }
  }

  // rho_i := sqrt(<X_i, Y> / (||X_i||^2 S)), X_i := rho_i X_i, beta_i := beta_i rho_i.
  void rescale(double S) {
    for (std::int32_t i = 1; i <= M_; ++i) {
      double* xi = row(i);
      const double rho = std::sqrt(procrustesdot(xi, y_.data(), C_) / (procrustesdot(xi, xi, C_) * S));
      for (std::int32_t c = 0; c < C_; ++c) xi[c] *= rho;
      rho_[i] = rho;
      beta_[i] *= rho;
    }
  }

  // X_i := (beta_i times) its fit onto Y, for i = first..M; false when a
  // decomposition failed.
  bool fitall(std::int32_t first, bool scaled) {
    first_ = first;
    scaled_ = scaled;
    parallelfor(0, blocks_ - 1, blockwork_, parallel_);
    first_ = 1;
    for (std::int32_t i = first; i <= M_; ++i)
      if (failed_[static_cast<std::size_t>(i)]) return false;
    return true;
  }

  // Y := the mean of the specimens; returns ||Y||^2.
  double mean() {
    std::fill(y_.begin(), y_.end(), 0.0);
    for (std::int32_t i = 1; i <= M_; ++i) {
      const double* xi = row(i);
      for (std::int32_t c = 0; c < C_; ++c) y_[c] += xi[c];
    }
    for (double& v : y_) v /= M_;
    return procrustesdot(y_.data(), y_.data(), C_);
  }

  // Y := sum rho_i X_i / sum rho_i; returns ||Y||^2.
  double weightedmean() {
    std::fill(y_.begin(), y_.end(), 0.0);
    double total = 0.0;
    for (std::int32_t i = 1; i <= M_; ++i) {
      const double* xi = row(i);
      for (std::int32_t c = 0; c < C_; ++c) y_[c] += rho_[i] * xi[c];
      total += rho_[i];
    }
    for (double& v : y_) v /= total;
    return procrustesdot(y_.data(), y_.data(), C_);
  }

  TarrayDD& x_;
  const std::int32_t M_, N_, C_;
  const bool mirror_, parallel_;
  std::int32_t blocks_ = 0;
  std::vector<double> y_;  // the reference Y, 0-based
  std::vector<double> beta_, rho_;
  std::vector<char> failed_;
  std::vector<Tprocrustesrotation> work_;  // one per block
  std::function<void(std::int64_t)> blockwork_;
  std::int32_t first_ = 1;
  bool scaled_ = false;
};

// The state of one three-dimensional fit.
class Tgpa3d {
 public:
  Tgpa3d(TarrayDD& x, std::int32_t M, std::int32_t N)
      : x_(x), M_(M), N_(N), C_(3 * N), total_(C_), other_(C_), rot_(3), e_(static_cast<std::size_t>(M) * C_),
        v_(M), vnext_(M) {}

  Tprocrustesfit run() {
    Tprocrustesfit fit;
    double outerprevious = missingvalue;
    double outerdrop = 0.0;
    do {
      double previous = missingvalue;
      double drop = 0.0;
      do {
        if (!sweep()) return procrustesfailed(fit, Tprocrustesstatus::svdfailed);
        ++fit.passes;
        const double ss = misfit();
        if (!std::isfinite(ss)) return procrustesfailed(fit, Tprocrustesstatus::nonfinite);
        drop = previous - ss;
        previous = ss;
      } while (drop >= 0.01);
      const Tprocrustesstatus status = rescale();
      if (status != Tprocrustesstatus::ok) return procrustesfailed(fit, status);
      ++fit.outer;
      const double ss = misfit();
      if (!std::isfinite(ss)) return procrustesfailed(fit, Tprocrustesstatus::nonfinite);
      outerdrop = outerprevious - ss;
      outerprevious = ss;
    } while (outerdrop >= 0.01);
    return fit;
  }

 private:
  double* row(std::int32_t i) { return procrustesrow(x_, i); }

  // total := the sum of the specimens; returns the sum of their ||X_i||^2.
  double sums() {
    std::fill(total_.begin(), total_.end(), 0.0);
    double squares = 0.0;
    for (std::int32_t i = 1; i <= M_; ++i) {
      const double* xi = row(i);
      for (std::int32_t c = 0; c < C_; ++c) total_[c] += xi[c];
      squares += procrustesdot(xi, xi, C_);
    }
    return squares;
  }

  // SS = sum over pairs t < u of ||X_t - X_u||^2 = M sum ||X_t||^2 - ||sum X_t||^2.
  double misfit() {
    const double squares = sums();
    return M_ * squares - procrustesdot(total_.data(), total_.data(), C_);
  }

  // Rotates each specimen in turn onto the mean of the others as they stand.
  bool sweep() {
    sums();
    const double others = M_ - 1;
    for (std::int32_t t = 1; t <= M_; ++t) {
      double* xt = row(t);
      for (std::int32_t c = 0; c < C_; ++c) other_[c] = (total_[c] - xt[c]) / others;
      const double scale =
          std::sqrt(procrustesdot(xt, xt, C_)) * std::sqrt(procrustesdot(other_.data(), other_.data(), C_));
      procrustescross(xt, other_.data(), N_, 3, rot_.a);
      for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) rot_.a[r][c] /= scale;
      if (!rot_.solve(3, true)) return false;
      for (std::int32_t c = 0; c < C_; ++c) total_[c] -= xt[c];
      procrustesturn(xt, N_, 3, rot_.r, 1.0);
      for (std::int32_t c = 0; c < C_; ++c) total_[c] += xt[c];
    }
    return true;
  }

  // Rescales the specimens by the first eigenvector v of their correlation
  // matrix C. With e_u the deviations of specimen u from its mean divided by
  // sqrt(3N - 1) sd_u, C = E E', so C v is taken as E (E' v) without forming
  // the M x M matrix.
  Tprocrustesstatus rescale() {
    for (std::int32_t u = 1; u <= M_; ++u) {
      const double* xu = row(u);
      double* eu = e_.data() + static_cast<std::size_t>(u - 1) * C_;
      double g = 0.0;
      for (std::int32_t c = 0; c < C_; ++c) g += xu[c];
      g /= C_;
      for (std::int32_t c = 0; c < C_; ++c) eu[c] = xu[c] - g;
      const double sd = std::sqrt(procrustesdot(eu, eu, C_) / (C_ - 1));
      if (sd == 0.0) return Tprocrustesstatus::zerovariance;
      const double f = 1.0 / (std::sqrt(C_ - 1.0) * sd);
      for (std::int32_t c = 0; c < C_; ++c) eu[c] *= f;
    }
    std::fill(v_.begin(), v_.end(), std::sqrt(1.0 / M_));
    for (int step = 1; step <= 100; ++step) {
      std::fill(total_.begin(), total_.end(), 0.0);  // E' v
      for (std::int32_t u = 0; u < M_; ++u) {
        const double* eu = e_.data() + static_cast<std::size_t>(u) * C_;
        for (std::int32_t c = 0; c < C_; ++c) total_[c] += v_[u] * eu[c];
      }
      double norm = 0.0;
      for (std::int32_t u = 0; u < M_; ++u) {
        vnext_[u] = procrustesdot(e_.data() + static_cast<std::size_t>(u) * C_, total_.data(), C_);
        norm += vnext_[u] * vnext_[u];
      }
      norm = std::sqrt(norm);
      if (!(norm > 0.0) || !std::isfinite(norm)) return Tprocrustesstatus::noeigenvector;
      double moved = 0.0;
      for (std::int32_t u = 0; u < M_; ++u) {
        vnext_[u] /= norm;
        moved += (v_[u] - vnext_[u]) * (v_[u] - vnext_[u]);
      }
      v_.swap(vnext_);
      if (std::sqrt(moved) < 0.01) break;
    }
    const double T = sums();
    for (std::int32_t i = 1; i <= M_; ++i) {
      double* xi = row(i);
      const double f = std::sqrt(T / procrustesdot(xi, xi, C_)) * v_[static_cast<std::size_t>(i - 1)];
      for (std::int32_t c = 0; c < C_; ++c) xi[c] *= f;
    }
    return Tprocrustesstatus::ok;
  }

  TarrayDD& x_;
  const std::int32_t M_, N_, C_;
  std::vector<double> total_;  // sum of the specimens (and E' v in the rescaling)
  std::vector<double> other_;  // the mean of the other specimens
  Tprocrustesrotation rot_;
  std::vector<double> e_;      // M x 3N scaled deviations, specimen after specimen
  std::vector<double> v_, vnext_;
};

}  // namespace

namespace {

// Whether the N landmarks of the specimen xi (d coordinates each) coincide
// within rounding: in every dimension the coordinates' range within
// rounding of their magnitude. Their centroid size is then 0, or the
// rounding of their means (near 1E-16 for landmarks all at 0.7), which
// scaled to 1 would make a shape of noise.
bool landmarkscoincide(const double* xi, std::int32_t N, int d) {
  for (int c = 0; c < d; ++c) {
    double lowest = HUGE_VAL, highest = -HUGE_VAL;
    for (std::int32_t k = 0; k < N; ++k) {
      lowest = std::min(lowest, xi[k * d + c]);
      highest = std::max(highest, xi[k * d + c]);
    }
    if (!rangewithinrounding(lowest, highest)) return false;
  }
  return true;
}

}  // namespace

std::int32_t procrustesprepare(TarrayDD& x, std::int32_t M, std::int32_t N, int d, TarrayD& sizes) {
  sizes = TarrayD(M + 1);
  std::int32_t bad = 0;
  for (std::int32_t i = 1; i <= M; ++i) {
    double* xi = procrustesrow(x, i);
    const bool coincide = landmarkscoincide(xi, N, d);
    for (int c = 0; c < d; ++c) {
      double m = 0.0;
      for (std::int32_t k = 0; k < N; ++k) m += xi[k * d + c];
      m /= N;
      for (std::int32_t k = 0; k < N; ++k) xi[k * d + c] -= m;
    }
    const double s = coincide ? 0.0 : centroidsize(xi, d * N);
    sizes[i] = s;
    if (s == 0.0) {
      if (bad == 0) bad = i;
      continue;
    }
    for (std::int32_t c = 0; c < d * N; ++c) xi[c] /= s;
  }
  return bad;
}

Tprocrustesfit RohlfSliceLs2D(TarrayDD& x, std::int32_t M, std::int32_t N, bool mirror, bool parallel) {
  return Trohlfslice(x, M, N, mirror, parallel).run();
}

Tprocrustesfit procrustes3d(TarrayDD& x, std::int32_t M, std::int32_t N) { return Tgpa3d(x, M, N).run(); }

bool procrustesmajoraxis(TarrayDD& x, std::int32_t M, std::int32_t N, int d) {
  const std::int32_t n = M * N;
  TarrayD p[3] = {TarrayD(n + 1), TarrayD(n + 1), TarrayD(d == 3 ? n + 1 : 0)};
  std::int32_t k = 0;
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t l = 0; l < N; ++l) {
      ++k;
      for (int c = 0; c < d; ++c) p[c][k] = x[i][l * d + c + 1];
    }
  const bool converged = d == 2 ? pcarotate2d(p[0], p[1], n) : pcarotate3d(p[0], p[1], p[2], n);
  k = 0;
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t l = 0; l < N; ++l) {
      ++k;
      for (int c = 0; c < d; ++c) x[i][l * d + c + 1] = p[c][k];
    }
  return converged;
}

void procrustesrestoresize(TarrayDD& x, std::int32_t M, std::int32_t N, int d, const TarrayD& sizes) {
  for (std::int32_t i = 1; i <= M; ++i) {
    double* xi = procrustesrow(x, i);
    const double f = sizes[i] / std::sqrt(procrustesdot(xi, xi, d * N));
    for (std::int32_t c = 0; c < d * N; ++c) xi[c] *= f;
  }
}

Tprocrustes procrustes(const TarrayDD& x, const Tprocrustesoptions& options) {
  Tprocrustes p;
  const auto M = static_cast<std::int32_t>(x.length() - 1);
  const auto C = static_cast<std::int32_t>(x.cols() - 1);
  const int d = options.dims;
  const auto refuse = [&p](Tprocrustesstatus status) {
    p.status = status;
    return std::move(p);
  };
  if (M < 2 || C < 4) return refuse(Tprocrustesstatus::toofew);
  if (C % d != 0) return refuse(Tprocrustesstatus::wrongcolumns);
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t c = 1; c <= C; ++c)
      if (x[i][c] == missingvalue) return refuse(Tprocrustesstatus::missingvalues);
  const std::int32_t N = C / d;
  p.coords = x;
  p.badrow = procrustesprepare(p.coords, M, N, d, p.sizes);
  if (p.badrow != 0) return refuse(Tprocrustesstatus::zerosize);
  p.fit = d == 2 ? RohlfSliceLs2D(p.coords, M, N, options.mirror, options.parallel) : procrustes3d(p.coords, M, N);
  if (p.fit.status != Tprocrustesstatus::ok) return refuse(p.fit.status);
  if (options.majoraxis && !procrustesmajoraxis(p.coords, M, N, d)) p.warnings << jacobifailuretext();
  if (options.keepsize) procrustesrestoresize(p.coords, M, N, d, p.sizes);
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t c = 1; c <= C; ++c)
      if (!std::isfinite(p.coords[i][c])) return refuse(Tprocrustesstatus::nonfinite);
  return p;
}

}  // namespace vemra
