#pragma once
// The thin-plate spline analysis of 2D landmark configurations (Bookstein
// 1989, "Principal warps", IEEE PAMI 11: 567-585; Bookstein 1996, "A
// standard formula for the uniform shape component in landmark data"): the
// partial warps of a reference (eigenvectors of its bending-energy matrix),
// the affine and partial-warp deformations, the principal strains of a
// spline at a landmark, and the uniform and partial-warp scores of every
// specimen. Rows hold x1 y1 x2 y2 ...; k landmarks.

#include <QStringList>

#include <numerics/arrays.h>
#include <numerics/thinplatespline.h>

#include "landmarks.h"

namespace vemra {

// The shape of row `row` of arr (rows 1..M), or with row 0 the mean of every
// coordinate over the M rows.
Tlandmarks tpsshape(const TarrayDD& arr, int M, int k, int row);

// The eigenvalues of the bending-energy matrix of a reference, descending,
// with their unit eigenvectors in the columns of gamma (jacobieigen,
// sorteigen); the three zero eigenvalues of the affine part come last.
// Partial warp q (1..k - 3) is column k - q - 2, so warp 1 has the smallest
// non-zero bending energy. The matrix is decomposed with the reference
// times `unit`, a power of two (ordinaryunitscale of its largest coordinate:
// 1 for ordinary data): the bending energy goes with the inverse square of
// the size and overflows for landmarks near 1E-155. The eigenvectors are the
// same in any unit; the eigenvalues of the data's unit are lambda unit^2.
struct Tpartialwarps {
  int k = 0;
  double unit = 1;
  TarrayD lambda;  // in the unit
  TarrayDD gamma;
  QStringList warnings;  // "Jacobi did not converge": the last estimates are kept
  int count() const { return k > 3 ? k - 3 : 0; }
  int column(int q) const { return k - q - 2; }
};
// The partial warps of the reference's spline (fitthinplatespline with its
// bending energy). None for k <= 3, where every spline is affine and the
// bending energy is zero, and none when no spline fits the reference
// (landmarks on one line).
Tpartialwarps partialwarps(const Tlandmarks& reference);

// The from shape moved by amplification a along the affine part of s
// (item 0) or partial warp item of the to shape: with e the warp's
// eigenvector and λ its eigenvalue, s_x = Σ X_p e_p and s_y = Σ Y_p e_p over
// the to shape, w'_p = (s_x λ e_p, s_y λ e_p), x'_i = x_i + a Σ_p w'_p1
// U(|P_i - P_p|), likewise y', all in the data's unit. It is taken in the
// warps' unit u, where the shapes are P' = u P and λ' = λ / u^2, as
// x'_i = x_i + (a / u) Σ_p s'_x λ' e_p (U(|P'_i - P'_p|) - ln u |P'_i - P'_p|^2),
// the same sum with no power of the data's unit that leaves the range of
// numbers.
Tlandmarks partialwarptarget(const Tlandmarks& from, const Tlandmarks& to, const Tthinplatespline& s,
                             const Tpartialwarps& w, int item, double a);

// The principal strains of s at (x, y): the cross of steps 1e-5 along x and
// y in the spline's unit (where the from shape has size 1), mapped by s, in shape coordinates (s + 0.5, t) against the baseline,
// decomposed by svd; W[0] >= W[1] and the columns of U their directions.
// False when the decomposition did not converge (svdfailuretext).
struct Tprincipalstrain {
  double W[2] = {0, 0};
  double U[2][2] = {{1, 0}, {0, 1}};  // U[row][axis]
};
bool principalstrain(const Tthinplatespline& s, double x, double y, Tprincipalstrain& p);

// The angle that makes Σ r_i s_i = 0 for the rotated reference
// r = cos θ x + sin θ y, s = -sin θ x + cos θ y: θ = ½ atan2(2 Σ xy, Σ x² - Σ y²),
// the sums taken with the reference in its ordinaryunitscale (the angle is
// the same in any unit; the squares of coordinates near 1E-200 are 0).
double uniformtheta(const Tlandmarks& reference);

// The score table of the M rows: columns 1 and 2 the uniform scores against
// the reference (Bookstein's E1 and E2, both divided by sqrt(αγ) whole),
// centred over the rows; columns 2q + 1 and 2q + 2 the x and y scores of
// partial warp q (Σ x_c e_c and Σ y_c e_c, not centred). Without warps only
// the uniform columns. [1..M][1..2(k - 2)]. The uniform scores go with the
// square of the data's unit (the ratio sqrt(α / γ) taken in the
// reference's ordinaryunitscale), the warp scores with the unit; the
// uniform scores are not numbers when the reference's landmarks lie on one
// line or at one place.
TarrayDD warpscores(const TarrayDD& arr, int M, int k, const Tlandmarks& reference, const Tpartialwarps& w);

}  // namespace vemra
