#pragma once
// The 3D scatter of the principal components window as a scene: one shape
// per row at its scores on components 1, 2 and 3 (by the row's symbol, in
// its colour), a stick from the floor to each point, an open box with tick
// marks, numbers and the titles "PC 1" to "PC 3", and biplot sticks with the
// variables' names; and the changes the tab's controls make to it. The
// scatter itself is the shared one of plots/scatter3dscene.h (scene
// coordinates and tags there); the biplot sticks and names are tagged 1000000.

#include <QString>
#include <QStringList>

#include <array>

#include <numerics/arrays.h>
#include <numerics/records.h>
#include <plots/scatter3dscene.h>

#include "pca.h"

namespace vemra {

// What one build shows, taken from a run: the rows' scores on components 1
// to 3, scaled as shown, with the rows' colours and symbols (M points), and
// for the biplot the eigenvectors and names of the variables.
struct Tpca3ddata : Tscatter3dpoints {
  TarrayDD V;               // p x 3 (or wider): the eigenvectors of components 1 to 3 in columns 1 to 3
  std::array<double, 3> factors{1, 1, 1};  // scale factors of the components for the biplot
  QStringList varnames;     // variable j's name in item j - 1
};

// "Bubbles", "Bubbles+sticks", "Bars" (the tab has no "Colors").
using Tpca3dtype = Tscatter3dtype;

inline constexpr int pca3dbiplottag = scatter3dlinetag;

using Tpca3dbox = Tscatter3dbox;

// The box of the scores: mid-ranges, each range padded to 1.1 times its
// length, and R := |minx2 - cx|, then in this order replaced by |max x - cx|
// when |maxx2 - cx| > R, by |min y - cy| when |miny2 - cy| > R, by
// |max y - cy| when |maxy2 - cy| > R, by |min z - cz| when |minz2 - cz| > R
// and by |max z - cz| when |maxz2 - cz| > R (tests on the padded bounds, new
// values from the unpadded extremes).
Tpca3dbox pca3dbox(const TarrayDD& xyz);

// The data of a run's 3D scatter: the scores on components 1 to 3 times
// their scale factors (1, or 1 / sqrt(eigenvalue) with the eigenvalue scale,
// 0 for an eigenvalue of 0), the rows' colours and symbols, the eigenvectors
// and the names of the analysed variables. The run has at least 3 components.
Tpca3ddata pca3ddata(const Tpcaresult& r, const Tmyarray& data, bool eigenvaluescale);

// Empties the scene of a previous build (keeping `keep`, the centre marker)
// and builds the shapes, sticks, box, axes and biplot of the data; the sizes
// follow sizepercent and the type, the sticks show unless the type is
// "Bubbles", the biplot when `biplot` is on. numbertext writes a tick value.
Tpca3dbox plotpoints3d(Tscene3d& scene, const Tobject3d* keep, const Tpca3ddata& data, double sizepercent,
                       Tpca3dtype type, bool biplot, QString (*numbertext)(double));

// Sizes of the point shapes for "Bubble/bar size (%):": s = size x 0.04 /
// 100; spheres s x s x s ("Oval" 0.7 s wide and deep, 1.2 s high), cubes and
// cones s x s x s, symbol cylinders 0.5 s wide and deep, 1.1 s high.
void setspheresize(Tscene3d& scene, double sizepercent);
// The sticks' width and depth: s with "Bars", 0.2 x def_size otherwise.
void setsticksize(Tscene3d& scene, double sizepercent, Tpca3dtype type, const Tpca3dbox& box);
// Biplot sticks and names shown or hidden.
inline void setbiplotvisibility(Tscene3d& scene, bool biplot) { setlinevisibility(scene, biplot); }
// The camera on its orbit (orbitcamera) at distance 11 - zoom, zoom 1..10.
Tvector3d pca3dcamera(double azimuth, double elevation, double zoom);

}  // namespace vemra
