#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include <analyses/morphometrics/efaoutlines.h>

namespace vemra {
namespace {

// The irregular outline of tools/efa_reference.py (OUTLINE), x y x y ...
const double efatestoutline[24] = {3, 0, 4, 1.5, 3.5, 3, 2, 4.2, 0.5, 3.8, -1, 4.5,
                                   -2.5, 3, -3, 1, -2.2, -0.8, -1, -2.5, 0.8, -2, 2.2, -1.5};

// Rows of outlines of `npic` points: row r holds point p at (x, y) = f(r, p).
template <typename F>
TarrayDD efarows(std::int32_t M, std::int32_t npic, F f) {
  TarrayDD xy;
  xy.setlength(M + 1, 2 * npic + 1);
  for (std::int32_t r = 1; r <= M; ++r)
    for (std::int32_t p = 1; p <= npic; ++p) {
      const auto [x, y] = f(r, p);
      xy[r][2 * p - 1] = x;
      xy[r][2 * p] = y;
    }
  return xy;
}

TarrayDD efatestrows(double scale, double dx, double dy) {
  return efarows(1, 12, [&](std::int32_t, std::int32_t p) {
    return std::pair{scale * efatestoutline[2 * p - 2] + dx, scale * efatestoutline[2 * p - 1] + dy};
  });
}

TEST(EfaOutlines, CoefficientsMatchTheNumpyTranscription) {
  // tools/efa_reference.py: table(OUTLINE, 3, rotinv), Kuhl and Giardina's
  // closed form and normalisation transcribed in NumPy. Both use 6.283185 for
  // 2 pi in the phases; the transcription's 2 pi^2 factor is exact, which
  // moves the coefficients by about 5e-8 relative.
  const double plain[12] = {0.8525511073938069,    0.4580647592588302,   -0.4089030561704783,  0.8844881027708239,
                            -0.004680900178453558, 0.03956564201794847,  0.06004076790128598,  0.020835344710084296,
                            -0.009052588999060909, 0.011388327178788741, -0.016694867619318602, -0.001411496451385832};
  const double invariant[12] = {1.0,                  0.0,                   0.0,                  0.9413753914788433,
                                -0.014676191620802864, -0.05723702907780954,  -0.04540397117205944, -0.008565486430990575,
                                0.008666368614309694,  -0.01758307579130246,  0.009714135888966389, 0.003703964803399336};
  for (const bool rotinv : {false, true}) {
    Tefacoefficients r;
    ASSERT_TRUE(efaoutlines(efatestrows(1, 0, 0), 1, 12, 3, rotinv, r));
    EXPECT_NEAR(r.size[1], 3.3802332285708148, 1e-6);
    const double* expected = rotinv ? invariant : plain;
    for (int j = 1; j <= 12; ++j) EXPECT_NEAR(r.coeffs[1][j], expected[j - 1], 1e-6) << "rotinv " << rotinv << " j " << j;
  }
}

TEST(EfaOutlines, ScaleAndTranslationChangeOnlyTheSize) {
  Tefacoefficients base, moved;
  ASSERT_TRUE(efaoutlines(efatestrows(1, 0, 0), 1, 12, 30, true, base));
  ASSERT_TRUE(efaoutlines(efatestrows(2.5, 100, -40), 1, 12, 30, true, moved));
  EXPECT_NEAR(moved.size[1], 2.5 * base.size[1], 1e-12);
  for (int j = 1; j <= 120; ++j) EXPECT_NEAR(moved.coeffs[1][j], base.coeffs[1][j], 1e-10) << j;
  // The constant terms are measured from the mean of the points.
  EXPECT_NEAR(moved.ea0, base.ea0, 1e-10);
  EXPECT_NEAR(moved.ec0, base.ec0, 1e-10);
}

TEST(EfaOutlines, CircleHasOneHarmonicWhoseSizeIsTheRadius) {
  // A regular polygon of 720 corners carries no harmonic below 719. (An
  // ellipse has odd harmonics too, since the parameter runs with arc length.)
  const TarrayDD xy = efarows(1, 720, [](std::int32_t, std::int32_t p) {
    const double t = 2 * std::numbers::pi * (p - 1) / 720;
    return std::pair{7 + 4 * std::cos(t), -3 + 4 * std::sin(t)};
  });
  Tefacoefficients r;
  ASSERT_TRUE(efaoutlines(xy, 1, 720, 30, false, r));
  // tools/efa_reference.py: table() of the same polygon gives E = 3.9999745175042745.
  EXPECT_NEAR(r.size[1], 3.9999745175042745, 1e-6);
  EXPECT_NEAR(std::hypot(r.coeffs[1][1], r.coeffs[1][3]), 1, 1e-6);
  for (int j = 5; j <= 120; ++j) EXPECT_NEAR(r.coeffs[1][j], 0, 1e-6) << j;
}

TEST(EfaOutlines, InvariantFirstHarmonicIsTheSameInEveryRow) {
  const TarrayDD xy = efarows(5, 15, [](std::int32_t r, std::int32_t p) {
    const double t = 2 * std::numbers::pi * (p - 1) / 15 + 0.4 * r;
    const double radius = 1 + 0.3 * std::cos(2 * t + r) + 0.05 * r * std::sin(3 * t);
    return std::pair{r * radius * std::cos(t), 0.6 * radius * std::sin(t)};
  });
  Tefacoefficients on, off;
  ASSERT_TRUE(efaoutlines(xy, 5, 15, 10, true, on));
  ASSERT_TRUE(efaoutlines(xy, 5, 15, 10, false, off));
  for (int r = 1; r <= 5; ++r) {
    EXPECT_NEAR(on.coeffs[r][1], 1, 1e-12);
    EXPECT_NEAR(on.coeffs[r][2], 0, 1e-12);
    EXPECT_NEAR(on.coeffs[r][3], 0, 1e-12);
    EXPECT_EQ(on.size[r], off.size[r]);
  }
}

// Two neighbours equal within rounding are one point, as two equal ones
// are: (0.3, 0.7) beside (0.1 + 0.2, 0.7), an edge of 5.6E-17, and the last
// point at 1000.1 + 0.2 before the first at 1000.3, are refused like (0.5,
// 0.5) twice.
TEST(EfaOutlines, NeighboursEqualWithinRoundingAreIdentical) {
  const std::vector<std::vector<std::pair<double, double>>> outlines = {
      {{0, 0}, {1, 0}, {0.5, 0.5}, {0.5, 0.5}, {0, 1}},
      {{0, 0}, {1, 0}, {0.3, 0.7}, {0.1 + 0.2, 0.7}, {0, 1}},
      {{1000.3, 2}, {1001, 2}, {1001, 3}, {1000, 3}, {1000.1 + 0.2, 2}},
  };
  for (const auto& outline : outlines) {
    const TarrayDD xy = efarows(1, 5, [&](std::int32_t, std::int32_t p) { return outline[p - 1]; });
    Tefacoefficients r;
    EXPECT_FALSE(efaoutlines(xy, 1, 5, 2, false, r, 10, {}));
    EXPECT_EQ(r.failedrow, 1) << outline[2].first;
    EXPECT_EQ(r.refusal, "Consecutive points identical - can not compute");
  }
}

TEST(EfaOutlines, FirstFailedRowStopsTheRunAndThreadsAgree) {
  // 250 outlines in blocks of 100; rows 120 and 130 repeat their first point
  // at the end, row 240 has two equal neighbours.
  bool faults = true;
  const auto shape = [&faults](std::int32_t r, std::int32_t p) {
    const bool repeated = faults && (((r == 120 || r == 130) && p == 20) || (r == 240 && p == 7));
    const std::int32_t q = repeated ? (p == 20 ? 1 : 6) : p;
    const double t = 2 * std::numbers::pi * (q - 1) / 20;
    return std::pair{(1 + 0.01 * r) * std::cos(t) + 0.1 * std::cos(3 * t), std::sin(t) + 0.002 * r * std::sin(2 * t)};
  };
  const TarrayDD bad = efarows(250, 20, shape);
  int checks = 0;
  Tefacoefficients r;
  EXPECT_FALSE(efaoutlines(bad, 250, 20, 8, false, r, 100, [&] { ++checks; }));
  EXPECT_EQ(r.failedrow, 120);
  EXPECT_EQ(r.refusal, "Consecutive points identical - can not compute");
  EXPECT_EQ(checks, 1);  // after the first block only

  faults = false;
  const TarrayDD good = efarows(250, 20, shape);
  Tefacoefficients sequential, parallel;
  ASSERT_TRUE(efaoutlines(good, 250, 20, 8, true, sequential, 100, {}, false));
  ASSERT_TRUE(efaoutlines(good, 250, 20, 8, true, parallel, 7, {}, true));
  for (int i = 1; i <= 250; ++i) {
    EXPECT_EQ(parallel.size[i], sequential.size[i]);
    for (int j = 1; j <= 32; ++j) ASSERT_EQ(parallel.coeffs[i][j], sequential.coeffs[i][j]);
  }
  EXPECT_EQ(parallel.ea0, sequential.ea0);
  EXPECT_EQ(parallel.ec0, sequential.ec0);
}

TEST(EfaOutlines, SelectionRefusals) {
  const struct {
    int columns, rows;
    bool missing;
    const char* refusal;
  } cases[] = {{19, 2, false, "At least 20 columns required (10 x,y pairs)"},
               {21, 2, false, "Even number of columns required (x/y)"},
               {20, 1, false, "At least two rows required"},
               {20, 2, false, ""},
               {22, 2, true, "Missing values not supported"}};
  for (const auto& c : cases) {
    Tmyarray a;
    a.numrows = c.rows;
    a.numcolumns = c.columns;
    a.arr.setlength(c.rows + 1, c.columns + 1);
    if (c.missing) a.arr[c.rows][5] = missingvalue;
    EXPECT_EQ(efarefusal(a, 2), QString::fromLatin1(c.refusal)) << c.columns;
  }
  EXPECT_EQ(efacoefficientnames(2),
            QStringList({"cosx 1", "sinx 1", "cosy 1", "siny 1", "cosx 2", "sinx 2", "cosy 2", "siny 2"}));
}

}  // namespace
}  // namespace vemra
