#include "polyfit.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

#include <numerics/bootpositions.h>
#include <numerics/parallel.h>
#include <numerics/report.h>
#include <numerics/runtimerandom.h>
#include <numerics/sorting.h>
#include <numerics/svdfit.h>
#include <numerics/truncate.h>

namespace vemra {

namespace {

constexpr std::int32_t polybootblock = 200;

// Binomial coefficients C(p, j), p <= 5.
constexpr double polybinomial[6][6] = {{1, 0, 0, 0, 0, 0},  {1, 1, 0, 0, 0, 0},   {1, 2, 1, 0, 0, 0},
                                       {1, 3, 3, 1, 0, 0},  {1, 4, 6, 4, 1, 0},   {1, 5, 10, 10, 5, 1}};

// The coefficients c[1..k+1] of powers of t = (x - mx)/sx turned into powers
// of x, power by power from 1 up, then my added to the constant.
void polyunstandardise(TarrayD& c, std::int32_t order, double mx, double sx, double my) {
  for (std::int32_t p = 1; p <= order; ++p) {
    double& cp = c[p + 1];
    cp /= std::pow(sx, p);
    // c_p (x - mx)^p adds C(p, j) c_p (-mx)^(p - j) to c_j, j < p.
    for (std::int32_t j = 0; j < p; ++j) c[j + 1] += polybinomial[p][j] * cp * std::pow(-mx, p - j);
  }
  c[1] += my;
}

// Mean of x, sample standard deviation of x and mean of y over 1..n.
void polymoments(const TarrayD& x, const TarrayD& y, std::int32_t n, double& mx, double& sx, double& my) {
  mx = 0.0;
  my = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) {
    mx += x[i];
    my += y[i];
  }
  mx /= n;
  my /= n;
  double ss = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) ss += (x[i] - mx) * (x[i] - mx);
  sx = std::sqrt(ss / (n - 1));
}

Tpolyfit polystandardfit(const TarrayD& x, const TarrayD& y, std::int32_t n, std::int32_t order, double mx,
                         double sx, double my, bool quiet) {
  TarrayD t(n + 1), z(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    t[i] = (x[i] - mx) / sx;
    z[i] = y[i] - my;
  }
  const std::int32_t ma = order + 1;
  const Tsvdfit s = svdfit(
      t, z, n, ma,
      [ma](double v, TarrayD& f) {
        f[1] = 1.0;
        for (std::int32_t j = 2; j <= ma; ++j) f[j] = f[j - 1] * v;
      },
      true);
  Tpolyfit fit;
  fit.err = s.err != 0;
  if (fit.err) {
    if (!quiet) showerror(QStringLiteral("SVD did not converge"));
    return fit;
  }
  fit.a = s.a;
  fit.chisq = s.chisq;
  fit.r2 = s.r2;
  fit.F = s.F;
  polyunstandardise(fit.a, order, mx, sx, my);
  return fit;
}

struct Tpolytry {
  bool ok = false;
  TarrayD a;
};

}  // namespace

Tpolyfit polynomialfit(const TarrayD& x, const TarrayD& y, std::int32_t n, std::int32_t order, bool quiet) {
  double mx, sx, my;
  polymoments(x, y, n, mx, sx, my);
  return polystandardfit(x, y, n, order, mx, sx, my, quiet);
}

double polynomialvalue(const TarrayD& a, std::int32_t order, double x) {
  double v = a[order + 1];
  for (std::int32_t j = order; j >= 1; --j) v = v * x + a[j];
  return v;
}

double polyplotpoint(double minx, double maxx, std::int32_t p) {
  return minx + (p - 1) / 199.0 * (maxx - minx);
}

Tpolyboot polynomialbootstrap(const TarrayD& x, const TarrayD& y, std::int32_t n, std::int32_t order, double minx,
                              double maxx, const Tpolyprogress& progress) {
  const std::int32_t ma = order + 1;
  std::vector<TarrayD> coef(ma, TarrayD(polybootreplicates + 1));
  std::vector<double> curve(static_cast<std::size_t>(polybootreplicates) * polybandpoints);
  std::vector<double> drawn;
  std::vector<Tpolytry> tries;
  std::int32_t j = 1, t = 0, report = 200;
  while (j <= polybootreplicates && t < polybootattempts) {
    const std::int32_t block = std::min(polybootblock, polybootattempts - t);
    drawn.resize(static_cast<std::size_t>(block) * n);
    runtimerandoms(drawn.data(), static_cast<std::int64_t>(drawn.size()));
    tries.assign(block, Tpolytry{});
    parallelfor(0, block - 1, [&](std::int64_t l) {
      TarrayD xs(n + 1), ys(n + 1);
      const double* u = drawn.data() + l * n;
      for (std::int32_t k = 1; k <= n; ++k) {
        // runtimerandom(n) from the drawn state: the upper 32 bits of state * n.
        const auto state = static_cast<std::uint64_t>(u[k - 1] * 4294967296.0);
        const std::int32_t i = static_cast<std::int32_t>((state * static_cast<std::uint64_t>(n)) >> 32) + 1;
        xs[k] = x[i];
        ys[k] = y[i];
      }
      double mx, sx, my;
      polymoments(xs, ys, n, mx, sx, my);
      if (!(sx > 0.0)) return;
      Tpolyfit f = polystandardfit(xs, ys, n, order, mx, sx, my, true);
      tries[l].ok = !f.err;
      tries[l].a = std::move(f.a);
    });
    for (const Tpolytry& r : tries) {
      if (j > polybootreplicates) break;  // the surplus of the last block is dropped
      ++t;
      if (!r.ok) continue;
      for (std::int32_t c = 0; c < ma; ++c) coef[c][j] = r.a[c + 1];
      double* row = curve.data() + static_cast<std::size_t>(j - 1) * polybandpoints;
      for (std::int32_t p = 1; p <= polybandpoints; ++p)
        row[p - 1] = polynomialvalue(r.a, order, polyplotpoint(minx, maxx, p));
      ++j;
    }
    for (; report <= j - 1 && report <= polybootreplicates; report += 200)
      if (progress) progress(static_cast<int>(truncate(100.0 * (report - 1) / polybootreplicates)));
  }
  Tpolyboot b;
  b.ok = j > polybootreplicates;
  if (!b.ok) {
    showerror(QStringLiteral("Bootstrapping failed"));
    return b;
  }
  const Tbootpositions at = bootpositions(polybootreplicates);
  b.lo.setlength(ma + 1);
  b.hi.setlength(ma + 1);
  for (std::int32_t c = 0; c < ma; ++c) {
    heapsort(polybootreplicates, coef[c]);
    b.lo[c + 1] = coef[c][at.lower];
    b.hi[c + 1] = coef[c][at.upper];
  }
  b.conflo.setlength(polybandpoints + 1);
  b.confhi.setlength(polybandpoints + 1);
  parallelfor(1, polybandpoints, [&](std::int64_t p) {
    TarrayD col(polybootreplicates + 1);
    for (std::int32_t r = 1; r <= polybootreplicates; ++r)
      col[r] = curve[static_cast<std::size_t>(r - 1) * polybandpoints + p - 1];
    heapsort(polybootreplicates, col);
    b.conflo[p] = col[at.lower];
    b.confhi[p] = col[at.upper];
  });
  return b;
}

}  // namespace vemra
