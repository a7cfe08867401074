#include <QThreadPool>
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>

#include <analyses/morphometrics/hangle.h>
#include <analyses/morphometrics/hanglematch.h>
#include <numerics/arrays.h>
#include <numerics/runpool.h>

namespace vemra {
namespace {

constexpr double hangletestpi = 3.141592653589793;

// n points of an ellipse with half axes a and b at equal parameter steps from
// (a, 0), counter-clockwise, optionally starting at point `start`.
std::vector<double> ellipsepoints(int n, double a, double b, int start = 0) {
  std::vector<double> v;
  for (int j = 0; j < n; ++j) {
    const double t = 2.0 * hangletestpi * ((j + start) % n) / n;
    v.push_back(a * std::cos(t));
    v.push_back(b * std::sin(t));
  }
  return v;
}

// A wavy closed outline: radius 1 + amplitude cos(lobes t), n points.
std::vector<double> lobedpoints(int n, double amplitude, int lobes, double turn = 0.0) {
  std::vector<double> v;
  for (int j = 0; j < n; ++j) {
    const double t = 2.0 * hangletestpi * j / n + turn;
    const double r = 1.0 + amplitude * std::cos(lobes * t) + 0.1 * std::sin(2 * t);
    v.push_back(r * std::cos(t));
    v.push_back(r * std::sin(t));
  }
  return v;
}

Thangleresult hangleanalyse(const std::vector<std::vector<double>>& rows, Thanglestart start, int nadj = 0) {
  Thangleoutlines outlines;
  outlines.values = rows;
  for (std::size_t r = 0; r < rows.size(); ++r) outlines.names << QStringLiteral("r%1").arg(r + 1);
  return hanglecoefficients(outlines, {nadj, start});
}

std::complex<double> hanglecoefficient(const Thangleresult& r, int row, int harmonic) {
  return {r.re[row][harmonic - 1], r.im[row][harmonic - 1]};
}

TEST(HangleOutlines, ChecksAndMissingCells) {
  struct Case {
    int columns;
    std::vector<double> row2;  // -1 stands for a missing cell
    const char* refusal;
  };
  const std::vector<Case> cases = {
      {7, {0, 0, 1, 0, 1, 1, 0}, "At least 8 columns required (four x/y pairs)"},
      {8, {0, 0, 1, 0, 1, 1, 0, -1}, "At least 8 columns required (four x/y pairs), rowsecond"},
      {9, {0, 0, 1, 0, 1, 1, 0, 1, 2}, "Even number of columns required (x/y pairs), rowsecond"},
      // Two distinct points, back and forth, or one: no outline (NaN coefficients).
      {8, {0, 0, 1, 1, 0, 0, 1, 1}, "At least 3 distinct points required, rowsecond"},
      {10, {5, 5, 5, 5, -1, 5, 5, 5, 5, -1}, "At least 3 distinct points required, rowsecond"},
      // Points equal within rounding are one: 0.3 beside 0.1 + 0.2 as 0.5 twice.
      {8, {0, 0, 0.5, 1, 0.5, 1, 0, 0}, "At least 3 distinct points required, rowsecond"},
      {8, {0, 0, 0.3, 1, 0.1 + 0.2, 1, 0, 0}, "At least 3 distinct points required, rowsecond"},
      {10, {0, -1, 0, 1, 0, 1, 1, 0, 1, -1}, ""},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.row2.size(), static_cast<std::size_t>(c.columns)) << "a case's second row fills its columns";
    Tmyarray a;
    a.numrows = 2;
    a.numcolumns = c.columns;
    a.rownames = {QStringLiteral("first"), QStringLiteral("second")};
    a.arr.setlength(3, c.columns + 1);
    for (int j = 1; j <= c.columns; ++j) {
      a.arr[1][j] = j <= 8 ? j : missingvalue;
      const double v = c.row2[j - 1];
      a.arr[2][j] = v < 0 ? missingvalue : v;
    }
    Thangleoutlines out;
    EXPECT_EQ(hangleoutlines(a, out), QString::fromLatin1(c.refusal)) << c.columns;
    if (*c.refusal) {
      EXPECT_TRUE(out.values.empty());
      continue;
    }
    ASSERT_EQ(out.values.size(), 2u);
    EXPECT_EQ(out.values[0], (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(out.values[1], (std::vector<double>{0, 0, 1, 0, 1, 1, 0, 1}));  // pairs up in order
    EXPECT_EQ(out.names, (QStringList{"first", "second"}));
  }
}

// The tangent angle of an ellipse (half axes 2 and 1, 800 points) at equal
// arc-length steps, and the Fourier coefficients of that function less 2 pi t.
// Reference (numpy/scipy): arc length s(theta) = b * scipy.special.ellipeinc(
// theta, -(a^2 - b^2) / b^2), theta_k by scipy.optimize.brentq at s = L (k-1)
// / 1024, angle = numpy.unwrap(arctan2(b cos theta, -a sin theta)), c =
// numpy.fft.fft(angle - 2 pi (k-1) / 1024) / 1024.
TEST(HangleFit, EllipseMatchesTheExactTangentAngle) {
  const Thanglequadrature q = hanglequadrature();
  const Thanglefit fit = SUBFIT(ellipsepoints(800, 2.0, 1.0), 0, q);
  EXPECT_EQ(fit.nm, 800);
  EXPECT_EQ(fit.k0, 1.0);
  EXPECT_TRUE(fit.messages.empty());
  const std::vector<std::pair<int, double>> angles = {
      {1, 1.5707963267948966},   {100, 2.663030919807661},  {257, 3.1415926535897927},
      {513, 4.712388980384688},  {800, 6.357108927680259},  {1024, 7.835061423729618}};
  for (const auto& [k, angle] : angles) EXPECT_NEAR(fit.aout[k], angle, 1e-4) << k;

  const Thanglespectrum c = SUBPOS(0, fit.aout);
  const std::vector<std::pair<int, double>> sines = {
      {2, -0.23539761644648088}, {4, -0.06334934697267651}, {6, -0.023305599425227003}, {8, -0.009743141406065178}};
  for (const auto& [h, sine] : sines) {
    EXPECT_NEAR(c.im[h], sine, 1e-5) << h;
    EXPECT_NEAR(c.re[h], 0.0, 1e-6) << h;
    EXPECT_NEAR(c.re[h + 1], 0.0, 1e-6) << h + 1;
    EXPECT_NEAR(c.im[h + 1], 0.0, 1e-6) << h + 1;
  }
}

TEST(HangleFit, CircleGivesZeroCoefficients) {
  const Thangleresult r = hangleanalyse({ellipsepoints(360, 1.5, 1.5), ellipsepoints(90, 1.0, 1.0)}, Thanglestart::none, 5);
  EXPECT_TRUE(r.notes.isEmpty());
  EXPECT_TRUE(r.warnings.isEmpty());
  for (int row = 1; row <= 2; ++row)
    for (int h = 2; h <= 24; ++h) EXPECT_LT(std::abs(hanglecoefficient(r, row, h)), 1e-9) << row << " " << h;
}

// Moving the start by the fraction sigma of the length multiplies harmonic r
// by e^(2 pi i r sigma); sigma of point 100 of 800 on the ellipse above is
// s(2 pi 100 / 800) / L = 0.09967166281326731 (the same scipy reference).
TEST(HangleFit, MovedStartRotatesEachHarmonic) {
  const Thangleresult r =
      hangleanalyse({ellipsepoints(800, 2.0, 1.0), ellipsepoints(800, 2.0, 1.0, 100)}, Thanglestart::none);
  const double sigma = 0.09967166281326731;
  for (int h = 2; h <= 12; ++h) {
    const std::complex<double> expected = hanglecoefficient(r, 1, h) * std::polar(1.0, 2.0 * hangletestpi * h * sigma);
    EXPECT_LT(std::abs(hanglecoefficient(r, 2, h) - expected), 2e-6) << h;
  }
}

// "3rd harmonic" turns harmonic 2 into -i |c_2|; a clockwise outline gives the
// coefficients of its mirror image traversed counter-clockwise.
TEST(HangleFit, NormalisationAndMirror) {
  const std::vector<std::vector<double>> rows = {lobedpoints(120, 0.2, 3), lobedpoints(200, 0.15, 5, 0.7),
                                                 ellipsepoints(64, 1.0, 3.0, 5)};
  const Thangleresult third = hangleanalyse(rows, Thanglestart::third, 5);
  for (int row = 1; row <= 3; ++row) {
    EXPECT_NEAR(third.re[row][1], 0.0, 1e-15) << row;
    EXPECT_LE(third.im[row][1], 0.0) << row;
  }
  // The normalised harmonics keep their moduli.
  const Thangleresult none = hangleanalyse(rows, Thanglestart::none, 5);
  for (int h = 2; h <= 24; ++h) EXPECT_NEAR(std::abs(hanglecoefficient(third, 2, h)), std::abs(hanglecoefficient(none, 2, h)), 1e-12);

  std::vector<std::vector<double>> mirrored = rows;
  for (auto& v : mirrored)
    for (std::size_t i = 0; i < v.size(); i += 2) v[i] = -v[i];
  const Thangleresult mirror = hangleanalyse(mirrored, Thanglestart::none, 5);
  for (int row = 1; row <= 3; ++row)
    for (int h = 2; h <= 24; ++h)
      EXPECT_LT(std::abs(hanglecoefficient(mirror, row, h) - hanglecoefficient(none, row, h)), 1e-12) << row << " " << h;
}

TEST(HangleFit, SmoothingCountGrowsWithLongOutlines) {
  const Thanglequadrature q = hanglequadrature();
  // 2048 distinct points: at least floor(2 (2048 / 1024)^2) = 8 passes.
  const std::vector<double> wavy = lobedpoints(2048, 0.1, 40);
  const Thanglefit once = SUBFIT(wavy, 1, q), eight = SUBFIT(wavy, 8, q), nine = SUBFIT(wavy, 9, q),
                   none = SUBFIT(wavy, 0, q);
  int same = 0, differ9 = 0, differ0 = 0;
  for (int k = 1; k <= hanglenfft; ++k) {
    same += once.aout[k] == eight.aout[k];
    differ9 += once.aout[k] != nine.aout[k];
    differ0 += once.aout[k] != none.aout[k];
  }
  EXPECT_EQ(same, hanglenfft);
  EXPECT_GT(differ9, 1000);
  EXPECT_GT(differ0, 1000);

  // One pass on a closed square: each point halfway to its neighbours' mean.
  TarrayD x = {0, 0, 2, 2, 0, 0}, y = {0, 0, 0, 2, 2, 0};
  SUBADJ(1, 4, x, y);
  EXPECT_EQ(x[1], 0.5);
  EXPECT_EQ(y[1], 0.5);
  EXPECT_EQ(x[2], 1.5);
  EXPECT_EQ(y[3], 1.5);
  EXPECT_EQ(x[5], x[1]);
  EXPECT_EQ(y[5], y[1]);
}

// Each message once per computation, in the order met, whatever the number of
// rows concerned; the computation goes on and gives finite coefficients.
TEST(HangleFit, MessagesOncePerComputation) {
  std::vector<double> closedagain = ellipsepoints(40, 2.0, 1.0);
  closedagain.push_back(2.0);
  closedagain.push_back(0.0);
  std::vector<double> repeated = ellipsepoints(40, 2.0, 1.0);
  repeated.insert(repeated.begin() + 6, {repeated[4], repeated[5]});
  const std::vector<double> sharp = {0, 0, 4, 0, 4, 1, 0.5, 0.5, 0, 4};  // turns back at (0.5, 0.5)
  // A figure of eight: two loops turning opposite ways.
  std::vector<double> eight;
  for (int j = 0; j < 64; ++j) {
    const double t = 2.0 * hangletestpi * j / 64;
    eight.push_back(std::sin(t));
    eight.push_back(std::sin(t) * std::cos(t));
  }
  const Thangleresult r =
      hangleanalyse({closedagain, closedagain, repeated, sharp, eight, sharp, eight}, Thanglestart::none, 0);
  EXPECT_EQ(r.notes, QStringList{"Warning: Have discarded duplicate of point"});
  EXPECT_EQ(r.warnings, (QStringList{"Warning: Angle between segments exceeds 90 degrees, row r4",
                                      "Error: Approach will fail as this is not a simple loop"}));
  for (int h = 2; h <= 24; ++h) EXPECT_TRUE(std::isfinite(std::abs(hanglecoefficient(r, 5, h)))) << h;
  // The dropped closing point changes nothing.
  const Thangleresult plain = hangleanalyse({ellipsepoints(40, 2.0, 1.0)}, Thanglestart::none, 0);
  for (int h = 2; h <= 24; ++h) EXPECT_EQ(hanglecoefficient(r, 1, h), hanglecoefficient(plain, 1, h)) << h;
}

// A point equal within rounding to the one before it (its coordinates one
// unit in the last place apart, as 0.3 and 0.1 + 0.2 are), or a last point
// so equal to the first, is a duplicate as an exact copy is: discarded with
// the note, the coefficients those of the outline without it. Kept, its
// chord of 1E-16 had a direction of rounding alone.
TEST(HangleFit, PointsEqualWithinRoundingAreDuplicates) {
  const std::vector<double> outline = ellipsepoints(40, 2.0, 1.0);
  const Thangleresult plain = hangleanalyse({outline}, Thanglestart::none, 0);
  const auto exact = [](double v) { return v; };
  const auto ulp = [](double v) { return v * (1 + 0x1p-52); };
  for (const auto& twin : {std::function<double(double)>(exact), std::function<double(double)>(ulp)}) {
    std::vector<double> inner = outline, closing = outline;
    inner.insert(inner.begin() + 6, {twin(outline[4]), twin(outline[5])});
    closing.insert(closing.end(), {twin(outline[0]), twin(outline[1])});
    const Thangleresult r = hangleanalyse({inner, closing}, Thanglestart::none, 0);
    EXPECT_EQ(r.notes, QStringList{"Warning: Have discarded duplicate of point"});
    EXPECT_TRUE(r.warnings.isEmpty());
    for (int row = 1; row <= 2; ++row)
      for (int h = 2; h <= 24; ++h) EXPECT_EQ(hanglecoefficient(r, row, h), hanglecoefficient(plain, 1, h)) << row << ' ' << h;
  }
}

// Tangent angles do not depend on the outline's size: outlines of 1e-300
// and 1e200 give the coefficients of the outline of size 1 (their chord
// lengths underflowed to 0 and overflowed, leaving no numbers).
TEST(HangleFit, CoefficientsDoNotDependOnSize) {
  const std::vector<double> outline = lobedpoints(40, 0.1, 3);
  const Thangleresult unit = hangleanalyse({outline}, Thanglestart::none, 5);
  for (double scale : {1e-300, 1e200}) {
    std::vector<double> scaled = outline;
    for (double& v : scaled) v *= scale;
    const Thangleresult r = hangleanalyse({scaled}, Thanglestart::none, 5);
    for (int h = 2; h <= 24; ++h)
      EXPECT_NEAR(std::abs(hanglecoefficient(r, 1, h) - hanglecoefficient(unit, 1, h)), 0, 1e-12) << scale << " " << h;
  }
}

// The curve through the corners of a square is a circle: no harmonic, and
// the table shows 0 rather than the transform's residues of 1e-17, the
// normalised and matched tables too.
TEST(HangleFit, ASquareHasNoHarmonics) {
  for (Thanglestart start : {Thanglestart::none, Thanglestart::third, Thanglestart::hmatch}) {
    const Thangleresult r = hangleanalyse({{0, 0, 1, 0, 1, 1, 0, 1}, {0, 0, 3, 0, 3, 3, 0, 3}}, start, 5);
    for (int row = 1; row <= 2; ++row)
      for (int h = 2; h <= 24; ++h) ASSERT_EQ(hanglecoefficient(r, row, h), 0.0) << row << " " << h;
  }
}

// Smoothing draws neighbouring points of an outline on a line, or of one
// crossing itself, together: no tangent angle. That row is marked and named
// once, and the matching runs on the others as without it (its coefficients,
// not numbers, made every row NAN under Htree).
TEST(HangleFit, OutlinesCollapsedBySmoothingStayOutOfTheMatching) {
  const std::vector<double> line = {0, 0, 1, 0, 2, 0, 3, 0}, bowtie = {0, 0, 2, 0, 1, 1, 1, -1};
  const std::vector<std::vector<double>> good = {lobedpoints(40, 0.1, 3), lobedpoints(50, 0.15, 3, 0.7),
                                                 lobedpoints(45, 0.12, 4, 2.0)};
  for (Thanglestart start : {Thanglestart::hmatch, Thanglestart::htree}) {
    const Thangleresult alone = hangleanalyse(good, start, 5);
    const Thangleresult r = hangleanalyse({good[0], line, good[1], bowtie, good[2]}, start, 5);
    EXPECT_EQ(r.fitted, (std::vector<bool>{false, true, false, true, false, true}));
    EXPECT_EQ(r.warnings, QStringList{"Error: Points of the outline coincide after smoothing, row r2"});
    const int rows[] = {1, 3, 5};
    for (int k = 1; k <= 3; ++k)
      for (int h = 2; h <= 24; ++h) EXPECT_EQ(hanglecoefficient(r, rows[k - 1], h), hanglecoefficient(alone, k, h));
  }
}

// The angle function of a circle, exactly: every coefficient is zero, and
// normalising on harmonic 1 keeps the start.
TEST(HangleFit, ZeroNormalisingCoefficientKeepsTheStart) {
  TarrayD aout(hanglenfft + 1);
  for (int k = 1; k <= hanglenfft; ++k) aout[k] = 6.283185307179586 * (k - 1) / hanglenfft;
  const Thanglespectrum s = SUBPOS(1, aout);
  EXPECT_TRUE(s.keptstart);
  for (int h = 0; h < hanglenfft; ++h) ASSERT_TRUE(s.re[h] == 0.0 && s.im[h] == 0.0) << h;
  EXPECT_FALSE(SUBPOS(0, aout).keptstart);
}

// Rows run in parallel blocks and the tree's pair searches in parallel: one
// and eight threads give the same digits.
TEST(HangleFit, OneAndEightThreadsAgree) {
  std::vector<std::vector<double>> rows;
  for (int k = 0; k < 70; ++k) rows.push_back(lobedpoints(60 + k, 0.05 + 0.002 * k, 3 + k % 4, 0.1 * k));
  QThreadPool* pool = &runpool();
  const int threads = pool->maxThreadCount();
  pool->setMaxThreadCount(1);
  const Thangleresult one = hangleanalyse(rows, Thanglestart::htree, 5);
  pool->setMaxThreadCount(8);
  const Thangleresult eight = hangleanalyse(rows, Thanglestart::htree, 5);
  pool->setMaxThreadCount(threads);
  for (int row = 1; row <= 70; ++row)
    for (int c = 1; c <= hangleharmonics; ++c) {
      ASSERT_EQ(one.re[row][c], eight.re[row][c]) << row << " " << c;
      ASSERT_EQ(one.im[row][c], eight.im[row][c]) << row << " " << c;
    }
}

}  // namespace
}  // namespace vemra
