#pragma once
// What the "Open Street Map" window draws for the selected rows (column 1
// latitude, column 2 longitude, decimal degrees): point symbols, bubbles,
// polygons, lines, pies with a legend, or a heat map, as map elements with
// SVG marker pictures. No widgets: the window hands the result to its view.

#include <QString>

#include <numerics/records.h>
#include <platform/mapelements.h>

namespace vemra {

enum class Tmapmode { points, polygons, lines, bubbles, pies, heatmap };

struct Tmapoptions {
  Tmapmode mode = Tmapmode::points;
  bool labels = false;
  int size = 50;       // the "Size" track bar, 0 to 60
  int scheme = 0;      // the pie colours' group scheme (grouppalette)
  double zlevel = 2;   // the map's zoom level
  Tlatlon legendat;    // the pie legend's place: the view's south-west corner
};

// The number's text with 6 significant digits in the general format, always
// with a period.
QString ftostr(double value);
// The symbol scale f = 10^((size - 50)/50).
double mapsymbolscale(int size);
// How far south of its point a symbol or pie marker goes, in degrees:
// 360/2^(z + 1)/256·50, so that the picture's centre, not its bottom, sits
// near the point.
double mapmarkeroffset(double zlevel);

// The elements of one redraw. Rows whose latitude or longitude is missing
// are skipped; names are escaped in the SVG pictures.
Tmapelements mapdrawing(const Tmyarray& arr, const Tmapoptions& options);

}  // namespace vemra
