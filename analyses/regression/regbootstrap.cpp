#include "regbootstrap.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

#include <numerics/bootpositions.h>
#include <numerics/descriptive.h>
#include <numerics/linefit.h>
#include <numerics/parallel.h>
#include <numerics/random.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>
#include <numerics/sorting.h>
#include <numerics/truncate.h>

#include "fastlts.h"

namespace vemra {

namespace {

// At most this many drawn pair numbers are held at once: blocks of fewer than
// 200 attempts for very large n.
constexpr std::int64_t regbootblockvalues = 1 << 23;

// Sums of squares and products of x and y about their means, or about 0,
// and whether x and y spread about them: values equal within rounding have
// no spread about their mean although its rounding leaves sums of squares
// (ten values 0.7: 1E-31), values all 0 none about 0.
struct Tlinesums {
  double mx = 0.0, my = 0.0, sxx = 0.0, syy = 0.0, sxy = 0.0;
  bool xspread = false, yspread = false;
};

Tlinesums linesums(const TarrayD& x, const TarrayD& y, std::int32_t n, bool zero) {
  Tlinesums s;
  if (!zero && n > 0) {
    for (std::int32_t i = 1; i <= n; ++i) {
      s.mx += x[i];
      s.my += y[i];
    }
    s.mx /= n;
    s.my /= n;
  }
  for (std::int32_t i = 1; i <= n; ++i) {
    const double dx = x[i] - s.mx, dy = y[i] - s.my;
    s.sxx += dx * dx;
    s.syy += dy * dy;
    s.sxy += dx * dy;
  }
  s.xspread = zero ? s.sxx > 0.0 : !equalwithinrounding(x, n);
  s.yspread = zero ? s.syy > 0.0 : !equalwithinrounding(y, n);
  return s;
}

// The refit of one resample; false when the method finds no line.
bool refit(Tlinemethod method, const TarrayD& x, const TarrayD& y, std::int32_t n, bool zero, double& a, double& b) {
  switch (method) {
    case Tlinemethod::rma:
      return rmaline(x, y, n, zero, a, b);
    case Tlinemethod::ma:
      return maline(x, y, n, zero, a, b);
    case Tlinemethod::ols: {
      TarrayD nosig;
      double sa, sb, chi2, q;
      bool err;
      linefit(x, y, n, nosig, 0, a, b, sa, sb, chi2, q, zero, err);
      return !err;
    }
    case Tlinemethod::robust: {
      bool err;
      fastlts(x, y, n, b, a, err, zero);
      return !err;
    }
  }
  return false;
}

struct Tbootattempt {
  bool ok = false;
  double a = 0.0, b = 0.0;
};

// The band and the intervals from the first v replicates A (intercepts) and B
// (slopes); A and B are sorted.
void bootlimits(TarrayD& A, TarrayD& B, std::int32_t v, const TarrayD& x, std::int32_t n, double a, double b,
                Tregbootstrap& r) {
  const Tbootpositions at = bootpositions(v);
  if (!at.exist()) return;
  const Tvaluerange xrange = presentrange(x, n);
  r.bandlo.setlength(regbootbandpoints + 1);
  r.bandhi.setlength(regbootbandpoints + 1);
  TarrayD line(v + 1);
  for (std::int32_t j = 0; j < regbootbandpoints; ++j) {
    const double xj = xrange.lo + j * (xrange.hi - xrange.lo) / (regbootbandpoints - 1);
    for (std::int32_t m = 1; m <= v; ++m) line[m] = A[m] + B[m] * xj;
    heapsort(v, line);
    r.bandlo[j + 1] = line[at.lower];
    r.bandhi[j + 1] = line[at.upper];
  }
  heapsort(v, A);
  heapsort(v, B);
  r.alo = 2.0 * a - A[at.upper];
  r.ahi = 2.0 * a - A[at.lower];
  r.blo = 2.0 * b - B[at.upper];
  r.bhi = 2.0 * b - B[at.lower];
}

}  // namespace

double meanlineintercept(double mx, double my, double b) { return interceptwithoutresidue(my - b * mx, my); }

bool rmaline(const TarrayD& x, const TarrayD& y, std::int32_t n, bool zero, double& a, double& b) {
  const Tlinesums s = linesums(x, y, n, zero);
  if (!s.xspread || !s.yspread) return false;
  const double sx = std::sqrt(s.sxx / (n - 1)), sy = std::sqrt(s.syy / (n - 1));
  b = sy / sx;
  if (veccovariance(x, y, n) < 0.0) b = -b;
  a = zero ? 0.0 : meanlineintercept(s.mx, s.my, b);
  return true;
}

bool maline(const TarrayD& x, const TarrayD& y, std::int32_t n, bool zero, double& a, double& b) {
  const Tlinesums s = linesums(x, y, n, zero);
  // A covariance within rounding of the spreads is none (x and y
  // uncorrelated): the axis would turn on its rounding.
  if (!s.xspread || !s.yspread || zerowithinrounding(s.sxy, std::sqrt(s.sxx) * std::sqrt(s.syy))) return false;
  const double sxx = s.sxx / (n - 1), syy = s.syy / (n - 1), sxy = s.sxy / (n - 1);
  b = (syy - sxx + std::sqrt((syy - sxx) * (syy - sxx) + 4.0 * sxy * sxy)) / (2.0 * sxy);
  a = zero ? 0.0 : meanlineintercept(s.mx, s.my, b);
  return true;
}

Tregbootstrap bootstrap(const TarrayD& x, const TarrayD& y, std::int32_t n, double a, double b, Tlinemethod method,
                        bool zero, const Tbootprogress& progress) {
  if (progress) progress(0);
  TarrayD A(regbootreplicates + 1), B(regbootreplicates + 1), u(n + 1);
  const std::int32_t blockcap =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(regbootblockvalues / std::max(n, 1), 1, 200));
  std::vector<std::int32_t> drawn;
  std::vector<Tbootattempt> attempts;
  std::int32_t i = 1, t = 1, report = 200;
  while (i <= regbootreplicates && t <= regbootattempts) {
    // Never more attempts than the replicates still needed: the block ends
    // where one attempt after the other would have stopped.
    const std::int32_t block = std::min({blockcap, regbootreplicates - i + 1, regbootattempts - t + 1});
    drawn.resize(static_cast<std::size_t>(block) * n);
    for (std::int32_t l = 0; l < block; ++l) {
      randomuniforms(n, u);
      for (std::int32_t k = 1; k <= n; ++k)
        drawn[static_cast<std::size_t>(l) * n + k - 1] = static_cast<std::int32_t>(truncate(u[k] * n)) + 1;
    }
    attempts.assign(block, Tbootattempt{});
    parallelfor(0, block - 1, [&](std::int64_t l) {
      TarrayD xs(n + 1), ys(n + 1);
      const std::int32_t* pairs = drawn.data() + l * n;
      for (std::int32_t k = 1; k <= n; ++k) {
        xs[k] = x[pairs[k - 1]];
        ys[k] = y[pairs[k - 1]];
      }
      Tbootattempt& r = attempts[l];
      r.ok = refit(method, xs, ys, n, zero, r.a, r.b);
    });
    for (const Tbootattempt& r : attempts) {
      ++t;
      if (!r.ok) continue;
      A[i] = r.a;
      B[i] = r.b;
      ++i;
    }
    for (; report <= i && report <= regbootreplicates; report += 200)
      if (progress) progress(static_cast<int>(truncate((report - 1) * 100.0 / regbootreplicates)));
  }
  Tregbootstrap result;
  result.replicates = i - 1;
  if (result.replicates < regbootreplicates) result.warnings << QStringLiteral("Bootstrapping failed");
  bootlimits(A, B, result.replicates, x, n, a, b, result);
  return result;
}

}  // namespace vemra
