/*
 * Converts between geographic and grid coordinates in place, so each pair of variables changes
 * meaning during a call. The UTM wrappers pick one constant ellipsoid and hand over to a shared
 * forward or inverse routine, which goes through the conformal latitude and corrects the result
 * with a complex sine series. RT90 takes a separate path with fixed Bessel constants, a meridian
 * arc and short power series in the distance from the central meridian. The functions keep no
 * state between calls, but the inverse UTM needs the zone and hemisphere supplied by the caller.
 */
#include "geomap32.h"

#include <cmath>
#include <complex>
#include <numbers>

namespace vemra {

namespace {

constexpr double geomapdegtorad = std::numbers::pi / 180.0;
constexpr double geomapradtodeg = 180.0 / std::numbers::pi;
constexpr double utmfalsenorthing = 10'000'000.0;
constexpr double utmfalseeasting = 500'000.0;

using Tgeomapseries = std::array<double, 4>;

// One ellipsoid's UTM constants: k0 times the rectifying radius as stored,
// the four coefficient sets of Krueger's series in n = f/(2 - f), and which
// zone exceptions its grid uses.
struct Tutmellipsoid {
  double k0A;
  Tgeomapseries c;      // geodetic to conformal latitude
  Tgeomapseries alpha;  // forward series
  Tgeomapseries d;      // conformal to geodetic latitude
  Tgeomapseries beta;   // inverse series
  bool norway;
  bool svalbard;
};

// Takes the inverse flattening, from which n = 1/(2 invf - 1): 297 gives n = 1/593, about
// 0.001686. The series stop at n^4, about 8e-12 there. k0A is passed in separately, so it must
// belong to the same ellipsoid as invf.
constexpr Tutmellipsoid utmellipsoid(double invf, double k0A, bool norway, bool svalbard) {
  const double f = 1.0 / invf;
  const double n = f / (2.0 - f);
  const double n2 = n * n, n3 = n2 * n, n4 = n3 * n;
  return {k0A,
          {-2 * n + 2 * n2 / 3 + 4 * n3 / 3 - 82 * n4 / 45, 5 * n2 / 3 - 16 * n3 / 15 - 13 * n4 / 9,
           -26 * n3 / 15 + 34 * n4 / 21, 1237 * n4 / 630},
          {n / 2 - 2 * n2 / 3 + 5 * n3 / 16 + 41 * n4 / 180, 13 * n2 / 48 - 3 * n3 / 5 + 557 * n4 / 1440,
           61 * n3 / 240 - 103 * n4 / 140, 49561 * n4 / 161280},
          {2 * n - 2 * n2 / 3 - 2 * n3 + 116 * n4 / 45, 7 * n2 / 3 - 8 * n3 / 5 - 227 * n4 / 45,
           56 * n3 / 15 - 136 * n4 / 35, 4279 * n4 / 630},
          {n / 2 - 2 * n2 / 3 + 37 * n3 / 96 - n4 / 360, n2 / 48 + n3 / 15 - 437 * n4 / 1440,
           17 * n3 / 480 - 37 * n4 / 840, 4397 * n4 / 161280},
          norway,
          svalbard};
}

constexpr Tutmellipsoid intl1924 = utmellipsoid(297.0, 6365107.438257557, true, true);
constexpr Tutmellipsoid clarke1866 = utmellipsoid(294.9786982, 6364852.7292936025, false, false);
constexpr Tutmellipsoid wgs84 = utmellipsoid(298.257223563, 6364902.166165091, true, true);
constexpr Tutmellipsoid grs80 = utmellipsoid(298.257222101, 6364902.166112741, true, false);

// Wraps a longitude into [-180, 180), so that 180 E lies in zone 1.
double wraplongitude(double lon) {
  // fmod keeps the sign of its first argument, hence the correction below: -190 gives -10, then
  // 350, and returns 170.
  double wrapped = std::fmod(lon + 180.0, 360.0);
  if (wrapped < 0) wrapped += 360.0;
  return wrapped - 180.0;
}

int utmzone(const Tutmellipsoid& e, double lat, double lon) {
  // At 60 N 4 E this gives zone 32, where the plain rule would give 31.
  if (e.norway && lat > 56 && lat < 64 && lon > 3 && lon < 12) return 32;
  // Only the odd zones 31 to 37 are used here: 78 N 10 E gives 33 instead of 32.
  if (e.svalbard && lat > 72 && lat < 84) {
    if (lon > 0 && lon < 9) return 31;
    if (lon > 9 && lon < 21) return 33;
    if (lon > 21 && lon < 33) return 35;
    if (lon > 33 && lon < 42) return 37;
  }
  // Expects a wrapped longitude: -180 gives 6/6 = 1, 15.8 gives 33.6 and so 33, 179.9 gives 60.
  return static_cast<int>(std::trunc((lon + 186.0) / 6.0));
}

void latlon2utm(const Tutmellipsoid& e, double& lateast, double& lonnorth, int& zone) {
  // Both inputs are copied first because the same variables receive the results, and the sign of
  // lat is still needed for the false northing.
  const double lat = lateast;
  const double lon = wraplongitude(lonnorth);
  zone = utmzone(e, lat, lon);
  const double phi = lat * geomapdegtorad;
  // 6 zone - 183 is the zone's central meridian, 15 for zone 33. Because it follows from the
  // chosen zone, the exceptions for Norway and Svalbard shift it too.
  const double dlambda = (lon - (6.0 * zone - 183.0)) * geomapdegtorad;
  const double chi = phi + clenshawsin(e.c, 2 * phi);
  const double xip = arctan2x(std::tan(chi), std::cos(dlambda));
  const double q = std::cos(chi) * std::sin(dlambda);
  // This is artanh(q). The zone rules keep dlambda within about 6 degrees, so |q| stays near 0.105
  // or less, far from the poles of the logarithm at 1 and -1.
  const double etap = 0.5 * std::log((1 + q) / (1 - q));
  double s1 = 0, s2 = 0;
  clenshawcomplex(e.alpha, 2 * xip, 2 * etap, s1, s2);
  lonnorth = e.k0A * (xip + s1) + (lat < 0 ? utmfalsenorthing : 0.0);
  lateast = e.k0A * (etap + s2) + utmfalseeasting;
}

// Undoes latlon2utm in reverse order: offsets and scale, the beta series, then the conformal
// latitude back to the geodetic one. The zone is not checked and the longitude is not wrapped.
void utm2latlon(const Tutmellipsoid& e, double& eastlat, double& northlon, int zone, bool south) {
  const double northing = south ? northlon - utmfalsenorthing : northlon;
  const double xi = northing / e.k0A;
  const double eta = (eastlat - utmfalseeasting) / e.k0A;
  double s1 = 0, s2 = 0;
  clenshawcomplex(e.beta, 2 * xi, 2 * eta, s1, s2);
  const double xip = xi - s1;
  const double etap = eta - s2;
  northlon = geomapradtodeg * arctan2x(sinhx(etap), std::cos(xip)) + 6.0 * zone - 183.0;
  const double chi = std::asin(std::sin(xip) / coshx(etap));
  eastlat = geomapradtodeg * (chi + clenshawsin(e.d, 2 * chi));
}

// Bessel 1841 and the RT90 grid.
constexpr double rt90polarradius = 6398786.84789116;  // a^2/b
constexpr double rt90ep2 = 0.00671921874158154;       // second eccentricity squared
constexpr double rt90centralmeridian = 15.808277777777779;
constexpr double rt90falseeasting = 1'500'000.0;

}  // namespace

// The result lies between -pi/2 and 3pi/2, unlike std::atan2: (-1, -1) gives 5pi/4, not -3pi/4.
double arctan2x(double a, double b) {
  const double angle = std::atan(a / b);
  return b < 0 ? angle + std::numbers::pi : angle;
}

double sinhx(double x) {
  if (std::abs(x) < 1e-12) return 0.0;
  return (std::exp(x) - std::exp(-x)) / 2.0;
}

double coshx(double x) {
  if (std::abs(x) < 1e-12) return 1.0;
  return (std::exp(x) + std::exp(-x)) / 2.0;
}

double clenshawsin(const std::array<double, 4>& c, double x) {
  const double twocos = 2.0 * std::cos(x);
  double b1 = 0, b2 = 0;
  // The array is zero-based, so c[k] here multiplies sin((k + 1)x). With only c[1] set, b1 ends as
  // 2 cos x c[1], and the final factor sin x makes it c[1] sin 2x.
  for (int k = 3; k >= 0; --k) {
    const double b = twocos * b1 - b2 + c[static_cast<std::size_t>(k)];
    b2 = b1;
    b1 = b;
  }
  return b1 * std::sin(x);
}

void clenshawcomplex(const std::array<double, 4>& c, double x, double y, double& re, double& im) {
  const std::complex<double> z(x, y);
  const std::complex<double> twocos = 2.0 * std::cos(z);
  std::complex<double> b1 = 0, b2 = 0;
  for (int k = 3; k >= 0; --k) {
    const std::complex<double> b = twocos * b1 - b2 + c[static_cast<std::size_t>(k)];
    b2 = b1;
    b1 = b;
  }
  const std::complex<double> sum = b1 * std::sin(z);
  re = sum.real();
  im = sum.imag();
}

double meridianarc_rt90(double phi) {
  const double c2 = std::cos(2 * phi);
  // The leading constant is metres per degree, so phi is turned into degrees first. The sine term
  // vanishes at the equator and the pole, leaving about 10,000,856 m for the quarter meridian.
  return 111120.619607403 * geomapradtodeg * phi -
         std::sin(2 * phi) *
             (15988.6165685108 - c2 * (33.4598159509944 - c2 * (0.0871254230857056 - 0.000237760430025504 * c2)));
}

void latlon2utm_intl1924(double& lateast, double& lonnorth, int& zone) { latlon2utm(intl1924, lateast, lonnorth, zone); }
void latlon2utm_clarke1866(double& lateast, double& lonnorth, int& zone) { latlon2utm(clarke1866, lateast, lonnorth, zone); }
void latlon2utm_wgs84(double& lateast, double& lonnorth, int& zone) { latlon2utm(wgs84, lateast, lonnorth, zone); }
void latlon2utm_grs80(double& lateast, double& lonnorth, int& zone) { latlon2utm(grs80, lateast, lonnorth, zone); }

void utm2latlon_intl1924(double& eastlat, double& northlon, int zone, bool south) { utm2latlon(intl1924, eastlat, northlon, zone, south); }
void utm2latlon_clarke1866(double& eastlat, double& northlon, int zone, bool south) { utm2latlon(clarke1866, eastlat, northlon, zone, south); }
void utm2latlon_wgs84(double& eastlat, double& northlon, int zone, bool south) { utm2latlon(wgs84, eastlat, northlon, zone, south); }
void utm2latlon_grs80(double& eastlat, double& northlon, int zone, bool south) { utm2latlon(grs80, eastlat, northlon, zone, south); }

bool latlon2rt90(double& lateast, double& lonnorth) {
  const double lat = lateast;
  const double lon = lonnorth;
  if (lat > 70 || lat < 55 || lon > 25 || lon < 10) {
    lateast = 0;
    lonnorth = 0;
    return false;
  }
  const double phi = lat * geomapdegtorad;
  const double cosphi = std::cos(phi);
  const double eta2 = rt90ep2 * cosphi * cosphi;
  const double n = rt90polarradius / std::sqrt(1 + eta2);
  const double t = std::tan(phi);
  const double t2 = t * t;
  // The longitude difference in radians, already multiplied by cos(phi); the northing below uses
  // its even powers and the easting its odd ones.
  const double l = cosphi * (lon - rt90centralmeridian) * geomapdegtorad;
  const double l2 = l * l;
  lonnorth = meridianarc_rt90(phi) + n * t * l2 * (0.5 + (5 - t2 + 9 * eta2) * l2 / 24);
  lateast = n * l * (1 + l2 * ((1 - t2 + eta2) / 6 + (5 - 18 * t2 + t2 * t2) * l2 / 120)) + rt90falseeasting;
  return true;
}

void rt902latlon(double& eastlat, double& northlon) {
  // The factor is the reciprocal of the metres per degree in meridianarc_rt90, so mu is the
  // northing as an angle. The next lines turn it into phi1, the latitude whose meridian arc equals
  // the northing.
  const double mu = northlon * 8.999229877704703e-06 * geomapdegtorad;
  const double c2 = std::cos(2 * mu);
  const double phi1 = mu + std::sin(2 * mu) * (0.00251126583988562 + c2 * (7.3575728939209e-06 + 2.95217897705328e-08 * c2));
  const double cosphi1 = std::cos(phi1);
  const double eta2 = rt90ep2 * cosphi1 * cosphi1;
  const double n1 = rt90polarradius / std::sqrt(1 + eta2);
  const double t = std::tan(phi1);
  const double t2 = t * t;
  // The easting must be read here, before eastlat is overwritten with the latitude. Unlike the
  // forward projection, no range is checked.
  const double q = (eastlat - rt90falseeasting) / n1;
  const double q2 = q * q;
  northlon = rt90centralmeridian +
             geomapradtodeg / cosphi1 * q * (1 - q2 * ((1 + 2 * t2 + eta2) / 6 - (5 + 28 * t2 + 24 * t2 * t2) * q2 / 120));
  eastlat = geomapradtodeg * (phi1 - t * q2 * ((1 + eta2) / 2 - (5 + 3 * t2 + 6 * eta2 - 6 * eta2 * t2) * q2 / 24));
}

}  // namespace vemra
