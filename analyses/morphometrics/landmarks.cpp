/*
 * Compares points within rounding and splits flat coordinate rows into separate x and y arrays,
 * optionally displaced along a column of L.
 */
#include "landmarks.h"

#include <numerics/roundingzero.h>

namespace vemra {

bool samepoint(double px, double py, double qx, double qy) {
  return rangewithinrounding(px, qx) && rangewithinrounding(py, qy);
}

Tlandmarks landmarkpairs(const TarrayD& v, std::int32_t N, const TarrayDD* L, std::int32_t c, double s) {
  Tlandmarks lm;
  lm.n = N / 2;
  // Index 0 is left unused. N = 5 gives n = 2, so v[5] is not read.
  lm.x = TarrayD(lm.n + 1);
  lm.y = TarrayD(lm.n + 1);
  for (std::int32_t i = 1; i <= lm.n; ++i) {
    lm.x[i] = v[2 * i - 1];
    lm.y[i] = v[2 * i];
    if (L) {
      lm.x[i] += s * (*L)[2 * i - 1][c];
      lm.y[i] += s * (*L)[2 * i][c];
    }
  }
  return lm;
}

}  // namespace vemra
