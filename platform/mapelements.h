#pragma once
// What the map view draws, in latitude and longitude (decimal degrees):
// markers with an SVG picture, circles with a radius in metres, polygons,
// polylines and weighted heat maps. Plain lists, so that a window can build
// a whole redraw without widgets and tests can read what was drawn.

#include <QString>

#include <vector>

#include <numerics/arrays.h>
#include <numerics/latlon.h>

namespace vemra {

// A picture anchored at its bottom centre on (lat, lon); svg is the whole
// SVG document, title a plain text.
struct Tmapmarker {
  Tlatlon at;
  QString title;
  QString svg;
};

struct Tmapcircle {
  Tlatlon centre;
  double radius = 0;  // metres
  TalphaColor fill = 0;
  double fillopacity = 1;
  TalphaColor stroke = 0;
  double strokewidth = 1;
  QString name;
};

struct Tmappolygon {
  std::vector<Tlatlon> points;
  TalphaColor fill = 0;
  double fillopacity = 1;
  TalphaColor stroke = 0;
  double strokewidth = 1;
};

struct Tmappolyline {
  std::vector<Tlatlon> points;
  TalphaColor stroke = 0;
  double strokewidth = 1;
};

struct Tweightedpoint {
  Tlatlon at;
  double weight = 1;
};

struct Tmapheatmap {
  std::vector<Tweightedpoint> points;
};

struct Tmapelements {
  std::vector<Tmapmarker> markers;
  std::vector<Tmapcircle> circles;
  std::vector<Tmappolygon> polygons;
  std::vector<Tmappolyline> polylines;
  std::vector<Tmapheatmap> heatmaps;
};

}  // namespace vemra
