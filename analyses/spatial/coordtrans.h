#pragma once
// Conversion of rows of map coordinates between eight formats: decimal
// degrees, degrees and decimal minutes, degrees/minutes/seconds, UTM on four
// ellipsoids and the Swedish RT90 grid. Every conversion passes through
// latitude and longitude in decimal degrees; no datum shift is applied.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include <numerics/latlon.h>

namespace vemra {

// The formats in the order of the window's lists.
enum class Tcoordformat {
  decimaldegrees,
  degreesminutes,
  degreesminutesseconds,
  utmed50,
  utmwgs84,
  utmnad27,
  utmnad83,
  rt90
};
inline constexpr int coordformatcount = 8;

// The list item of each format, in list order.
const QStringList& coordformatnames();
// The number of input columns a format reads: 2, 4, 6, 3 or 2.
int coordinputcolumns(Tcoordformat format);
// Reads one row of `format` (cells[0 .. columns - 1]). Degrees, minutes and
// seconds combine as sign * (|deg| + |min|/60 + |sec|/3600), the sign being
// negative when the degrees are negative (-0 included) or, with degrees 0,
// when the first non-zero of minutes and seconds is negative. A UTM zone is
// the third cell truncated; a negative zone means the southern hemisphere.
// Nothing for a row with a missing cell.
std::optional<Tlatlon> coordread(Tcoordformat format, const std::vector<double>& cells);
}  // namespace vemra
