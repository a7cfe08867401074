#pragma once
// The "3D plot" window's points and scene, without widgets: the points of
// the selection (x, y, z and a size value, or triplets of columns), the box
// and scale, the sizes and colours of the points by the options, and the
// scatter scene built from them (plots/scatter3dscene.h).

#include <QString>

#include <array>

#include <numerics/arrays.h>
#include <numerics/records.h>

#include "scatter3dscene.h"

namespace vemra {

struct Tplot3ddata : Tscatter3dpoints {
  TarrayD vecbub;          // 1..count(): the size values (with a size column)
  bool hasbubble = false;  // exactly 4 columns: x, y, z and size
  double minw = 0, maxw = 0;  // smallest and largest size value
  std::array<QString, 3> titles;  // the names of the first three columns
};

// The options that style the scene.
struct Tplot3dstyle {
  double sizepercent = 100;  // "Bubble/bar size (%):"
  Tscatter3dtype type = Tscatter3dtype::bubbles;
  int colorscheme = 0;       // "Cold-hot" .. "Blue-yellow"
};

// The points of a selection. Exactly 4 columns: each row whose four values
// are all known gives a point (x, y, z, size). A multiple of 3 columns: each
// triplet of columns of each row whose three values are known gives a point,
// row by row and triplet by triplet. Each point takes its row's colour and
// symbol. Returns the refusal ("" when accepted): one row with at most 5
// columns, a column count that is neither 4 nor a multiple of 3, or no
// complete point.
QString plot3ddata(const Tmyarray& arr, Tplot3ddata& data);

// The padded box of the points with R = 0.55 times the largest of the three
// ranges (the largest half-length of the box); 1 when all points coincide.
Tscatter3dbox plot3dbox(const TarrayDD& xyz);

// The size of point k's shapes: with a size column and a type other than
// "Colors", ((w_k - minw) / (maxw - minw) + 0.2) x 0.1 x size / 100 (the
// fraction 0.5 when all sizes are equal, or equal within rounding:
// rangefraction), otherwise 0.04 x size / 100.
Tpointsize plot3dsizes(const Tplot3ddata& data, const Tplot3dstyle& style);
// The colour of point k: the colour map of its size value with "Colors" and
// a size column, otherwise its row's colour.
Tpointcolor plot3dcolors(const Tplot3ddata& data, const Tplot3dstyle& style);
// The colour map of a size value w: white when missing; else the scheme's
// colour at e = rangefraction(w, minw, maxw) (0.5 when maxw = minw), kept
// within 0..1 ("Grayscale" white at the smallest value).
TalphaColor plot3dcolormap(int scheme, double w, double minw, double maxw);

// A tick value in the general format with 5 significant digits.
QString plot3dticktext(double t);

// Empties the scene but `keep` (the centre marker) and builds the points,
// sticks, lines, box, ticks and titles; then sizes, colours and shows them
// as the style's type and `lines` say.
Tscatter3dbox plot3dscene(Tscene3d& scene, const Tobject3d* keep, const Tplot3ddata& data, const Tplot3dstyle& style,
                          bool lines);
// The sizes of the shapes and sticks (setspheresize, setsticksize; sticks
// that are not bars are 0.008 thick).
void setplot3dsizes(Tscene3d& scene, const Tplot3ddata& data, const Tplot3dstyle& style);
// The sizes, colours and visibility of a type.
void setplot3dtype(Tscene3d& scene, const Tplot3ddata& data, const Tplot3dstyle& style);

// The camera's distance for "Zoom:" 1..100: (100 - zoom) / 10 + 2.
inline double plot3ddistance(double zoom) { return (100 - zoom) / 10 + 2; }

}  // namespace vemra
