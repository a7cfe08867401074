/*
 * Turns rows of coordinates into table text. coordtransform checks the column count, has coordread
 * turn each row into a latitude and longitude, and passes that pair to coordwrite, so input and
 * output formats meet only in the pair. Headers and cells come from separate switches over the
 * same format, which must agree on the number and order of columns. No state is kept between
 * calls.
 */
#include "coordtranstable.h"

#include <cmath>

#include <numerics/numbertext.h>
#include <numerics/truncate.h>

#include "geomap32.h"

namespace vemra {

namespace {

using Tutmforward = void (*)(double&, double&, int&);

// The default stands for the GRS80 system and for whatever is not listed. coordwrite gets here
// through its own default, so a format added to the enum needs its own case, or it is written as
// GRS80 UTM.
Tutmforward utmforward(Tcoordformat f) {
  switch (f) {
    case Tcoordformat::utmed50: return latlon2utm_intl1924;
    case Tcoordformat::utmwgs84: return latlon2utm_wgs84;
    case Tcoordformat::utmnad27: return latlon2utm_clarke1866;
    default: return latlon2utm_grs80;
  }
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
void writedegreesminutes(double value, bool seconds, QChar sep, QStringList& out) {
  std::int64_t degrees = truncate(value);
  double minutes = std::nearbyint(std::abs(value - static_cast<double>(degrees)) * 60.0e9) / 1.0e9;
  // Rounding can lift the minutes to a full 60: 12.99999999999999 gives 12 and 60.0, which becomes
  // 13 and 0. The carry follows the sign, so the same value below zero becomes -13.
  if (minutes >= 60.0) {
    minutes -= 60.0;
    degrees += value < 0 ? -1 : 1;
  }
  out << degreestext(value, degrees);
  if (!seconds) {
    out << generalfloattext(minutes, 6, 2, sep);
    return;
  }
  // The fraction of the minutes becomes the seconds: 12.5125 has 30.75 minutes, written as 30 and
  // 45.
  const std::int64_t wholeminutes = truncate(minutes);
  out << QString::number(wholeminutes)
      << generalfloattext((minutes - static_cast<double>(wholeminutes)) * 60.0, 4, 2, sep);
}

}  // namespace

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

QStringList coordwrite(Tcoordformat format, const Tlatlon& p, QChar sep) {
  QStringList out;
  switch (format) {
    case Tcoordformat::decimaldegrees:
      return {generalfloattext(p.lat, 9, 2, sep), generalfloattext(p.lon, 9, 2, sep)};
    case Tcoordformat::degreesminutes:
    case Tcoordformat::degreesminutesseconds: {
      const bool seconds = format == Tcoordformat::degreesminutesseconds;
      writedegreesminutes(p.lat, seconds, sep, out);
      writedegreesminutes(p.lon, seconds, sep, out);
      return out;
    }
    case Tcoordformat::rt90: {
      // The conversion works in place: e and n go in as latitude and longitude and come out as
      // easting and northing.
      double e = p.lat, n = p.lon;
      if (!latlon2rt90(e, n)) return {QString(), QString()};
      return {generalfloattext(e, 11, 2, sep), generalfloattext(n, 11, 2, sep)};
    }
    default: {
      double e = p.lat, n = p.lon;
      int zone = 0;
      utmforward(format)(e, n, zone);
      // The hemisphere is taken from p.lat because e holds the easting by now. The equator counts
      // as N.
      return {generalfloattext(e, 11, 2, sep), generalfloattext(n, 11, 2, sep),
              QString::number(zone) + (p.lat >= 0 ? QStringLiteral("N") : QStringLiteral("S"))};
    }
  }
}

Tcoordtable coordtransform(const Tmyarray& data, Tcoordformat from, Tcoordformat to, QChar sep, QString& refusal) {
  Tcoordtable table;
  const int columns = coordinputcolumns(from);
  // On a refusal the returned table is empty, without even headers. refusal is not cleared on
  // success, so the caller should pass it in empty.
  if (data.numcolumns != columns) {
    refusal = QStringLiteral("Incorrect number of input columns; expected ") + QString::number(columns);
    return table;
  }
  table.headers = coordheaders(to);
  std::vector<double> cells(static_cast<std::size_t>(columns));
  for (std::int32_t i = 1; i <= data.numrows; ++i) {
    // The selection counts rows and columns from 1, while cells and the row names count from 0.
    for (int j = 0; j < columns; ++j) cells[static_cast<std::size_t>(j)] = data.arr[i][j + 1];
    const std::optional<Tlatlon> p = coordread(from, cells);
    table.names.push_back(data.rownames.value(i - 1));
    // An unreadable row still gets an entry, so that names and rows keep the same index.
    table.rows.push_back(p ? coordwrite(to, *p, sep) : QStringList());
  }
  return table;
}

}  // namespace vemra
