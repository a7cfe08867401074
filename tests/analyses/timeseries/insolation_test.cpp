#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <analyses/timeseries/insolation.h>
#include <analyses/timeseries/orbitalfile.h>
#include <analyses/timeseries/orbitalinterp.h>

#include "orbitaltesting.h"

namespace vemra {
namespace {

constexpr double pi = std::numbers::pi;

// The blocks of -2 .. 0 million years from a made-up file reaching -2200 kyr.
bool readfake(Torbitalblocks& blocks, double& step) {
  QTemporaryDir dir;
  QFile file(test::writeorbitalfile(dir, 2200));
  return file.open(QIODevice::ReadOnly) && readorbitalblocks(file, -2, 0, blocks, step);
}

TEST(Orbitalfile, BlockPlans) {
  struct Tcase {
    double S, E;
    std::int32_t ifin, A, B, Q, n;
  };
  for (const Tcase& c : {Tcase{-2, 0, 100, -21, -1, 0, 23}, Tcase{-5, -1, -900, -51, -10, -1, 43},
                         Tcase{0, 0, 100, -1, -1, 0, 3}, Tcase{-249, -249, -248900, -2491, -2490, -1, 3}}) {
    const Torbitalplan p = orbitalplan(c.S, c.E);
    EXPECT_EQ(p.ifin, c.ifin) << c.S;
    EXPECT_EQ(p.A, c.A) << c.S;
    EXPECT_EQ(p.B, c.B) << c.S;
    EXPECT_EQ(p.Q, c.Q) << c.S;
    EXPECT_EQ(p.n, c.n) << c.S;
    EXPECT_EQ(p.n, 10 * (c.E - c.S) + 3);
  }
}

// -2 .. 0: 21 file blocks from -2099 kyr, then one table block from +1 kyr
// (the present is the file's), header at 23.
TEST(Orbitalfile, ReadsTheBlocksOfARangeAndTheTable) {
  Torbitalblocks blocks;
  double step = 0;
  ASSERT_TRUE(readfake(blocks, step));
  EXPECT_EQ(blocks.numbinfile, 24);
  EXPECT_EQ(step, 1000.0);
  EXPECT_EQ(blocks.binfile[1][1][1], -2099.0);
  EXPECT_EQ(blocks.binfile[21][1][100], 0.0);
  EXPECT_EQ(blocks.binfile[22][1][1], 1.0);
  EXPECT_NEAR(blocks.binfile[22][2][1], 0.0162751971497717, 1e-17);
  const double t = blocks.binfile[5][1][37];
  EXPECT_EQ(t, -2099.0 + 4 * 100 + 36);
  EXPECT_NEAR(blocks.binfile[5][2][37], test::fakeeccentricity(t), 1e-15);
  EXPECT_NEAR(blocks.binfile[5][4][37], std::cos(test::fakeperihelion(t)), 1e-14);
  EXPECT_NEAR(blocks.binfile[5][5][37], std::sin(test::fakeperihelion(t)), 1e-14);
  const Torbitalblock& header = blocks.binfile[23];
  EXPECT_EQ(header[1][1], -2.0);
  EXPECT_EQ(header[1][2], 0.0);
  EXPECT_EQ(header[1][3], 1000.0);

  // -5 .. -1: the 900 records younger than -900 kyr are skipped.
  QTemporaryDir dir;
  QFile longer(test::writeorbitalfile(dir, 5200, "longer.txt"));
  ASSERT_TRUE(longer.open(QIODevice::ReadOnly));
  ASSERT_TRUE(readorbitalblocks(longer, -5, -1, blocks, step));
  EXPECT_EQ(blocks.numbinfile, 44);
  EXPECT_EQ(blocks.binfile[1][1][1], -5099.0);
  EXPECT_EQ(blocks.binfile[42][1][100], -900.0);
}

// A malformed or short file is refused and leaves the stored blocks; the
// same range twice reads the file once.
TEST(Orbitalfile, MalformedShortAndRepeatedReads) {
  QTemporaryDir dir;
  const QString path = test::writeorbitalfile(dir, 1200);
  Torbitalblocks stored;
  double step = 0;
  EXPECT_EQ(transbin(-1, 0, path, stored, step), QString());
  EXPECT_EQ(stored.numbinfile, 14);
  ASSERT_TRUE(QFile::remove(path));
  step = 0;
  EXPECT_EQ(transbin(-1, 0, path, stored, step), QString());  // stored: not reopened
  EXPECT_EQ(step, 1000.0);
  EXPECT_EQ(transbin(-2, 0, path, stored, step), "La04 orbital file not found");
  EXPECT_EQ(transbin(-2, 0, QString(), stored, step), "La04 orbital file not found");

  for (const QByteArray& body : {QByteArray("head\n0 0.01 0.4 x\n"), QByteArray("head\n0 0.01 0.4 1.0\n-1 0.01\n")}) {
    QBuffer bad;
    bad.setData(body);
    bad.open(QIODevice::ReadOnly);
    EXPECT_FALSE(readorbitalblocks(bad, -1, 0, stored, step));
    EXPECT_EQ(stored.numbinfile, 14);
    EXPECT_EQ(stored.binfile[1][1][1], -1099.0);
  }
}

// scipy.interpolate.BarycentricInterpolator(xa, ya)(x) on the 8 points
// xa = -3000, -2000, ..., 4000, ya = sin(xa / 1500) + 0.1 xa / 1000.
TEST(Orbitalinterp, NevilleAgreesWithScipy) {
  double xa[8], ya[8];
  for (int i = 0; i < 8; ++i) {
    xa[i] = -3000.0 + 1000.0 * i;
    ya[i] = std::sin(xa[i] / 1500.0) + 0.1 * xa[i] / 1000.0;
  }
  const double* rows[1] = {ya};
  const struct {
    double x, y;
  } cases[] = {{-2500.0, -1.2453589767813305},
               {250.0, 0.19088778870844753},
               {1234.5, 0.8566501355514118},
               {3999.0, 0.8577677990910079}};
  for (const auto& c : cases) {
    double y = 0;
    pint(xa, rows, 8, c.x, 1, &y);
    EXPECT_NEAR(y, c.y, 1e-10 * std::fabs(c.y)) << c.x;
  }
  // Two equal abscissae do not divide by zero.
  xa[4] = xa[3];
  double y = 0;
  pint(xa, rows, 8, 100.0, 1, &y);
  EXPECT_TRUE(std::isfinite(y));
}

// The 8-record window across block boundaries and into the table: smooth
// elements come back between the records.
TEST(Orbitalinterp, ElementsBetweenRecordsAndAcrossBlocks) {
  Torbitalblocks blocks;
  double step = 0;
  ASSERT_TRUE(readfake(blocks, step));
  Ttelor telor(blocks, step);
  // -2000.5 kyr: row 100 of a block; -1998.2: row 2; -1950.7: inside.
  for (const double kyr : {-2000.5, -1998.2, -1950.7, -100.5}) {
    const std::array<double, 4>& el = telor.elements(kyr * 1000.0);
    EXPECT_NEAR(el[0], test::fakeeccentricity(kyr), 1e-9) << kyr;
    EXPECT_NEAR(el[1], test::fakeobliquity(kyr), 1e-9) << kyr;
    EXPECT_NEAR(el[2], std::cos(test::fakeperihelion(kyr)), 2e-5) << kyr;
    EXPECT_NEAR(el[3], std::sin(test::fakeperihelion(kyr)), 2e-5) << kyr;
  }
  // The present itself is the file's record.
  const std::array<double, 4>& now = telor.elements(0.0);
  EXPECT_NEAR(now[0], test::fakeeccentricity(0.0), 1e-12);
}

// scipy.integrate.quad of the monthly integrand (the same formulas written
// out in Python) over the month's 30 degrees of mean longitude, divided by
// 30 degrees.
TEST(Insolation, MonthlyMeanAgreesWithQuad) {
  const struct {
    std::int32_t month;
    double e, eps, pibarh, phi, W;
  } cases[] = {{1, 0.0167, 0.4091, 1.7963, 0.0, 415.86207948457894},
               {7, 0.05, 0.42, 0.3, 65.0, 492.5125776921766},
               {4, 0.03, 0.40, -2.0, -30.0, 353.7041140862458}};
  for (const auto& c : cases) {
    bool converged = false;
    EXPECT_NEAR(wmcal(c.month, c.e, c.eps, c.pibarh, c.phi * pi / 180.0, converged), c.W, 1e-5 * c.W) << c.month;
    EXPECT_TRUE(converged);
  }
}

TEST(Insolation, ClosedForms) {
  const double e = 0.04, eps = 0.41, pibar = 2.0;
  for (const double e2 : {0.0, 0.0167, 0.06}) EXPECT_NEAR(wam(e2), 1368.0 / (4.0 * std::sqrt(1.0 - e2 * e2)), 1e-12);
  // The equator at an equinox (l = 0): So / (pi rho^2).
  const double rho0 = (1.0 - e * e) / (1.0 + e * std::cos(-pibar));
  EXPECT_NEAR(cwj(0.0, e, pibar, eps, 0.0), 1368.0 / (pi * rho0 * rho0), 1e-9);
  // The north pole: night with the Sun south of the equator, day otherwise.
  EXPECT_EQ(cwj(3 * pi / 2, e, pibar, eps, pi / 2), 0.0);
  const double l = pi / 2, delta = std::asin(std::sin(eps) * std::sin(l));
  const double rho = (1.0 - e * e) / (1.0 + e * std::cos(l - pibar));
  EXPECT_NEAR(cwj(l, e, pibar, eps, pi / 2), 1368.0 * std::sin(delta) / (rho * rho), 1e-9);
}

// True and mean longitude against Kepler's equation solved exactly: the mean
// anomaly of true anomaly v is E - e sin E with tan(E/2) = sqrt((1-e)/(1+e))
// tan(v/2). The series agree to the fourth power of e.
TEST(Insolation, TrueAndMeanLongitudeFollowKepler) {
  const double pibar = 2.0;
  for (const double e : {0.0167, 0.04, 0.06})
    for (const double l : {0.3, 1.1, 2.5, 4.0, 5.9}) {
      const double v = l - pibar;
      const double E = 2.0 * std::atan(std::sqrt((1.0 - e) / (1.0 + e)) * std::tan(v / 2.0));
      const double mean = pibar + E - e * std::sin(E);
      const double diff = std::remainder(vraimoy(l, e, pibar) - mean, 2.0 * pi);
      EXPECT_NEAR(diff, 0.0, 2.0 * std::pow(e, 4)) << e << " " << l;
      EXPECT_NEAR(std::remainder(moyvrai(mean, e, pibar) - l, 2.0 * pi), 0.0, 2.0 * std::pow(e, 4)) << e << " " << l;
    }
}

TEST(Insolation, RefusalsAndRowCounts) {
  const struct {
    double start, end, step;
    const char* refusal;
  } cases[] = {{-2, 0, 0.5, "Step size must be greater than 1 year"},
               {-250, 0, 1000, "Oldest possible age is -249 myr"},
               {-2, -250, 1000, "Oldest possible age is -249 myr"},
               {-2, 1, 1000, "The future is not implemented in VEMRA (use negative time values)"},
               {-1, -2, 1000, "Start time must not be later than end time"},
               {-249, 0, 1, ""},
               {-2, 0, 1000, ""}};
  for (const auto& c : cases) {
    Tinsolationrequest r;
    r.start = c.start;
    r.end = c.end;
    r.step = c.step;
    EXPECT_EQ(insolationrefusal(r), QString::fromLatin1(c.refusal)) << c.start << " " << c.end << " " << c.step;
  }
  Tinsolationrequest r;
  EXPECT_EQ(insolationcount(r), 2001);
  r.start = r.end = -1;
  EXPECT_EQ(insolationcount(r), 1);
}

// The default request gives 2001 rows from -2000 to 0 kyr; the annual mean
// follows the eccentricity alone; one thread or many give the same numbers.
TEST(Insolation, SeriesOverARange) {
  Torbitalblocks blocks;
  double step = 0;
  ASSERT_TRUE(readfake(blocks, step));
  Tinsolationrequest r;
  const Tinsolationseries monthly = insolationseries(r, blocks, step);
  ASSERT_EQ(monthly.kyr.size(), 2001u);
  EXPECT_EQ(monthly.kyr.front(), -2000.0);
  EXPECT_EQ(monthly.kyr.back(), 0.0);
  EXPECT_TRUE(monthly.warnings.isEmpty());
  const Tinsolationseries sequential = insolationseries(r, blocks, step, false);
  EXPECT_EQ(monthly.wm2, sequential.wm2);
  r.output = Tinsolationoutput::annual;
  r.latitude = 45;
  const Tinsolationseries annual = insolationseries(r, blocks, step);
  EXPECT_NEAR(annual.wm2[500], wam(test::fakeeccentricity(-1500.0)), 1e-8);
}

}  // namespace
}  // namespace vemra
