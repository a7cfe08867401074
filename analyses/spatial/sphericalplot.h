#pragma once
// The stereoplot: the data of two columns on a lower-hemisphere net, as
// points or great circles, with the mean direction, Bingham's test and the
// Kamb density map and contours.

#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

#include <graph/grcontext.h>
#include <numerics/arrays.h>

#include "spherical.h"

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
  Tsphereformat format = trendplunge;  // "Data format"
  int projection = equalarea;          // "Projection"
  int smoothing = 1;                   // "Smoothing"
  bool contours = false, map = false, labels = false, mean = false, planes = false;
};

struct Tspheresummary {
  Tspheremean mean;
  Tbingham bingham;
};

// The net's radius in plot units.
inline constexpr double sphereradius = 90;

// Fills the emptied graph and sets its viewport to +-112.5; the mean
// direction and Bingham's test of the data.
Tspheresummary sphereplot(grcontext& g, const Tspheredata& d, const Tsphereoptions& o);

}  // namespace vemra
