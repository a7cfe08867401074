#pragma once
// The stereoplot: the data of two columns on a lower-hemisphere net, as
// points or great circles, with the mean direction, Bingham's test and the
// Kamb density map and contours. What the plot shows of the data is computed
// first (spherelayout, on the window's background task), then drawn with the
// display options (sphereplot).

#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

#include <graph/grcontext.h>
#include <numerics/arrays.h>

#include "spherical.h"
#include "sphericaldensity.h"

namespace vemra {

// The complete pairs of the two columns with each row's symbol, name and
// colour.
struct Tspheredata {
  std::int32_t n = 0;
  TarrayD first, second;  // [1..n] as read: trend or dip azimuth or strike; plunge or dip
  QStringList symbols, names;
  std::vector<TalphaColor> colors;
};

struct Tsphereoptions {
  // What spherelayout reads.
  Tsphereformat format = trendplunge;  // "Data format"
  int projection = equalarea;          // "Projection"
  int smoothing = 1;                   // "Smoothing"
  // What sphereplot reads besides the layout.
  bool contours = false, map = false, labels = false, mean = false, planes = false;
};

struct Tspheresummary {
  Tspheremean mean;
  Tbingham bingham;
};

// The net's radius in plot units.
inline constexpr double sphereradius = 90;

// The data in a format, a projection and a smoothing: the mean direction and
// Bingham's test, each point projected in plot units ([1..n]), and the Kamb
// density over the net.
struct Tspherelayout {
  Tsphereformat format = trendplunge;
  int projection = equalarea;
  Tspheresummary summary;
  TarrayD x, y;
  Tkambgrid density;
};
Tspherelayout spherelayout(const Tspheredata& d, const Tsphereoptions& o);

// Fills the emptied graph with the layout of the data, as points or planes,
// with the mean, the density map and the contours where the options say so,
// and sets its viewport to +-112.5.
void sphereplot(grcontext& g, const Tspheredata& d, const Tspherelayout& l, const Tsphereoptions& o);

}  // namespace vemra
