#pragma once
// The thin-plate spline that maps source landmarks (x_i, y_i), i = 1..n,
// exactly onto targets (u_i, v_i) with the least bending energy (Bookstein
// 1989, "Principal warps: thin-plate splines and the decomposition of
// deformations", IEEE PAMI 11: 567-585): kernel U(r) = r² ln r, U(0) = 0;
// matrix L of order n + 3 with L[i][j] = U(|P_i - P_j|) for i, j <= n,
// bordered by rows and columns of 1, x_i and y_i and a zero 3 x 3 corner;
// [w; c; A] = L⁻¹ [u v; 0]. The upper-left n x n block of L⁻¹ is the
// bending-energy matrix of the source landmarks.

#include <cstdint>

#include "arrays.h"

namespace vemra {

// U(r) for the offset (dx, dy): r² ln r, 0 at r = 0.
double tpskernel(double dx, double dy);

struct Tthinplatespline {
  std::int32_t n = 0;
  TarrayD sx, sy;  // the source landmarks [1..n]
  TarrayD wx, wy;  // the kernel weights [1..n]
  double c[2] = {0, 0};                // translation
  double A[2][2] = {{1, 0}, {0, 1}};   // linear part: A[0][0] x + A[0][1] y for the first coordinate
  TarrayDD Be;                          // [1..n][1..n] the bending-energy matrix (when asked for)
  std::int32_t err = 0;                 // gaussinvert's code when the last fit failed, else 0

  // T(x, y) = (c1 + A11 x + A12 y + Σ wx_i U(d_i), c2 + A21 x + A22 y + Σ wy_i U(d_i)).
  void map(double x, double y, double& fx, double& fy) const;
  // The Jacobian of T at (x, y): J11 = A11 + Σ wx_i (x - x_i)(ln d_i² + 1)
  // and likewise, terms only where d_i > 0; J[0] row of the first coordinate.
  void jacobian(double x, double y, double J[2][2]) const;
  // The expansion factor |det J|.
  double expansion(double x, double y) const;
};

// Fits the spline from (sx, sy) to (tx, ty), landmarks 1..n, by gaussinvert;
// keeps the bending-energy block when `energy` is set. False on a singular or
// ill-conditioned system, with s.err := gaussinvert's code (worded by
// gaussfailuretext of numfailures.h; nothing is shown); s
// then holds no usable spline.
bool fitthinplatespline(Tthinplatespline& s, const TarrayD& sx, const TarrayD& sy, const TarrayD& tx,
                        const TarrayD& ty, std::int32_t n, bool energy);

}  // namespace vemra
