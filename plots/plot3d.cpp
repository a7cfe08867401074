/*
 * Turns a selection into a compact list of complete points, then builds a scene from it. Building
 * makes the objects once; sizes, colours and visibility are applied in a separate step that can be
 * repeated alone when an option changes. The size and colour rules are handed on as functions of
 * the point number, which look values up in the data when called.
 */
#include "plot3d.h"

#include <algorithm>
#include <cmath>

#include <graph/gradient.h>
#include <numerics/numbertext.h>

namespace vemra {

namespace {

// Width and depth of the sticks unless they are bars.
constexpr double thinstick = 0.008;

// Appends a point of a row.
void addpoint3d(const Tmyarray& arr, int row, double x, double y, double z, Tplot3ddata& data, int& count) {
  // Points count from 1 in the arrays, while the symbols are a plain list from 0: point k has
  // symbol k - 1.
  ++count;
  data.xyz[count][1] = x;
  data.xyz[count][2] = y;
  data.xyz[count][3] = z;
  data.colors[count] = arr.rowcolors[row];
  data.symbols.append(arr.rowsymbols.value(row - 1));
}

}  // namespace

QString plot3ddata(const Tmyarray& arr, Tplot3ddata& data) {
  const int rows = arr.numrows, columns = arr.numcolumns;
  // Zero columns needs its own test because 0 is a multiple of 3. A single row needs six columns,
  // which make two points.
  if ((rows == 1 && columns <= 5) || rows < 1 || (columns != 4 && columns % 3 != 0) || columns == 0)
    return QStringLiteral("Need one or more rows, and either a multiple of 3 or exactly 4 columns");
  // Filled locally and moved out at the end, so a refusal leaves the caller's data as it was.
  Tplot3ddata d;
  d.hasbubble = columns == 4;
  const int triplets = d.hasbubble ? 1 : columns / 3;
  // Room for the case that no point is skipped; cut to the real count below.
  d.xyz.setlength(rows * triplets + 1, 4);
  d.colors.setlength(rows * triplets + 1);
  if (d.hasbubble) d.vecbub.setlength(rows + 1);
  int count = 0;
  for (int i = 1; i <= rows; ++i)
    for (int t = 0; t < triplets; ++t) {
      // The second triplet, t = 1, reads columns 4, 5 and 6.
      const double x = arr.arr[i][3 * t + 1], y = arr.arr[i][3 * t + 2], z = arr.arr[i][3 * t + 3];
      // Column 4 is read as a size only if hasbubble is set, as a selection of three columns has
      // none.
      if (ismissing(x) || ismissing(y) || ismissing(z) || (d.hasbubble && ismissing(arr.arr[i][4]))) continue;
      addpoint3d(arr, i, x, y, z, d, count);
      if (d.hasbubble) d.vecbub[count] = arr.arr[i][4];
    }
  // Past this test point 1 exists, which the start of the size range below relies on.
  if (count == 0) return QStringLiteral("No complete points in the selection");
  d.xyz.setlength(count + 1, 4);
  d.colors.setlength(count + 1);
  if (d.hasbubble) {
    d.vecbub.setlength(count + 1);
    d.minw = d.maxw = d.vecbub[1];
    for (int k = 2; k <= count; ++k) {
      d.minw = std::min(d.minw, d.vecbub[k]);
      d.maxw = std::max(d.maxw, d.vecbub[k]);
    }
  }
  for (int c = 0; c < 3; ++c) d.titles[static_cast<std::size_t>(c)] = arr.colnames.value(c);
  data = std::move(d);
  return {};
}

Tscatter3dbox plot3dbox(const TarrayDD& xyz) {
  const Tscatter3dranges g = scatter3dranges(xyz);
  Tscatter3dbox b = paddedbox(g);
  double largest = 0;
  for (std::size_t k = 0; k < 3; ++k) largest = std::max(largest, g.high[k] - g.low[k]);
  // Ranges of 10, 4 and 2 give 5.5.
  b.boundsphere_radius = largest > 0 ? 0.55 * largest : 1;
  return b;
}

Tpointsize plot3dsizes(const Tplot3ddata& data, const Tplot3dstyle& style) {
  const double s0 = style.sizepercent / 100;
  if (!data.hasbubble || style.type == Tscatter3dtype::colors) return [s0](int) { return 0.04 * s0; };
  // Holds data by reference, so the returned function must not outlive it. At 100 % the smallest
  // value gives 0.02, the middle of the range 0.07 and the largest 0.12.
  return [&data, s0](int k) {
    const double fraction = rangefraction(data.vecbub[k], data.minw, data.maxw);
    return (fraction + 0.2) * 0.1 * s0;
  };
}

Tpointcolor plot3dcolors(const Tplot3ddata& data, const Tplot3dstyle& style) {
  if (!data.hasbubble || style.type != Tscatter3dtype::colors) return [&data](int k) { return data.colors[k]; };
  // The scheme is copied but data is referenced, so data must stay alive while the function is in
  // use.
  return [&data, scheme = style.colorscheme](int k) { return plot3dcolormap(scheme, data.vecbub[k], data.minw, data.maxw); };
}

TalphaColor plot3dcolormap(int scheme, double w, double minw, double maxw) {
  if (ismissing(w)) return 0xFFFFFFFFu;
  return schemecolor(scheme, std::clamp(rangefraction(w, minw, maxw), 0.0, 1.0));
}

QString plot3dticktext(double t) { return generalfloattext(t, 5, 0, localedecimalseparator()); }

Tscatter3dbox plot3dscene(Tscene3d& scene, const Tobject3d* keep, const Tplot3ddata& data, const Tplot3dstyle& style,
                          bool lines) {
  // Compares addresses, so the kept object itself survives and pointers to it stay good.
  scene.removeif([keep](const Tobject3d& o) { return &o != keep; });
  const Tscatter3dbox box = plot3dbox(data.xyz);
  Tscatter3dbuilder build(scene, box);
  build.points(data, false);
  build.lines(data);
  build.box();
  build.axes(data.titles, plot3dticktext);
  // Styling works on objects already in the scene, so it follows the building.
  setplot3dtype(scene, data, style);
  setlinevisibility(scene, lines);
  return box;
}

void setplot3dsizes(Tscene3d& scene, const Tplot3ddata& data, const Tplot3dstyle& style) {
  const Tpointsize size = plot3dsizes(data, style);
  setsticksize(scene, style.type, size, thinstick);
  setspheresize(scene, size);
}

void setplot3dtype(Tscene3d& scene, const Tplot3ddata& data, const Tplot3dstyle& style) {
  setplot3dsizes(scene, data, style);
  setpointcolors(scene, plot3dcolors(data, style));
  settypevisibility(scene, style.type);
}

}  // namespace vemra
