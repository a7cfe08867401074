/*
 * Reads a row of numbers in one of eight coordinate formats and returns latitude and longitude in
 * decimal degrees. coordread rejects unusable cells first, then combines degree parts
 * arithmetically or hands grid coordinates to an inverse projection. The names, the column counts
 * and the reader all depend on the same format enumeration and must be kept in step with it.
 */
#include "coordtrans.h"

#include <numerics/arrays.h>
#include <numerics/truncate.h>

#include <cmath>

#include "geomap32.h"

namespace vemra {

namespace {

using Tutminverse = void (*)(double&, double&, int, bool);

Tutminverse utminverse(Tcoordformat f) {
  switch (f) {
    case Tcoordformat::utmed50: return utm2latlon_intl1924;
    case Tcoordformat::utmwgs84: return utm2latlon_wgs84;
    case Tcoordformat::utmnad27: return utm2latlon_clarke1866;
    // Serves utmnad83. A UTM format added without its own case would also end up on this
    // ellipsoid.
    default: return utm2latlon_grs80;
  }
}

// sign * (|deg| + |min|/60 + |sec|/3600), the sign as coordread describes.
double sexagesimal(double deg, double min, double sec) {
  // signbit also sees the sign of -0, which a comparison with 0 would miss: -0 and 30 minutes give
  // -0.5. With plain 0 degrees, -30 minutes give -0.5 as well, and -12 and 30 give -12.5.
  bool negative = std::signbit(deg);
  if (deg == 0 && !negative) negative = min != 0 ? min < 0 : sec < 0;
  const double value = std::abs(deg) + std::abs(min) / 60.0 + std::abs(sec) / 3600.0;
  return negative ? -value : value;
}

}  // namespace

// The order must follow Tcoordformat, since the window casts the selected list row to that type.
const QStringList& coordformatnames() {
  static const QStringList names{QStringLiteral("Decimal degrees (WGS84)"), QStringLiteral("Deg/decimal mins (WGS84)"),
                                 QStringLiteral("Deg/min/sec (WGS84)"),     QStringLiteral("UTM-ED50 (Intl 1924)"),
                                 QStringLiteral("UTM-WGS84 (WGS84)"),       QStringLiteral("UTM-NAD27 (Clarke 1866)"),
                                 QStringLiteral("UTM-NAD83 (GRS80)"),       QStringLiteral("Sweden (RT90)")};
  return names;
}

int coordinputcolumns(Tcoordformat format) {
  switch (format) {
    case Tcoordformat::degreesminutes: return 4;
    case Tcoordformat::degreesminutesseconds: return 6;
    case Tcoordformat::decimaldegrees:
    case Tcoordformat::rt90: return 2;
    default: return 3;
  }
}

std::optional<Tlatlon> coordread(Tcoordformat format, const std::vector<double>& c) {
  // Every cell passed is checked, and the cells are then indexed without a length test, so the
  // caller must supply at least coordinputcolumns(format) of them.
  for (const double v : c)
    if (ismissing(v) || !std::isfinite(v)) return std::nullopt;
  switch (format) {
    case Tcoordformat::decimaldegrees: return Tlatlon{c[0], c[1]};
    case Tcoordformat::degreesminutes: return Tlatlon{sexagesimal(c[0], c[1], 0), sexagesimal(c[2], c[3], 0)};
    case Tcoordformat::degreesminutesseconds:
      return Tlatlon{sexagesimal(c[0], c[1], c[2]), sexagesimal(c[3], c[4], c[5])};
    case Tcoordformat::rt90: {
      Tlatlon p{c[0], c[1]};
      rt902latlon(p.lat, p.lon);
      return p;
    }
    default: {
      const std::int64_t zone = truncate(c[2]);
      // p first carries the two grid coordinates, and the inverse projection overwrites them with
      // latitude and longitude. A zone of -33.7 is truncated to -33, which means zone 33 in the
      // south.
      Tlatlon p{c[0], c[1]};
      utminverse(format)(p.lat, p.lon, static_cast<int>(std::abs(zone)), zone < 0);
      return p;
    }
  }
}

}  // namespace vemra
