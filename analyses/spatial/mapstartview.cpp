/*
 * Finds the opening view for a set of points and checks their coordinates. dataextent() projects
 * the rows to zoom 0 pixels, takes their bounding box and lowers the zoom until it fits, while
 * coordinaterefusal() reports the first row out of range. Both pass over rows with a missing
 * coordinate.
 */
#include "mapstartview.h"

#include <algorithm>

#include <platform/mapview.h>

namespace vemra {

namespace {

constexpr int closestzoom = 8;  // a single point opens at a regional view
constexpr double filled = 0.8;  // the share of the view the points may fill

}  // namespace

std::optional<Tmapextent> dataextent(const Tmyarray& arr, QSizeF view) {
  if (arr.numcolumns < 2) return std::nullopt;
  // Pixels at zoom 0; every further level doubles them.
  double left = 0, right = 0, top = 0, bottom = 0;
  bool any = false;
  for (std::int32_t i = 1; i <= arr.numrows; ++i) {
    const double lat = arr.arr[i][1], lon = arr.arr[i][2];
    if (lat == missingvalue || lon == missingvalue) continue;
    const QPointF p = mercatorpixel({lat, lon}, 0);
    left = any ? std::min(left, p.x()) : p.x();
    right = any ? std::max(right, p.x()) : p.x();
    top = any ? std::min(top, p.y()) : p.y();
    bottom = any ? std::max(bottom, p.y()) : p.y();
    any = true;
  }
  if (!any) return std::nullopt;
  Tmapextent extent;
  // The middle is taken in projected pixels and then turned back, because the middle latitude
  // would sit off centre on a Mercator map.
  extent.centre = mercatorlatlon(QPointF((left + right) / 2, (top + bottom) / 2), 0);
  extent.zoom = closestzoom;
  // A box 9 px wide in a view of 800 may fill 640: zoom 8 needs 2304, zoom 7 needs 1152, zoom 6
  // needs 576 and is taken.
  while (extent.zoom > 1 && ((right - left) * (1 << extent.zoom) > filled * view.width() ||
                             (bottom - top) * (1 << extent.zoom) > filled * view.height()))
    --extent.zoom;
  return extent;
}

QString coordinaterefusal(const Tmyarray& arr) {
  for (std::int32_t i = 1; i <= arr.numrows; ++i) {
    const double lat = arr.arr[i][1], lon = arr.arr[i][2];
    if (lat == missingvalue || lon == missingvalue) continue;
    const QString row = arr.rownames.value(i - 1);
    // Written as a negated range so that a NaN is refused as well.
    if (!(lat >= -90 && lat <= 90))
      return QStringLiteral("Latitude out of range (-90 to 90) in row ") + row;
    if (!(lon >= -180 && lon <= 360))
      return QStringLiteral("Longitude out of range (-180 to 360) in row ") + row;
  }
  return {};
}

}  // namespace vemra
