#include "coordtrans.h"

#include <kit/document.h>
#include <numerics/truncate.h>

#include <cmath>

#include "geomap32Unit.h"

namespace vemra {

namespace {

using Tutmforward = void (*)(double&, double&, int&);
using Tutminverse = void (*)(double&, double&, int, bool);

Tutmforward utmforward(Tcoordformat f) {
  switch (f) {
    case Tcoordformat::utmed50: return latlon2utm_intl1924;
    case Tcoordformat::utmwgs84: return latlon2utm_wgs84;
    case Tcoordformat::utmnad27: return latlon2utm_clarke1866;
    default: return latlon2utm_grs80;
  }
}

Tutminverse utminverse(Tcoordformat f) {
  switch (f) {
    case Tcoordformat::utmed50: return utm2latlon_intl1924;
    case Tcoordformat::utmwgs84: return utm2latlon_wgs84;
    case Tcoordformat::utmnad27: return utm2latlon_clarke1866;
    default: return utm2latlon_grs80;
  }
}

// sign * (|deg| + |min|/60 + |sec|/3600), the sign as coordread describes.
double sexagesimal(double deg, double min, double sec) {
  bool negative = std::signbit(deg);
  if (deg == 0 && !negative) negative = min != 0 ? min < 0 : sec < 0;
  const double value = std::abs(deg) + std::abs(min) / 60.0 + std::abs(sec) / 3600.0;
  return negative ? -value : value;
}

// The degrees of a value truncated towards zero, "-0" for a value between -1
// and 0 so that the sign is not lost.
QString degreestext(double value, std::int64_t degrees) {
  if (degrees == 0 && value < 0) return QStringLiteral("-0");
  return QString::number(degrees);
}

// Degrees truncated towards zero, then unsigned minutes (and seconds). The
// minutes are taken to a billionth, far below what is written, so that a value
// such as 54.9, stored a hair below, reads 54, 54, 0 and not 54, 53, 60.
void writedegreesminutes(double value, bool seconds, QStringList& out) {
  std::int64_t degrees = truncate(value);
  double minutes = std::nearbyint(std::abs(value - static_cast<double>(degrees)) * 60.0e9) / 1.0e9;
  if (minutes >= 60.0) {
    minutes -= 60.0;
    degrees += value < 0 ? -1 : 1;
  }
  out << degreestext(value, degrees);
  if (!seconds) {
    out << myfloat(minutes, 6, 2);
    return;
  }
  const std::int64_t wholeminutes = truncate(minutes);
  out << QString::number(wholeminutes) << myfloat((minutes - static_cast<double>(wholeminutes)) * 60.0, 4, 2);
}

}  // namespace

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

QStringList coordheaders(Tcoordformat format) {
  switch (format) {
    case Tcoordformat::decimaldegrees: return {QStringLiteral("Lat deg"), QStringLiteral("Lon deg")};
    case Tcoordformat::degreesminutes:
      return {QStringLiteral("Lat deg"), QStringLiteral("Lat min"), QStringLiteral("Lon deg"), QStringLiteral("Lon min")};
    case Tcoordformat::degreesminutesseconds:
      return {QStringLiteral("Lat deg"), QStringLiteral("Lat min"), QStringLiteral("Lat sec"),
              QStringLiteral("Lon deg"), QStringLiteral("Lon min"), QStringLiteral("Lon sec")};
    case Tcoordformat::rt90: return {QStringLiteral("Easting (m)"), QStringLiteral("Northing (m)")};
    default: return {QStringLiteral("Easting (m)"), QStringLiteral("Northing (m)"), QStringLiteral("Zone")};
  }
}

std::optional<Tlatlon> coordread(Tcoordformat format, const std::vector<double>& c) {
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
      Tlatlon p{c[0], c[1]};
      utminverse(format)(p.lat, p.lon, static_cast<int>(std::abs(zone)), zone < 0);
      return p;
    }
  }
}

QStringList coordwrite(Tcoordformat format, const Tlatlon& p) {
  QStringList out;
  switch (format) {
    case Tcoordformat::decimaldegrees: return {myfloat(p.lat, 9, 2), myfloat(p.lon, 9, 2)};
    case Tcoordformat::degreesminutes:
    case Tcoordformat::degreesminutesseconds: {
      const bool seconds = format == Tcoordformat::degreesminutesseconds;
      writedegreesminutes(p.lat, seconds, out);
      writedegreesminutes(p.lon, seconds, out);
      return out;
    }
    case Tcoordformat::rt90: {
      double e = p.lat, n = p.lon;
      if (!latlon2rt90(e, n)) return {QString(), QString()};
      return {myfloat(e, 11, 2), myfloat(n, 11, 2)};
    }
    default: {
      double e = p.lat, n = p.lon;
      int zone = 0;
      utmforward(format)(e, n, zone);
      return {myfloat(e, 11, 2), myfloat(n, 11, 2),
              QString::number(zone) + (p.lat >= 0 ? QStringLiteral("N") : QStringLiteral("S"))};
    }
  }
}

Tcoordtable coordtransform(const Tmyarray& data, Tcoordformat from, Tcoordformat to, QString& refusal) {
  Tcoordtable table;
  const int columns = coordinputcolumns(from);
  if (data.numcolumns != columns) {
    refusal = QStringLiteral("Incorrect number of input columns; expected ") + QString::number(columns);
    return table;
  }
  table.headers = coordheaders(to);
  std::vector<double> cells(static_cast<std::size_t>(columns));
  for (std::int32_t i = 1; i <= data.numrows; ++i) {
    for (int j = 0; j < columns; ++j) cells[static_cast<std::size_t>(j)] = data.arr[i][j + 1];
    const std::optional<Tlatlon> p = coordread(from, cells);
    table.names.push_back(data.rownames.value(i - 1));
    table.rows.push_back(p ? coordwrite(to, *p) : QStringList());
  }
  return table;
}

}  // namespace vemra
