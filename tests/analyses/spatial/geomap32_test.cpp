/*
 * Checks the conversions between latitude and longitude and the UTM and RT90 grids against
 * reference figures, and back again. The functions work in place: a pair enters as latitude and
 * longitude and leaves as easting and northing, or the reverse, so a test can pass the same two
 * variables through both directions. The forward UTM call also sets the zone, while the inverse
 * has to be told the zone and the hemisphere, which the figures alone do not give.
 */
#include <gtest/gtest.h>

#include <analyses/spatial/geomap32.h>

#include <cmath>

namespace vemra {
namespace {

// Selects one of the four pairs of UTM functions, so that a single table of cases can cover them
// all.
enum class Tgeomapell { intl, clrk66, WGS84, GRS80 };

// On entry a is the latitude and b the longitude, on return a is the easting and b the northing;
// zone is output only.
void geomapforward(Tgeomapell e, double& a, double& b, int& zone) {
  switch (e) {
    case Tgeomapell::intl: latlon2utm_intl1924(a, b, zone); break;
    case Tgeomapell::clrk66: latlon2utm_clarke1866(a, b, zone); break;
    case Tgeomapell::WGS84: latlon2utm_wgs84(a, b, zone); break;
    case Tgeomapell::GRS80: latlon2utm_grs80(a, b, zone); break;
  }
}

// The reverse of geomapforward: a and b enter as easting and northing and return as latitude and
// longitude. Zone and hemisphere are input here.
void geomapinverse(Tgeomapell e, double& a, double& b, int zone, bool south) {
  switch (e) {
    case Tgeomapell::intl: utm2latlon_intl1924(a, b, zone, south); break;
    case Tgeomapell::clrk66: utm2latlon_clarke1866(a, b, zone, south); break;
    case Tgeomapell::WGS84: utm2latlon_wgs84(a, b, zone, south); break;
    case Tgeomapell::GRS80: utm2latlon_grs80(a, b, zone, south); break;
  }
}

TEST(Geomap32, ClenshawSumsMatchDirectSums) {
  // c[0] belongs to k = 1; the sums have no constant term. The complex sum is that of c[k - 1]
  // sin(k (x + iy)), split into its real and imaginary parts.
  const std::array<double, 4> c{0.3, -0.2, 0.05, 0.01};
  for (const double x : {0.0, 0.4, 1.3, -2.2}) {
    for (const double y : {0.0, 0.7, -0.3}) {
      double re = 0, im = 0;
      clenshawcomplex(c, x, y, re, im);
      double sre = 0, sim = 0, ssin = 0;
      for (int k = 1; k <= 4; ++k) {
        sre += c[k - 1] * std::sin(k * x) * std::cosh(k * y);
        sim += c[k - 1] * std::cos(k * x) * std::sinh(k * y);
        ssin += c[k - 1] * std::sin(k * x);
      }
      EXPECT_NEAR(re, sre, 1e-14);
      EXPECT_NEAR(im, sim, 1e-14);
      EXPECT_NEAR(clenshawsin(c, x), ssin, 1e-14);
    }
  }
  // Tiny arguments are taken as zero: std::sinh would return about 1e-13 here.
  EXPECT_EQ(sinhx(1e-13), 0.0);
  EXPECT_EQ(coshx(-1e-13), 1.0);
  // Fixes the argument order as y, x: the other way round the angle would be -pi / 4.
  EXPECT_NEAR(arctan2x(1, -1), 3 * std::numbers::pi / 4, 1e-15);
}

// Reference: a Python transcription of Krueger's series to sixth order with
// the exact conformal latitude (Karney 2011, eqs. 9-10 and 35; the method of
// PROJ's tmerc), zone forced: tm(a, 1/f, 0.9996, 6 zone - 183, 500000,
// 10000000 if lat < 0 else 0, lat, lon).
TEST(Geomap32, UtmForwardAndInverseAgainstSixthOrderSeries) {
  struct Tcase {
    Tgeomapell ell;
    int zone;
    double lat, lon, easting, northing;
  };
  // The point 60 N, 5 E appears twice: in zone 32 it lies 4 degrees west of the central meridian 9
  // E, easting 276968.8, and in zone 31 it lies 2 degrees east of 3 E, easting 611548.4.
  const Tcase cases[] = {
      {Tgeomapell::WGS84, 32, 60, 10, 555776.2668, 6651832.7354},
      {Tgeomapell::intl, 32, 60, 5, 276968.7715, 6658313.0545},
      {Tgeomapell::clrk66, 31, 60, 5, 611548.3786, 6652890.9367},
      {Tgeomapell::GRS80, 34, -33.9, 18.4, 259583.2217, 6245888.0455},
      {Tgeomapell::WGS84, 1, 0.5, -179, 277412.9863, 55298.9491},
      {Tgeomapell::intl, 35, 78, 25, 453586.5239, 8659413.5200},
      {Tgeomapell::clrk66, 18, 40.7, -74.0, 584484.6097, 4505724.5182},
      {Tgeomapell::GRS80, 32, 78, 8, 476791.2619, 8658567.6998},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(c.lat);
    double a = c.lat, b = c.lon;
    int zone = 0;
    geomapforward(c.ell, a, b, zone);
    EXPECT_EQ(zone, c.zone);
    EXPECT_NEAR(a, c.easting, 1e-3);
    EXPECT_NEAR(b, c.northing, 1e-3);
    // The unrounded results are fed back, not the table's figures: 1e-9 degrees of latitude is
    // about 0.1 mm, too fine for four decimals of a metre to serve at all latitudes.
    geomapinverse(c.ell, a, b, zone, c.lat < 0);
    EXPECT_NEAR(a, c.lat, 1e-9);
    EXPECT_NEAR(b, c.lon, 1e-9);
  }
}

TEST(Geomap32, ZoneExceptionsDependOnTheEllipsoid) {
  struct Tcase {
    double lat, lon;
    int intl, clrk66, wgs84, grs80;
  };
  // The general rule is floor((lon + 180) / 6) + 1, so 5 E gives 31 and 20 E gives 34. Clarke 1866
  // follows it throughout, GRS80 departs from it for Norway only, and the other two for Norway and
  // Svalbard. Merging the four into one zone rule would break these rows.
  const Tcase cases[] = {
      {60, 5, 32, 31, 32, 32},   // Norway
      {78, 8, 31, 32, 31, 32},   // Svalbard
      {78, 9, 32, 32, 32, 32},   // strict bound: the general rule
      {78, 20, 33, 34, 33, 34},  //
      {78, 40, 37, 37, 37, 37},  //
      {64, 5, 31, 31, 31, 31},   // strict bound of Norway
      {0, 180, 1, 1, 1, 1},      // wrapped to -180
      {0, -180, 1, 1, 1, 1},
      {-10, 179.9, 60, 60, 60, 60},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lat << " " << c.lon);
    // The order must match that of ells below, as both are read with the same index.
    const int expected[] = {c.intl, c.clrk66, c.wgs84, c.grs80};
    const Tgeomapell ells[] = {Tgeomapell::intl, Tgeomapell::clrk66, Tgeomapell::WGS84, Tgeomapell::GRS80};
    for (int i = 0; i < 4; ++i) {
      double a = c.lat, b = c.lon;
      int zone = 0;
      geomapforward(ells[i], a, b, zone);
      EXPECT_EQ(zone, expected[i]) << i;
    }
  }
  // 180 E is the same place as 180 W: same zone, easting and northing.
  double e1 = 45, n1 = 180, e2 = 45, n2 = -180;
  int z1 = 0, z2 = 0;
  latlon2utm_wgs84(e1, n1, z1);
  latlon2utm_wgs84(e2, n2, z2);
  EXPECT_EQ(z1, z2);
  EXPECT_DOUBLE_EQ(e1, e2);
  EXPECT_DOUBLE_EQ(n1, n2);
}

TEST(Geomap32, SouthernFalseNorthingIsRemovedOnlyWhenToldSouth) {
  // The names are those of the results: e enters as the latitude, just south of the equator, and n
  // as the longitude.
  double e = -0.001, n = 15;
  int zone = 0;
  latlon2utm_wgs84(e, n, zone);
  EXPECT_GT(n, 9'999'000.0);
  // Copies, because the inverse overwrites its arguments and the same easting and northing are
  // needed again below.
  double lat = e, lon = n;
  utm2latlon_wgs84(lat, lon, zone, false);
  // A northing of almost 10 000 km, counted from the equator, ends near the pole.
  EXPECT_GT(lat, 80.0);  // read as a northern point far north
  lat = e, lon = n;
  utm2latlon_wgs84(lat, lon, zone, true);
  EXPECT_NEAR(lat, -0.001, 1e-10);
  EXPECT_NEAR(lon, 15, 1e-10);
}

// Reference: the same sixth-order series on Bessel 1841 (a 6377397.155,
// 1/f 299.1528128), k 1, central meridian 15.808277777777779, false easting
// 1500000. The classical series agrees within 1 cm up to 4 degrees from the
// central meridian and departs by up to half a metre at the range's corners.
TEST(Geomap32, Rt90AgainstSixthOrderSeriesAndItsRange) {
  struct Tcase {
    double lat, lon, easting, northing, tolerance;
  };
  // The last four rows are the corners of the accepted range; they must project, but with the
  // wider tolerance.
  const Tcase cases[] = {
      {59.33, 18.06, 1628146.2713, 6580908.8189, 0.01},
      {55.6, 13.0, 1323025.7365, 6166968.3522, 0.01},
      {65.5, 17.5, 1578295.8711, 7267369.1414, 0.01},
      {62.0, 15.808277777777779, 1500000.0000, 6876207.7172, 0.01},
      {57.7, 11.97, 1271238.1779, 6403684.2783, 0.01},
      {68, 19, 1633416.4070, 7548525.3605, 0.01},
      {55, 25, 2087273.2783, 6135324.7035, 0.5},  // closed range: projects
      {70, 10, 1278520.7973, 7778709.7969, 0.5},
      {55, 10, 1128568.1766, 6112042.8390, 0.5},
      {70, 25, 1849801.2303, 7794585.9923, 0.5},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lat << " " << c.lon);
    double a = c.lat, b = c.lon;
    EXPECT_TRUE(latlon2rt90(a, b));
    EXPECT_NEAR(a, c.easting, c.tolerance);
    EXPECT_NEAR(b, c.northing, c.tolerance);
    rt902latlon(a, b);
    // The way back is held to 1e-8 degrees only close to the central meridian: 17.5 E is 1.69
    // degrees away and counts as near, 18.06 E is 2.25 away and gets 1e-4.
    const bool near = std::abs(c.lon - 15.808277777777779) <= 2;
    EXPECT_NEAR(a, c.lat, near ? 1e-8 : 1e-4);
    EXPECT_NEAR(b, c.lon, near ? 1e-8 : 1e-4);
  }
  // One point just beyond each side of the range. A refusal returns false and also overwrites both
  // arguments with 0, so a caller who still needs the position has to keep a copy.
  for (const auto& [lat, lon] : {std::pair{54.9, 15.0}, {70.1, 15.0}, {60.0, 25.1}, {60.0, 9.9}}) {
    double a = lat, b = lon;
    EXPECT_FALSE(latlon2rt90(a, b));
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 0.0);
  }
}

}  // namespace
}  // namespace vemra
