/*
 * Computes the numbers behind a thin-plate spline comparison of 2D landmark shapes, without any
 * drawing or window state. Shapes are first taken from the data rows with tpsshape();
 * partialwarps() then decomposes the reference's bending energy, and its result feeds both
 * partialwarptarget() and warpscores(). Arrays count from 1 with element 0 unused. Steps that
 * square coordinates first scale them by a power of two, and displacements are scaled back before
 * they are returned.
 */
#include "landtps.h"

#include <cmath>

#include <numerics/eigen.h>
#include <numerics/numfailures.h>
#include <numerics/series.h>
#include <numerics/svd.h>

namespace vemra {

// Gathers one coordinate row, copied or averaged, and lets landmarkpairs() split it into x and y.
// The mean needs M of at least 1, and missing cells are not skipped, so the caller must refuse
// them beforehand.
Tlandmarks tpsshape(const TarrayDD& arr, int M, int k, int row) {
  TarrayD v(2 * k + 1);
  for (int j = 1; j <= 2 * k; ++j) {
    if (row > 0) {
      v[j] = arr[row][j];
      continue;
    }
    double sum = 0;
    for (int i = 1; i <= M; ++i) sum += arr[i][j];
    v[j] = sum / M;
  }
  return landmarkpairs(v, 2 * k);
}

namespace {

// The power of two in which the shape's sums of squares and its bending
// energy stay within the range of numbers (1 for ordinary coordinates).
double landmarkunit(const Tlandmarks& shape) {
  return ordinaryunitscale(std::fmax(largestpresent(shape.x, shape.n), largestpresent(shape.y, shape.n)));
}

// The shape times unit (a power of two: exact).
Tlandmarks inunit(const Tlandmarks& shape, double unit) {
  Tlandmarks scaled = shape;
  for (int i = 1; i <= shape.n; ++i) {
    scaled.x[i] *= unit;
    scaled.y[i] *= unit;
  }
  return scaled;
}

}  // namespace

Tpartialwarps partialwarps(const Tlandmarks& reference) {
  Tpartialwarps w;
  const int k = reference.n;
  if (k <= 3) return w;
  w.unit = landmarkunit(reference);
  const Tlandmarks scaled = inunit(reference, w.unit);
  Tthinplatespline s;
  // The reference is fitted onto itself because only the bending-energy matrix is wanted, and that
  // depends on the starting shape alone. A failed fit returns a fresh structure with k = 0, so
  // count() is 0 and callers find no warps.
  if (!fitthinplatespline(s, scaled.x, scaled.y, scaled.x, scaled.y, k, true)) return {};
  w.k = k;
  w.lambda = TarrayD(k + 1);
  w.gamma = TarrayDD(k + 1, k + 1);
  std::int32_t rotations = 0;
  if (!jacobieigen(s.Be, k, w.lambda, w.gamma, rotations)) w.warnings << jacobifailuretext();
  sorteigen(w.lambda, w.gamma, k);
  return w;
}

Tlandmarks partialwarptarget(const Tlandmarks& from, const Tlandmarks& to, const Tthinplatespline& s,
                             const Tpartialwarps& w, int item, double a) {
  const int k = from.n;
  Tlandmarks moved = from;
  // Items beyond the available warps also take the affine branch, so column() is never asked for a
  // warp that does not exist. Each landmark goes the fraction a of the way to its affine image: a
  // = 0 leaves it in place, 1 takes it there, and a negative value moves it the opposite way.
  if (item == 0 || item > w.count()) {
    for (int i = 1; i <= k; ++i) {
      const double x = from.x[i], y = from.y[i];
      double fx, fy;
      s.affinemap(x, y, fx, fy);
      moved.x[i] = x + a * (fx - x);
      moved.y[i] = y + a * (fy - y);
    }
    return moved;
  }
  // In the warps' unit: the kernel of the data's unit is (U(r') - ln u r'^2) / u^2.
  const Tlandmarks f = inunit(from, w.unit), t = inunit(to, w.unit);
  const double lnunit = std::log(w.unit);
  // With k = 6 there are three warps: item 1 is column 3 and item 3 is column 1, while columns 4
  // to 6 belong to the affine part.
  const int c = w.column(item);
  const double lambda = w.lambda[c];
  // The projections of the target shape on the eigenvector are the same for every landmark, so
  // they are summed once before the displacement loop.
  double sx = 0, sy = 0;
  for (int p = 1; p <= k; ++p) {
    sx += t.x[p] * w.gamma[p][c];
    sy += t.y[p] * w.gamma[p][c];
  }
  for (int i = 1; i <= k; ++i) {
    double dx = 0, dy = 0;
    for (int p = 1; p <= k; ++p) {
      const double ex = f.x[i] - f.x[p], ey = f.y[i] - f.y[p];
      const double u = tpskernel(ex, ey) - lnunit * (ex * ex + ey * ey);
      dx += sx * lambda * w.gamma[p][c] * u;
      dy += sy * lambda * w.gamma[p][c] * u;
    }
    // The displacement was found in scaled coordinates, so it is divided by the unit before being
    // added to the unscaled landmark.
    moved.x[i] += a * dx / w.unit;
    moved.y[i] += a * dy / w.unit;
  }
  return moved;
}

bool principalstrain(const Tthinplatespline& s, double x, double y, Tprincipalstrain& p) {
  // The step is 1e-5 in the spline's unit, where the from shape has size 1.
  const double step = 0.00001 / s.unit;
  double p0x, p0y, p1x, p1y, p2x, p2y;
  s.map(x, y, p0x, p0y);
  s.map(x + step, y, p1x, p1y);
  s.map(x, y + step, p2x, p2y);
  const double d1x = p1x - p0x, d1y = p1y - p0y, d2x = p2x - p0x, d2y = p2y - p0y;
  // Dividing by the squared length of the first mapped arm removes overall size and rotation. An
  // identity map gives sh = -0.5 and t = 1, hence the unit matrix and strains 1 and 1. Doubling x
  // alone gives t = 0.5 and strains 1 and 0.5, so the values are relative to the mapped x arm.
  const double base = d1x * d1x + d1y * d1y;
  const double sh = (d1x * d2x + d1y * d2y) / base - 0.5;
  const double t = (d1x * d2y - d1y * d2x) / base;
  TarrayDD S(3, 3), V(3, 3);
  TarrayD W(3);
  S[1][1] = 1;
  S[2][1] = 0;
  S[1][2] = sh + 0.5;
  S[2][2] = t;
  std::int32_t err = 0;
  svd(S, 2, 2, W, V, err);
  if (err != 0) return false;
  // The two singular values are put in descending order here, and the columns of S, which hold the
  // directions after svd, are picked in the same order so that value and axis stay paired.
  const bool swap = W[2] > W[1];
  const int first = swap ? 2 : 1, second = swap ? 1 : 2;
  p.W[0] = W[first];
  p.W[1] = W[second];
  for (int r = 0; r < 2; ++r) {
    p.U[r][0] = S[r + 1][first];
    p.U[r][1] = S[r + 1][second];
  }
  return true;
}

double uniformtheta(const Tlandmarks& reference) {
  const Tlandmarks r = inunit(reference, landmarkunit(reference));
  double xx = 0, yy = 0, xy = 0;
  for (int i = 1; i <= r.n; ++i) {
    xx += r.x[i] * r.x[i];
    yy += r.y[i] * r.y[i];
    xy += r.x[i] * r.y[i];
  }
  // For a reference with landmarks (1, 1) and (-1, -1), the sums are 2, 2 and 2, so atan2(4, 0) is
  // a right angle and the result is 45 degrees.
  return 0.5 * std::atan2(2 * xy, xx - yy);
}

TarrayDD warpscores(const TarrayDD& arr, int M, int k, const Tlandmarks& reference, const Tpartialwarps& w) {
  TarrayDD scores(M + 1, 2 * (k - 2) + 1);
  const double theta = uniformtheta(reference);
  const double ct = std::cos(theta), st = std::sin(theta);
  TarrayD r(k + 1), s(k + 1);
  double alpha = 0, gamma = 0;
  const double unit = landmarkunit(reference);
  for (int i = 1; i <= k; ++i) {
    r[i] = ct * reference.x[i] + st * reference.y[i];
    s[i] = -st * reference.x[i] + ct * reference.y[i];
    alpha += (r[i] * unit) * (r[i] * unit);
    gamma += (s[i] * unit) * (s[i] * unit);
  }
  // alpha / sqrt(alpha gamma) and gamma / sqrt(alpha gamma) as ratios of
  // roots, the sums in the reference's unit: their products with the
  // coordinates overflow at 1e80 otherwise, and the sums underflow to 0 at
  // 1e-200.
  const double a = std::sqrt(alpha) / std::sqrt(gamma), g = std::sqrt(gamma) / std::sqrt(alpha);
  double mean1 = 0, mean2 = 0;
  for (int row = 1; row <= M; ++row) {
    double u1 = 0, u2 = 0;
    for (int i = 1; i <= k; ++i) {
      const double x = arr[row][2 * i - 1], y = arr[row][2 * i];
      // Specimens are turned by the reference's angle, not their own, so their coordinates can be
      // combined with r and s.
      const double rr = ct * x + st * y, ss = -st * x + ct * y;
      u1 += a * s[i] * rr + g * r[i] * ss;
      u2 += -g * r[i] * rr + a * s[i] * ss;
    }
    scores[row][1] = u1;
    scores[row][2] = u2;
    mean1 += u1;
    mean2 += u2;
  }
  // Centring needs the complete sums, so it waits for a second pass over the rows.
  for (int row = 1; row <= M; ++row) {
    scores[row][1] -= mean1 / M;
    scores[row][2] -= mean2 / M;
  }
  // Warp 1 fills columns 3 and 4, after the two uniform ones. The data is used unscaled, as the
  // eigenvectors do not depend on the unit.
  for (int q = 1; q <= w.count(); ++q) {
    const int c = w.column(q);
    for (int row = 1; row <= M; ++row) {
      double sx = 0, sy = 0;
      for (int i = 1; i <= k; ++i) {
        sx += arr[row][2 * i - 1] * w.gamma[i][c];
        sy += arr[row][2 * i] * w.gamma[i][c];
      }
      scores[row][2 * q + 1] = sx;
      scores[row][2 * q + 2] = sy;
    }
  }
  return scores;
}

}  // namespace vemra
