/*
 * Finds each rotation in pairrotation from the current loadings, then rotatecolumns applies it to
 * the loadings and to t, so the next pair already sees changed columns. Running the same rotations
 * on t, which starts as the identity, keeps it in step with the loadings. Meanwhile h carries the
 * row lengths, and only the last loop turns them into communalities.
 */
#include "varimax.h"

#include <cmath>

namespace vemra {

namespace {

constexpr double sqrthalf = 0.70710678;

// The plane rotation (cos phi, sin phi) of factor columns j and k, or none
// when the pair is left alone (its angle is below the threshold).
struct Tpairrotation {
  bool rotate = false;
  double c = 1.0, s = 0.0;
};

Tpairrotation pairrotation(const TarrayDD& a, std::int32_t nv, std::int32_t j, std::int32_t k) {
  double sa = 0.0, sb = 0.0, sc = 0.0, sd = 0.0;
  for (std::int32_t l = 1; l <= nv; ++l) {
    const double u = a[l][j] * a[l][j] - a[l][k] * a[l][k];
    const double v = 2.0 * a[l][j] * a[l][k];
    sa += u;
    sb += v;
    sc += u * u - v * v;
    sd += u * v;
  }
  sd *= 2.0;
  const double num = sd - 2.0 * sa * sb / nv;
  const double den = sc - (sa * sa - sb * sb) / nv;
  Tpairrotation r;
  if (!(std::fabs(num) + std::fabs(den) > 0.0)) return r;  // also NaN
  double cos4, sin4;
  if (std::fabs(num) == std::fabs(den)) {
    cos4 = sin4 = sqrthalf;
  } else if (std::fabs(num) > std::fabs(den)) {
    const double q = std::fabs(den / num);
    if (q < 0.06993) {
      cos4 = 0.0;
      sin4 = 1.0;
    } else {
      sin4 = 1.0 / std::sqrt(q * q + 1.0);
      cos4 = q * sin4;
    }
  } else {
    const double q = std::fabs(num / den);
    if (q < 0.06993) {
      // With den positive 4 phi is near 0 and the pair stays; with den negative it is near 180
      // degrees, which takes a turn of 45.
      if (den >= 0.0) return r;
      r.rotate = true;
      r.c = r.s = sqrthalf;
      return r;
    }
    cos4 = std::cos(std::atan(q));
    sin4 = std::sin(std::atan(q));
  }
  const double cos2 = std::sqrt((1.0 + cos4) / 2.0);
  double c = std::sqrt((1.0 + cos2) / 2.0);
  // From sin 4 phi = 4 sin phi cos phi cos 2 phi; cos4 is not negative here, so neither divisor
  // comes near 0.
  double s = sin4 / (4.0 * c * cos2);
  // The angle so far ignores signs, so a negative den turns phi into 45 degrees minus phi: num =
  // 1, den = -1 gives 11.25, then 33.75, and 4 phi = 135 has tangent -1.
  if (den < 0.0) {
    const double c0 = c;
    c = (c0 + s) * sqrthalf;
    s = (c0 - s) * sqrthalf;
  }
  if (num < 0.0) s = -s;
  r.rotate = true;
  r.c = c;
  r.s = s;
  return r;
}

void rotatecolumns(TarrayDD& m, std::int32_t rows, std::int32_t j, std::int32_t k, const Tpairrotation& r) {
  for (std::int32_t i = 1; i <= rows; ++i) {
    const double mj = m[i][j], mk = m[i][k];
    m[i][j] = mj * r.c + mk * r.s;
    m[i][k] = mk * r.c - mj * r.s;
  }
}

}  // namespace

void varimax(std::int32_t nf, std::int32_t nv, std::int32_t, TarrayDD& a, TarrayDD& t, TarrayD& h) {
  for (std::int32_t i = 1; i <= nf; ++i)
    for (std::int32_t j = 1; j <= nf; ++j) t[i][j] = i == j ? 1.0 : 0.0;
  for (std::int32_t i = 1; i <= nv; ++i) {
    double ss = 0.0;
    for (std::int32_t j = 1; j <= nf; ++j) ss += a[i][j] * a[i][j];
    h[i] = std::sqrt(ss);
    // Dividing by 0 would put NaN into the column sums, and pairrotation would then leave every
    // pair alone.
    if (h[i] == 0.0) continue;
    for (std::int32_t j = 1; j <= nf; ++j) a[i][j] /= h[i];
  }
  for (int sweep = 1; sweep <= maxvarimaxsweeps; ++sweep) {
    bool rotated = false;
    for (std::int32_t j = 1; j < nf; ++j)
      for (std::int32_t k = j + 1; k <= nf; ++k) {
        const Tpairrotation r = pairrotation(a, nv, j, k);
        if (!r.rotate) continue;
        rotated = true;
        rotatecolumns(a, nv, j, k, r);
        rotatecolumns(t, nf, j, k, r);
      }
    if (!rotated) break;
  }
  for (std::int32_t i = 1; i <= nv; ++i) {
    for (std::int32_t j = 1; j <= nf; ++j) a[i][j] *= h[i];
    h[i] *= h[i];
  }
}

}  // namespace vemra
