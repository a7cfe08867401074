#pragma once
// Where the map window opens: on the extent of the selection's points, so
// that data anywhere on the globe is in view from the start.

#include <optional>

#include <QSizeF>
#include <QString>

#include <numerics/records.h>
#include <platform/mapelements.h>

namespace vemra {

struct Tmapextent {
  Tlatlon centre;
  int zoom = 2;
};

// The centre of the usable rows' extent (latitude in column 1, longitude in
// column 2, both present) in Web Mercator, and the closest zoom level, from
// 1 to 8, at which that extent fills at most 80 % of a view of the given size
// in pixels. No usable row: nothing.
std::optional<Tmapextent> dataextent(const Tmyarray& arr, QSizeF view);

// The message on the first usable row whose latitude (column 1) lies outside
// -90 .. 90 or whose longitude (column 2) lies outside -180 .. 360, as when
// the two columns are swapped: the map would pin it to its edge or wrap it.
// Empty when every usable row lies on the globe.
QString coordinaterefusal(const Tmyarray& arr);

}  // namespace vemra
