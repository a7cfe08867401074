#pragma once
// Elliptic Fourier analysis of closed outlines (Kuhl and Giardina 1982,
// Computer Graphics and Image Processing 18: 236-258). An outline is the
// polygon through the points (x[i], y[i]), i = 1..n, closed from the last
// point back to the first. With t the arc length along it and T its perimeter,
//   x(t) = A0 + sum_k a_k cos(2 pi k t / T) + b_k sin(2 pi k t / T),
//   y(t) = C0 + sum_k c_k cos(2 pi k t / T) + d_k sin(2 pi k t / T).
// Vectors are used from index 1; the caller allocates them all.

#include <cstdint>

#include "arrays.h"

namespace vemra {

// The edge vectors dx[i] := x[i + 1] - x[i], dy[i] likewise (i = 1..n - 1),
// and the closing edge dx[n] := x[1] - x[n], dy[n] := y[1] - y[n]; mx, my the
// mean of the n points; x1, y1 the first point. Nothing for n < 1.
void efadiffs(std::int32_t n, const TarrayD& x, const TarrayD& y, TarrayD& dx, TarrayD& dy, double& mx,
              double& my, double& x1, double& y1);

// The coefficients a, b, c, d [1..nharm] of the outline with the n edges
// (dx, dy), by the closed form for a polygon: with dt[p] the length of edge p,
// rx = dx/dt, ry = dy/dt and phi_p the phase 2 pi k t / T at the end of edge p,
//   a_k = T / (2 pi^2 k^2) sum_p rx[p] (cos phi_p - cos phi_{p-1}),
// b_k the same with sin, c_k and d_k from ry. A0, C0 := the mean of
// (x - first point) along the arc plus the offsets ox, oy (the windows pass
// x1 - mx, y1 - my, which measures them from the centroid of the points).
// 2 pi is taken as 6.283185 in the phases. T := the perimeter; rx, ry, dt
// [1..n] are filled as work vectors. A zero-length edge sets err := 1 and
// returns without writing a, b, c, d (efapointsfailuretext() of numfailures.h
// words it; nothing is shown); otherwise err := 0. `specimen` is not used.
void efacoeffs(std::int32_t specimen, std::int32_t n, const TarrayD& dx, const TarrayD& dy, std::int32_t nharm,
               double ox, double oy, TarrayD& a, TarrayD& b, TarrayD& c, TarrayD& d, double& A0, double& C0,
               double& T, TarrayD& rx, TarrayD& ry, TarrayD& dt, std::int32_t& err);

// Normalises the coefficients for size (sizeflag), rotation (rotflag) and
// starting point (startflag), each when non-zero: theta = the phase of the
// first harmonic's semi-major axis, psi = the axis's angle, E = its length
// (kept 1 for a first harmonic of zero size); each harmonic k is rotated by
// -psi, shifted in phase by k theta and divided by E; A0, C0 are rotated by
// -psi and divided by E. scale, psi, theta := E, psi, theta as used (1, 0, 0
// for a flag that is off).
void efanormalize(std::int32_t nharm, TarrayD& a, TarrayD& b, TarrayD& c, TarrayD& d, std::int32_t sizeflag,
                  std::int32_t rotflag, std::int32_t startflag, double& scale, double& psi, double& theta,
                  double& A0, double& C0);

// m points x, y [1..m] of the outline described by nharm harmonics, at the
// phases t_i = (i - 1) 2 pi / m.
void efareconstruct(std::int32_t nharm, const TarrayD& a, const TarrayD& b, const TarrayD& c, const TarrayD& d,
                    double A0, double C0, std::int32_t m, TarrayD& x, TarrayD& y);

}  // namespace vemra
