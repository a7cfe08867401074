/*
 * Checks how sets of harmonic coefficients are turned into line with one another: in pairs,
 * against a mean, and through a tree of joins. The sets are synthetic, with known turns and sizes,
 * so the expected angles, distances and join orders follow from how they were built. The matchers
 * overwrite their matrices, so a test that needs the input again copies it first. For matching
 * against the mean, a slower direct calculation in this namespace is run on the same input and
 * supplies the expected digits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

#include <analyses/morphometrics/hanglematch.h>

namespace vemra {
namespace {

// Column c holds harmonic c + 1, so 23 columns cover harmonics 2 to 24. Row 0 and column 0 are
// unused, which is why the matrices are made one larger each way.
constexpr int matchcoeff = 25, matchcols = 23;

// A coefficient set of 23 harmonics, turned by e^(i r angle) per harmonic r,
// as rows of a matrix.
void putshape(TarrayDD& re, TarrayDD& im, int row, double angle, double scale = 1.0) {
  for (int c = 1; c <= matchcols; ++c) {
    const int r = c + 1;
    const std::complex<double> base(std::sin(1.3 * r) / r, std::cos(0.7 * r) / r);
    // The turn grows with the harmonic: an angle of 0.3 turns column 1 (harmonic 2) by 0.6 and
    // column 23 (harmonic 24) by 7.2.
    const std::complex<double> turned = scale * base * std::polar(1.0, r * angle);
    re[row][c] = turned.real();
    im[row][c] = turned.imag();
  }
}

// Compares with row 1 only, so it shows that the rows agree, not where they ended up: a turn
// shared by all rows passes.
void expectrowsalike(const TarrayDD& re, const TarrayDD& im, int rows, double tolerance) {
  for (int row = 2; row <= rows; ++row)
    for (int c = 1; c <= matchcols; ++c) {
      EXPECT_NEAR(re[row][c], re[1][c], tolerance) << row << " " << c;
      EXPECT_NEAR(im[row][c], im[1][c], tolerance) << row << " " << c;
    }
}

TEST(HangleMatch, ComplexPowerInPolarForm) {
  struct Case {
    double re, im;
    int expo;
    double outre, outim;
  };
  // The first case by hand: 1 + i has modulus sqrt 2 and angle 45 degrees, so its cube has modulus
  // 2.828 and angle 135 degrees, which is -2 + 2i.
  const Case cases[] = {{1, 1, 3, -2, 2}, {0, 2, 2, -4, 0}, {-1, 0, 0, 1, 0},
                        {std::cos(0.3), std::sin(0.3), 5, std::cos(1.5), std::sin(1.5)}};
  for (const Case& c : cases) {
    double re, im;
    complexpow(c.re, c.im, c.expo, re, im);
    EXPECT_NEAR(re, c.outre, 1e-14) << c.expo;
    EXPECT_NEAR(im, c.outim, 1e-14) << c.expo;
  }
}

TEST(HangleMatch, DistFindsTheTurn) {
  TarrayDD re(4, matchcols + 1), im(4, matchcols + 1);
  putshape(re, im, 1, 0.0);
  putshape(re, im, 2, 0.3);
  putshape(re, im, 3, -3.0, 1.5);
  const Thanglepair self = DIST(matchcoeff, 1, 1, re, im);
  EXPECT_EQ(self.dist, 0.0);
  EXPECT_EQ(self.angle, 0.0);
  const Thanglepair turned = DIST(matchcoeff, 1, 2, re, im);
  EXPECT_NEAR(turned.dist, 0.0, 1e-9);
  EXPECT_NEAR(turned.angle, -0.3, 1e-9);
  // Scaled by 1.5 and turned by -3: aligned at +3, at half the size's distance.
  const Thanglepair scaled = DIST(matchcoeff, 1, 3, re, im);
  EXPECT_NEAR(scaled.angle, 3.0, 1e-9);
  double norm = 0.0;
  for (int c = 1; c <= matchcols; ++c) norm += re[1][c] * re[1][c] + im[1][c] * im[1][c];
  // Once aligned, row 3 is 1.5 times row 1, so what remains is half of row 1, and the distance is
  // half its norm.
  EXPECT_NEAR(scaled.dist, 0.5 * std::sqrt(norm), 1e-9);
}

TEST(HangleMatch, OneOutlineIsLeftAsItIs) {
  TarrayDD re(2, matchcols + 1), im(2, matchcols + 1);
  putshape(re, im, 1, 0.4);
  const TarrayDD re0 = re, im0 = im;
  HMATCH(1024, matchcoeff, 1, re, im);
  EXPECT_TRUE(HTREE(matchcoeff, 1, re, im).empty());
  for (int c = 1; c <= matchcols; ++c) {
    EXPECT_EQ(re[1][c], re0[1][c]);
    EXPECT_EQ(im[1][c], im0[1][c]);
  }
}

// The matching against the mean as described, each mean summed over the
// other outlines in their order: the witness of HMATCH, which takes its means
// from running totals and must reach the same shifts.
void orderedhmatch(int nr, TarrayDD& re, TarrayDD& im) {
  const double omega = 2.0 * 3.141592653589793 / 1024;
  // Whole steps of 2 pi / 1024, counted from the original coefficients. Each rotation starts again
  // from re and im with the total shift, so rounding does not build up over many moves.
  std::vector<std::int64_t> shift(nr + 1, 0);
  const auto rotated = [&](int q, std::int64_t s, double* outre, double* outim) {
    for (int c = 1; c <= matchcols; ++c) {
      const double angle = omega * (c + 1) * static_cast<double>(s);
      const double co = std::cos(angle), si = std::sin(angle);
      outre[c] = re[q][c] * co - im[q][c] * si;
      outim[c] = re[q][c] * si + im[q][c] * co;
    }
  };
  TarrayDD rre(nr + 1, matchcols + 1), rim(nr + 1, matchcols + 1);
  for (int q = 1; q <= nr; ++q) rotated(q, 0, rre[q].data(), rim[q].data());
  double mre[matchcols + 1], mim[matchcols + 1], tre[matchcols + 1], tim[matchcols + 1];
  const auto distance = [&](const double* a, const double* b) {
    double d = 0.0;
    for (int c = 1; c <= matchcols; ++c) d += (a[c] - mre[c]) * (a[c] - mre[c]) + (b[c] - mim[c]) * (b[c] - mim[c]);
    return d;
  };
  // Stage c brings in outline c and matches the first c outlines until a full pass moves none of
  // them. Later rows are not touched yet.
  for (int c = 2; c <= nr; ++c) {
    const double factor = 1.0 / (c - 1);
    for (bool changed = true; changed;) {
      changed = false;
      for (int q = c; q >= 1; --q) {
        for (int e = 1; e <= matchcols; ++e) {
          mre[e] = mim[e] = 0.0;
          for (int p = 1; p <= c; ++p)
            if (p != q) {
              // Scaling each term before adding, in the order of p, fixes the rounding of the
              // mean. Dividing a finished sum could change last digits, and with them the choice
              // between nearly tied shifts.
              mre[e] += rre[p][e] * factor;
              mim[e] += rim[p][e] * factor;
            }
        }
        double d = distance(rre[q].data(), rim[q].data());
        const std::int64_t before = shift[q];
        for (const int step : {-1, 1})
          for (;;) {
            rotated(q, shift[q] + step, tre, tim);
            const double dt = distance(tre, tim);
            // Only a strictly smaller distance moves the outline, so ties stay put and the search
            // cannot swing between two equal shifts.
            if (!(dt < d)) break;
            shift[q] += step;
            d = dt;
          }
        if (shift[q] != before) {
          changed = true;
          rotated(q, shift[q], rre[q].data(), rim[q].data());
        }
      }
    }
    std::int64_t sum = 0;
    for (int p = 1; p <= c; ++p) sum += shift[p];
    // Integer division drops the fraction: shifts adding up to 7 over 3 outlines give a centre of
    // 2. Taking the same whole number from every shift in the stage keeps the outlines aligned
    // with each other.
    const std::int64_t centre = sum / c;
    for (int p = 1; p <= c; ++p) {
      shift[p] -= centre;
      if (centre != 0) rotated(p, shift[p], rre[p].data(), rim[p].data());
    }
  }
  re = rre;
  im = rim;
}

// Unrelated outlines (many moves) and copies of one outline (ties between
// neighbouring shifts): the same coefficients, bit for bit.
TEST(HangleMatch, MatchingReachesTheShiftsOfOrderedMeans) {
  for (const bool copies : {false, true}) {
    const int n = 150;
    TarrayDD re(n + 1, matchcols + 1), im(n + 1, matchcols + 1);
    for (int q = 1; q <= n; ++q) {
      putshape(re, im, q, 0.37 * q, 1.0 + 0.01 * (q % 5));
      for (int c = 1; c <= matchcols; ++c)
        if (!copies) {
          // Without copies, each row gets its own added terms and so its own shape. With copies,
          // rows differ only in their turn and in a size from 1.00 to 1.04.
          re[q][c] += std::sin(q * 1.7 + c) / (c + 1);
          im[q][c] += std::cos(q * 2.3 - c) / (c + 1);
        }
    }
    TarrayDD wre = re, wim = im;
    orderedhmatch(n, wre, wim);
    HMATCH(1024, matchcoeff, n, re, im);
    for (int q = 1; q <= n; ++q)
      for (int c = 1; c <= matchcols; ++c) {
        ASSERT_EQ(re[q][c], wre[q][c]) << copies << " " << q << " " << c;
        ASSERT_EQ(im[q][c], wim[q][c]) << copies << " " << q << " " << c;
      }
  }
}

// Copies of one outline whose starts differ by a few steps of 2 pi / 1024
// are brought together by both methods, HMATCH's in whole steps.
TEST(HangleMatch, CopiesWithMovedStartsAreAligned) {
  const double step = 2.0 * 3.141592653589793 / 1024;
  const int shifts[] = {0, 3, -2, 5, 1};
  TarrayDD re(6, matchcols + 1), im(6, matchcols + 1);
  for (int k = 0; k < 5; ++k) putshape(re, im, k + 1, shifts[k] * step);
  TarrayDD tre = re, tim = im;
  int calls = 0;
  HMATCH(1024, matchcoeff, 5, re, im, [&calls](int) { ++calls; });
  expectrowsalike(re, im, 5, 1e-12);
  TarrayDD expre(2, matchcols + 1), expim(2, matchcols + 1);
  bool whole = false;
  // All rows agree by now, so testing row 1 is enough: it must equal the unturned shape moved by a
  // whole number of steps, here sought from -5 to 5.
  for (int m = -5; m <= 5 && !whole; ++m) {
    putshape(expre, expim, 1, m * step);
    whole = std::abs(re[1][1] - expre[1][1]) < 1e-12 && std::abs(im[1][7] - expim[1][7]) < 1e-12;
  }
  EXPECT_TRUE(whole);
  EXPECT_EQ(calls, 4);  // once per stage

  // Turns 0.37 apart are about 60.3 steps, so these copies can only meet if the tree turns them by
  // angles that are not whole steps.
  for (int k = 0; k < 5; ++k) putshape(tre, tim, k + 1, 0.37 * k - 0.5);
  const auto joins = HTREE(matchcoeff, 5, tre, tim);
  EXPECT_EQ(joins.size(), 4u);
  expectrowsalike(tre, tim, 5, 1e-9);
}

// The nearest pair joins first; of equally distant pairs, the one found later
// in the scan (1,2), (1,3), (2,3), (1,4), ...
TEST(HangleMatch, TreeJoinsNearestAndLaterOfEqualPairs) {
  struct Case {
    std::vector<double> scales;
    double turn;
    std::vector<std::pair<int, int>> joins;
  };
  // A joined group goes on under its lower number. With three equal outlines all distances tie,
  // the scan ends at (2,3), and that group then joins 1 as (1,2). In the last case sizes 3 and
  // 3.05 are closest, then 1 and 1.1, and the two groups meet as (1,3).
  const std::vector<Case> cases = {
      {{1, 1, 1}, 0.0, {{2, 3}, {1, 2}}},
      {{1, 1, 1, 1}, 0.0, {{3, 4}, {2, 3}, {1, 2}}},
      {{1, 1.1, 3, 3.05}, 0.1, {{3, 4}, {1, 2}, {1, 3}}},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.scales.size());
    TarrayDD re(n + 1, matchcols + 1), im(n + 1, matchcols + 1);
    for (int k = 1; k <= n; ++k) putshape(re, im, k, c.turn * k, c.scales[k - 1]);
    EXPECT_EQ(HTREE(matchcoeff, n, re, im), c.joins) << n;
  }
}

}  // namespace
}  // namespace vemra
