/*
 * Builds the text rows for measured points, numbered from 1; without an angle a row stops after
 * three cells.
 */
#include "measuretable.h"

#include <QLocale>

#include <cmath>

namespace vemra {

namespace {

// With the default rounding mode 0.25 becomes 2.5, then 2, and shows as 0.2.
QString measurenumber(double v) { return QLocale().toString(std::nearbyint(10.0 * v) / 10.0); }

}  // namespace

std::vector<QStringList> measurerows(const std::vector<Tmeasurepoint>& points) {
  std::vector<QStringList> rows;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Tmeasurepoint& p = points[i];
    QStringList row{QString::number(i + 1), measurenumber(p.x), measurenumber(p.y)};
    if (!ismissing(p.angle)) row << measurenumber(p.angle) << (ismissing(p.length) ? QString() : measurenumber(p.length));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace vemra
