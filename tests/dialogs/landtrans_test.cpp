#include <gtest/gtest.h>

#include <dialogs/landtrans.h>

#include "dialogtesting.h"

namespace vemra {
namespace {

using test::expectrow;
using test::matrix;

// The landmarks (0, 0) and (2, 0) in one row, centred on (1, 0), under each
// fixed rotation; an arbitrary 90 degrees is "-90" up to the rounding of
// cos 90 degrees, an arbitrary 0 only centres.
TEST(Landtransform, FixedRotationsAndFlips) {
  struct Tcase {
    Tlandrotation rotation;
    double degrees;
    Tlandflip flip;
    std::vector<double> row;
  };
  const Tcase cases[] = {
      {Tlandrotation::minus90, 0, Tlandflip::none, {0, -1, 0, 1}},
      {Tlandrotation::plus90, 0, Tlandflip::none, {0, 1, 0, -1}},
      {Tlandrotation::half, 0, Tlandflip::none, {1, 0, -1, 0}},
      {Tlandrotation::none, 0, Tlandflip::none, {-1, 0, 1, 0}},
      {Tlandrotation::arbitrary, 90, Tlandflip::none, {0, -1, 0, 1}},
      {Tlandrotation::arbitrary, 0, Tlandflip::none, {-1, 0, 1, 0}},
      {Tlandrotation::minus90, 0, Tlandflip::topbottom, {0, 1, 0, -1}},
      {Tlandrotation::plus90, 0, Tlandflip::leftright, {0, 1, 0, -1}},
      {Tlandrotation::none, 0, Tlandflip::leftright, {1, 0, -1, 0}},
  };
  for (const Tcase& t : cases) {
    const TarrayDD out = landtransform(matrix({{0, 0, 2, 0}}), t.rotation, t.degrees, t.flip);
    expectrow(out, 1, t.row, 1, 1e-15);
  }
}

// Two rows of two landmarks, centred on the mean of all four, turned by 30
// degrees and flipped top to bottom; the odd fifth column is copied as it
// is. R: a <- 30 * pi / 180; m <- matrix(c(cos(a), sin(a), -sin(a), cos(a)), 2);
// P <- rbind(c(1, 2), c(3, 5), c(4, 1), c(0, 0)); P <- sweep(P, 2, colMeans(P));
// r <- P %*% t(m); signif(cbind(r[, 1], -r[, 2]), 7).
TEST(Landtransform, ArbitraryAngleAgainstR) {
  const TarrayDD out =
      landtransform(matrix({{1, 2, 3, 5, 9}, {4, 1, 0, 0, -7}}), Tlandrotation::arbitrary, 30, Tlandflip::topbottom);
  expectrow(out, 1, {-0.8660254, 0.5, -0.6339746, -3.098076, 9}, 1, 1e-6);
  expectrow(out, 2, {2.232051, -0.1339746, -0.7320508, 2.732051, -7}, 1, 1e-6);
  // A single column holds no landmark and stays as it is.
  const TarrayDD one = landtransform(matrix({{3}, {4}}), Tlandrotation::half, 0, Tlandflip::none);
  expectrow(one, 1, {3});
  expectrow(one, 2, {4});
}

}  // namespace
}  // namespace vemra
