#pragma once
// Map projections on double variables passed by reference: Universal
// Transverse Mercator on four ellipsoids and the Swedish national grid RT90.
// Angles are decimal degrees, distances metres. No datum shift is applied
// anywhere: a latitude and longitude pass unchanged between ellipsoids.

#include <array>

namespace vemra {

// arctan(a/b), plus pi when b < 0.
double arctan2x(double a, double b);
// (e^x - e^-x)/2 and (e^x + e^-x)/2, exactly 0 and 1 for x zero within 1e-12.
double sinhx(double x);
double coshx(double x);
// Sum over k = 1..4 of c[k] sin(kx) by Clenshaw's recurrence
// b_k = 2 cos x b_{k+1} - b_{k+2} + c_k, result b_1 sin x.
double clenshawsin(const std::array<double, 4>& c, double x);
// Real and imaginary parts of sum c[k] sin(k(x + iy)), that is
// (sum c_k sin kx cosh ky, sum c_k cos kx sinh ky), by the same recurrence in
// complex arithmetic.
void clenshawcomplex(const std::array<double, 4>& c, double x, double y, double& re, double& im);
// Meridian arc of the Bessel 1841 ellipsoid in metres, latitude in radians.
double meridianarc_rt90(double phi);

// UTM forward, Krueger's series in the third flattening to fourth order
// (Karney 2011, "Transverse Mercator with an accuracy of a few nanometers").
// In: latitude in `lateast`, longitude in `lonnorth`; out: easting, northing
// and the zone. The longitude is wrapped into [-180, 180) first; the zone
// follows the 6-degree rule with the Norway and Svalbard exceptions of the
// ellipsoid's grid; southern latitudes get a false northing of 10,000,000 m.
void latlon2utm_intl1924(double& lateast, double& lonnorth, int& zone);
void latlon2utm_clarke1866(double& lateast, double& lonnorth, int& zone);
void latlon2utm_wgs84(double& lateast, double& lonnorth, int& zone);
void latlon2utm_grs80(double& lateast, double& lonnorth, int& zone);
// UTM inverse. In: easting in `eastlat`, northing in `northlon`; out:
// latitude and longitude. `south` removes the false northing.
void utm2latlon_intl1924(double& eastlat, double& northlon, int zone, bool south);
void utm2latlon_clarke1866(double& eastlat, double& northlon, int zone, bool south);
void utm2latlon_wgs84(double& eastlat, double& northlon, int zone, bool south);
void utm2latlon_grs80(double& eastlat, double& northlon, int zone, bool south);

// RT90 by the classical Gauss-Krueger series on Bessel 1841 (central meridian
// 15 deg 48' 29.8", scale 1, false easting 1,500,000 m). The forward
// projection covers 55 to 70 N and 10 to 25 E (closed); outside it both
// variables are set to 0 and it returns false.
bool latlon2rt90(double& lateast, double& lonnorth);
void rt902latlon(double& eastlat, double& northlon);

}  // namespace vemra
