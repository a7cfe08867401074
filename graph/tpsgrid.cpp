#include "tpsgrid.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <numerics/linsolve.h>
#include <platform/alphacolors.h>

namespace vemra {

namespace {

constexpr TalphaColor blue = 0xFF0000FFu;

// U(r) = r^2 ln r, U(0) = 0.
double kernel(double dx, double dy) {
  const double r = std::sqrt(dx * dx + dy * dy);
  return r > 0 ? r * r * std::log(r) : 0;
}

// The fitted spline: weights w, constants c and the affine coefficients
// (fx = cx + axx x + axy y + sum wx_i U(r_i), likewise fy).
struct Tspline {
  const TarrayD &sx, &sy;
  int count;
  std::vector<double> wx, wy;  // landmarks 1..count at 0..count-1
  double cx = 0, cy = 0, axx = 0, axy = 0, ayx = 0, ayy = 0;

  void map(double x, double y, double& fx, double& fy) const {
    fx = cx + axx * x + axy * y;
    fy = cy + ayx * x + ayy * y;
    for (int i = 1; i <= count; ++i) {
      const double u = kernel(x - sx[i], y - sy[i]);
      fx += wx[i - 1] * u;
      fy += wy[i - 1] * u;
    }
  }

  // |det J| at (x, y), from dU/dx = (x - sx_i)(ln r^2 + 1) (zero at r = 0).
  double expansion(double x, double y) const {
    double fxx = axx, fxy = axy, fyx = ayx, fyy = ayy;
    for (int i = 1; i <= count; ++i) {
      const double dx = x - sx[i], dy = y - sy[i];
      const double r2 = dx * dx + dy * dy;
      if (r2 == 0) continue;
      const double k = std::log(r2) + 1;
      fxx += wx[i - 1] * dx * k;
      fxy += wx[i - 1] * dy * k;
      fyx += wy[i - 1] * dx * k;
      fyy += wy[i - 1] * dy * k;
    }
    return std::fabs(fxx * fyy - fyx * fxy);
  }
};

// Solves the bordered system [K P; P' 0] [w; a] = [t; 0] by Gauss-Jordan
// elimination; false when it is singular. The error box is shown unless the
// graph's last grid failed for the same source landmarks.
bool fitspline(grcontext& g, Tspline& s, const TarrayD& tx, const TarrayD& ty) {
  const int n = s.count, m = n + 3;
  TarrayDD L(m + 1, m + 1), b(m + 1, 3);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) L[i][j] = kernel(s.sx[i] - s.sx[j], s.sy[i] - s.sy[j]);
    L[n + 1][i] = L[i][n + 1] = 1;
    L[n + 2][i] = L[i][n + 2] = s.sx[i];
    L[n + 3][i] = L[i][n + 3] = s.sy[i];
    b[i][1] = tx[i];
    b[i][2] = ty[i];
  }
  std::vector<double> source;
  for (int i = 1; i <= n; ++i) source.push_back(s.sx[i]);
  for (int i = 1; i <= n; ++i) source.push_back(s.sy[i]);
  std::int32_t err = 0;
  gaussinvert(L, m, b, 2, err, source == g.tpssingular);
  if (err != 0) {
    g.tpssingular = source;
    return false;
  }
  g.tpssingular.clear();
  s.wx.resize(n);
  s.wy.resize(n);
  for (int i = 1; i <= n; ++i) {
    s.wx[i - 1] = b[i][1];
    s.wy[i - 1] = b[i][2];
  }
  s.cx = b[n + 1][1];
  s.cy = b[n + 1][2];
  s.axx = b[n + 2][1];
  s.ayx = b[n + 2][2];
  s.axy = b[n + 3][1];
  s.ayy = b[n + 3][2];
  return true;
}

}  // namespace

void tpsgrid(grcontext& g, const TarrayD& sx, const TarrayD& sy, const TarrayD& tx,
             const TarrayD& ty, int count, bool expansion, double xmin, double ymin, double xmax,
             double ymax, int n) {
  if (n < 2) return;
  Tspline s{sx, sy, count, {}, {}};
  if (!fitspline(g, s, tx, ty)) {
    g.colorscale = false;
    return;
  }
  const double stepx = (xmax - xmin) / (2 * (n - 1)), stepy = (ymax - ymin) / (2 * (n - 1));
  TarrayDD gx(n, n), gy(n, n), e(n, n);
  double emin = 2147483647.0, emax = -2147483647.0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const double x = xmin + double(i) / (n - 1) * (xmax - xmin);
      const double y = ymin + double(j) / (n - 1) * (ymax - ymin);
      s.map(x, y, gx[i][j], gy[i][j]);
      if (!expansion) continue;
      e[i][j] = s.expansion(x + stepx, y + stepy);
      emin = std::min(emin, e[i][j]);
      emax = std::max(emax, e[i][j]);
    }

  g.colorscale = expansion;
  if (expansion) {
    g.colorscalemin = emin;
    g.colorscalemax = emax;
    g.colorscaletitle = QStringLiteral("Expansion");
  }
  for (int i = 0; i + 1 < n; ++i)
    for (int j = 0; j + 1 < n; ++j) {
      grobject& o = appendobject(g, otype::Polygon, 0, 0, 0, 0, 0, blue);
      o.colormapped = true;
      o.fillValue = e[i][j];
      o.fillColor = expansion ? claGray : 0;
      o.force_nofill = !expansion;
      o.pointlistx = {gx[i][j], gx[i + 1][j], gx[i + 1][j + 1], gx[i][j + 1]};
      o.pointlisty = {gy[i][j], gy[i + 1][j], gy[i + 1][j + 1], gy[i][j + 1]};
    }
}

}  // namespace vemra
