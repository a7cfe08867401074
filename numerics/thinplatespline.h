#pragma once
// The thin-plate spline that maps source landmarks (x_i, y_i), i = 1..n,
// exactly onto targets (u_i, v_i) with the least bending energy (Bookstein
// 1989, "Principal warps: thin-plate splines and the decomposition of
// deformations", IEEE PAMI 11: 567-585): kernel U(r) = r² ln r, U(0) = 0;
// matrix L of order n + 3 with L[i][j] = U(|P_i - P_j|) for i, j <= n,
// bordered by rows and columns of 1, x_i and y_i and a zero 3 x 3 corner;
// [w; c; A] = L⁻¹ [u v; 0]. The upper-left n x n block of L⁻¹ is the
// bending-energy matrix of the source landmarks.
//
// The kernel mixes r² ln r with 1, x and y, so the system is solved in a
// unit where the source configuration has size 1: P' = (P - o) s, o the
// centroid and s the power of two that brings the largest |P - o| into
// [0.5, 1). The interpolating spline is the same function in any unit; only
// its conditioning, and with it the solver's verdict, depended on the unit.

#include <QString>

#include <cstdint>

#include "arrays.h"

namespace vemra {

// U(r) for the offset (dx, dy): r² ln r, 0 at r = 0.
double tpskernel(double dx, double dy);

// The err of a fit refused before solving: fewer than three source landmarks,
// or all of them on one line (within rounding of the configuration's size).
inline constexpr std::int32_t tpscollinear = 3;

struct Tthinplatespline {
  std::int32_t n = 0;
  TarrayD sx, sy;  // the source landmarks [1..n]
  // The fitting unit: P' = (P - origin) * unit.
  double origin[2] = {0, 0};
  double unit = 1;
  // The coefficients in the fitting unit, targets in their own:
  // T(P) = c + A P' + Σ w_i U(|P' - P'_i|).
  TarrayD wx, wy;                     // the kernel weights [1..n]
  double c[2] = {0, 0};               // translation
  double A[2][2] = {{1, 0}, {0, 1}};  // linear part: A[0][0] x' + A[0][1] y' for the first coordinate
  TarrayDD Be;                        // [1..n][1..n] the bending-energy matrix in the data's unit (when asked for)
  std::int32_t err = 0;               // tpscollinear, or gaussinvert's code when the last fit failed; else 0

  // What the kernel terms of the data's unit leave to the translation:
  // ln(unit) Σ w_i |P'_i|² for each coordinate (affinemap).
  double affineshift[2] = {0, 0};

  // T(x, y).
  void map(double x, double y, double& fx, double& fy) const;
  // The affine part of T at (x, y) as the system solved in the data's own
  // unit splits it from the kernel terms: (c1 + A11 x + A12 y, c2 + A21 x +
  // A22 y) of that system.
  void affinemap(double x, double y, double& fx, double& fy) const;
  // The Jacobian of T at (x, y) in the data's unit: J11 = dT1/dx and so on,
  // from A + Σ w_i (P' - P'_i)(ln d_i² + 1) over the terms with d_i > 0,
  // times unit; J[0] row of the first coordinate.
  void jacobian(double x, double y, double J[2][2]) const;
  // The expansion factor |det J|.
  double expansion(double x, double y) const;
};

// Fits the spline from (sx, sy) to (tx, ty), landmarks 1..n, by gaussinvert;
// keeps the bending-energy block when `energy` is set. False when fewer than
// three landmarks are given or all lie on one line (s.err := tpscollinear),
// or on a singular or ill-conditioned system (s.err := gaussinvert's code);
// tpsfailuretext words it, nothing is shown, and s then holds no usable
// spline.
bool fitthinplatespline(Tthinplatespline& s, const TarrayD& sx, const TarrayD& sy, const TarrayD& tx,
                        const TarrayD& ty, std::int32_t n, bool energy);

// The words for the err of a failed fit: "A thin-plate spline needs at least
// three landmarks not on a line" for tpscollinear, else gaussinvert's.
QString tpsfailuretext(std::int32_t err);

}  // namespace vemra
