#include "sphericaltext.h"

#include <numbers>

#include <numerics/numbertext.h>

namespace vemra {

namespace {
// Radians in a degree, for the angles of a mean direction.
constexpr double spheretextradian = std::numbers::pi / 180;

// x rounded to 3 significant digits, written with 1 decimal (245.3 gives "245.0").
QString spheredegrees(double x) { return fixedfloattext(x, 3, 1, localedecimalseparator()); }
}  // namespace

QString spheremeantext(const Tspheremean& m, Tsphereformat format) {
  double trend = m.azimuth / spheretextradian;
  double plunge = m.colatitude / spheretextradian - 90;
  if (format != trendplunge) plunge += 90;
  if (format == strikedip) trend -= 90;
  return spheredegrees(trend) + QStringLiteral("; ") + spheredegrees(plunge);
}

}  // namespace vemra
