#pragma once
// Orientations on the sphere: the conversion of the three data formats into
// lines (trend and plunge), the mean direction and orientation matrix, the
// lower-hemisphere equal-area (Schmidt) and equal-angle (Wulff) projections
// and their inverse, and Bingham's test of uniformity. Angles in degrees
// unless stated.

#include <array>
#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

// The data formats: "Trend, plunge", "Dip azim, dip", "Strike, dip (rhr)".
enum Tsphereformat : int { trendplunge, dipazimuthdip, strikedip };
// The projections of the net.
enum Tsphereprojection : int { equalarea = 1, equalangle = 2 };

// A pair of the chosen format as a line: a plane's pole has trend e (the dip
// azimuth; strike + 90 by the right-hand rule) and plunge c - 90.
void sphereline(Tsphereformat format, double first, double second, double& trend, double& plunge);

// The direction cosines (east, north, down negative) of a line.
std::array<double, 3> spheredirection(double trend, double plunge);

struct Tspheremean {
  double colatitude = 0, azimuth = 0;  // radians; 0 and 0 when the resultant is below 1e-8
  std::array<double, 6> T{};           // means of xx, xy, xz, yy, yz, zz
};

// The unweighted mean direction and orientation matrix of the points
// (colatitude[i], azimuth[i]) in radians, i = 1..n, with
// x = sin(colatitude) cos(azimuth), y = sin(colatitude) sin(azimuth), z = cos(colatitude).
Tspheremean sphstat(const TarrayD& colatitude, const TarrayD& azimuth, std::int32_t n);

// The lower-hemisphere projection of the direction cosines into the unit
// disc: z negated, the whole vector negated when z is then negative, and
// (b x, b y) with b = 1/sqrt(z + 1) (equal area) or 1/(z + 1) (equal angle).
void sphereproject(const std::array<double, 3>& d, int projection, double& x, double& y);
// The inverse: the direction cosines of a point (x, y) of the disc (also
// outside it), a = x^2 + y^2: equal angle z = (1 - a)/(1 + a), b = z + 1;
// equal area z = 1 - a, b = sqrt(|2 - a|); (b x, b y, -z).
std::array<double, 3> spherebproject(double x, double y, int projection);

// Bingham's (1974) test of uniformity from the eigenvalues tau of the
// orientation matrix: S = 7.5 n (sum tau^2 - 1/3), its small-sample form
// S* (defined up to S = 30), and p = Q(2.5, S/2) when n > 50 or S > 30, else
// Q(2.5, S*/2) (chi-square on 5 degrees of freedom).
struct Tbingham {
  double S = 0, Sstar = 0, p = 0;
  bool starred = false;  // S* defined (S <= 30)
};
Tbingham binghamtest(const std::array<double, 6>& T, std::int32_t n);

}  // namespace vemra
