/*
 * Moves all landmarks of all rows to one common mean, turns and then mirrors them, and returns the
 * result as a new array, leaving x unchanged.
 */
#include "landtrans.h"

#include <cmath>
#include <numbers>

namespace vemra {

TarrayDD landtransform(const TarrayDD& x, Tlandrotation rotation, double degrees, Tlandflip flip) {
  TarrayDD out = x;
  const std::ptrdiff_t n = x.length() - 1;
  // Row and column 0 are not used, so cols() is m + 1: for m = 5, (6 - 1) / 2 gives 2 pairs, and
  // column 5 keeps the value copied into out.
  const std::ptrdiff_t pairs = (x.cols() - 1) / 2;
  if (n < 1 || pairs < 1) return out;
  double cx = 0.0, cy = 0.0;
  for (std::ptrdiff_t i = 1; i <= n; ++i)
    for (std::ptrdiff_t k = 1; k <= pairs; ++k) {
      cx += x[i][2 * k - 1];
      cy += x[i][2 * k];
    }
  const auto count = static_cast<double>(n * pairs);
  cx /= count;
  cy /= count;
  const double a = degrees * std::numbers::pi / 180.0;
  const double cosa = std::cos(a), sina = std::sin(a);
  for (std::ptrdiff_t i = 1; i <= n; ++i)
    for (std::ptrdiff_t k = 1; k <= pairs; ++k) {
      const double px = x[i][2 * k - 1] - cx;
      const double py = x[i][2 * k] - cy;
      double X = px, Y = py;
      switch (rotation) {
        case Tlandrotation::none: break;
        case Tlandrotation::minus90: X = -py; Y = px; break;
        case Tlandrotation::plus90: X = py; Y = -px; break;
        case Tlandrotation::half: X = -px; Y = -py; break;
        case Tlandrotation::arbitrary:
          X = px * cosa - py * sina;
          Y = px * sina + py * cosa;
          break;
      }
      // The flip acts on the rotated point: (2, 1) turned by minus90 is (-1, 2), and topbottom
      // then makes it (-1, -2).
      if (flip == Tlandflip::topbottom) Y = -Y;
      if (flip == Tlandflip::leftright) X = -X;
      out[i][2 * k - 1] = X;
      out[i][2 * k] = Y;
    }
  return out;
}

}  // namespace vemra
