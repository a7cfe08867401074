/*
 * Rebuilds an outline from its harmonics in three stages. An inverse transform gives the angle
 * function at 1024 points, a Newton loop integrates it into a curve and corrects the angles until
 * the end point meets the origin, and the finished points are centred on their mean. The points
 * are usable only when closed is true.
 */
#include "hangleshape.h"

#include <algorithm>
#include <cmath>

#include <numerics/fft.h>

namespace vemra {

namespace {

constexpr int shapesamples = 1024;
constexpr int closuremaxsteps = 200;
constexpr double shapepi = 3.141592653589793;

}  // namespace

Thangleshape hangleshape(const TarrayDD& re, const TarrayDD& im, int row, int modes) {
  constexpr int n = shapesamples;
  TarrayD d(2 * n + 1);
  for (int h = 2; h <= modes + 1; ++h) {
    // Element 1 is the constant term, so harmonic h sits at h + 1 and its conjugate at n + 1 - h:
    // h = 2 uses elements 3 and 1023. The conjugates make the transform real, which is why only
    // the odd positions of d are read afterwards.
    const int e = h + 1, mirror = n + 1 - h;
    d[2 * e - 1] = re[row][h - 1];
    d[2 * e] = im[row][h - 1];
    d[2 * mirror - 1] = re[row][h - 1];
    d[2 * mirror] = -im[row][h - 1];
  }
  ffthangle(d, n, 1);

  const double delta = 2.0 * shapepi / n;
  TarrayD phi(n + 2), ct(n + 2), st(n + 2);
  for (int k = 1; k <= n; ++k) {
    phi[k] = d[2 * k - 1] + delta * (k - 1);
    ct[k] = std::cos(delta * (k - 1));
    st[k] = std::sin(delta * (k - 1));
  }
  phi[n + 1] = phi[1] + 2.0 * shapepi;
  ct[n + 1] = ct[1];
  st[n + 1] = st[1];

  Thangleshape shape;
  TarrayD& x = shape.x;
  TarrayD& y = shape.y;
  x.setlength(n + 2);
  y.setlength(n + 2);
  for (int step = 0;; ++step) {
    // The curve from the angles, and the derivatives of its end point with
    // respect to adding alpha cos t + beta sin t to the angle function.
    double xa = 0.0, xb = 0.0, ya = 0.0, yb = 0.0;
    for (int k = 2; k <= n + 1; ++k) {
      const double g = (phi[k - 1] + phi[k]) / 2.0, m = (phi[k] - phi[k - 1]) / 2.0;
      double s = 1.0, kk = 0.0;
      // The angle runs linearly over a segment, which scales its chord by sin(m) / m; for m = 0
      // the limits 1 and 0 set above apply.
      if (m != 0.0) {
        s = std::sin(m) / m;
        kk = (std::cos(m) - s) / m;
      }
      const double cg = std::cos(g), sg = std::sin(g);
      x[k] = x[k - 1] + delta * s * cg;
      y[k] = y[k - 1] + delta * s * sg;
      const double dc = ct[k] - ct[k - 1], sc = ct[k - 1] + ct[k];
      const double ds = st[k] - st[k - 1], ss = st[k - 1] + st[k];
      xa += (delta / 2.0) * (dc * kk * cg - sc * s * sg);
      ya += (delta / 2.0) * (dc * kk * sg + sc * s * cg);
      xb += (delta / 2.0) * (ds * kk * cg - ss * s * sg);
      yb += (delta / 2.0) * (ds * kk * sg + ss * s * cg);
    }
    const double ex = x[n + 1], ey = y[n + 1];
    // Closed once the squared gap vanishes beside 1 in double precision, a gap of roughly 1e-8.
    if (ex * ex + ey * ey + 1.0 == 1.0) break;
    const double det = xa * yb - xb * ya;
    if (det == 0.0 || step == closuremaxsteps) return shape;
    // The Newton step that brings the end point to the origin, damped.
    const double alpha = (-ex * yb + xb * ey) / det;
    const double beta = (-xa * ey + ex * ya) / det;
    // Large corrections are shortened: a gap of 1 with alpha = 1 and beta = 0 gives lambda = 1 /
    // pi. Small ones get the full step.
    const double lambda = std::min(1.0, std::sqrt(ex * ex + ey * ey) /
                                            (shapepi * (alpha * alpha + beta * beta) + 2.0 * std::fabs(alpha * beta)));
    for (int k = 1; k <= n + 1; ++k) phi[k] += lambda * (alpha * ct[k] + beta * st[k]);
  }

  double mx = 0.0, my = 0.0;
  for (int k = 1; k <= n; ++k) {
    mx += x[k];
    my += y[k];
  }
  mx /= n;
  my /= n;
  for (int k = 1; k <= n; ++k) {
    x[k] -= mx;
    y[k] -= my;
  }
  x[n + 1] = x[1];
  y[n + 1] = y[1];
  shape.closed = true;
  return shape;
}

}  // namespace vemra
