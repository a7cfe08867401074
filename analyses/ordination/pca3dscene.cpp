/*
 * Turns a PCA result into a 3D scatter of the first three components, with optional variable
 * sticks. Scores are first scaled into plot data, a bounding box is derived from those points, and
 * the scene is then filled using that box. The size setters can also be applied alone to a scene
 * already filled. The result must hold at least three components, since columns 1 to 3 are read
 * without a check.
 */
#include "pca3dscene.h"

#include <cmath>

#include <platform/alphacolors.h>

#include "pcaplots.h"

namespace vemra {

namespace {

// Biplot sticks from the origin of the scores to L (f1 V[j][1], f2 V[j][2],
// f3 V[j][3]), L = 0.7 (maxy2 - miny2), with the variable's name at the end.
void biplot3d(Tscatter3dbuilder& build, const Tpca3dbox& b, const Tpca3ddata& data, bool visible) {
  const Tmaterial3dP material = lightmaterial(claBlack, claBlack);
  const double length = 0.7 * (b.maxy2 - b.miny2), r = b.boundsphere_radius;
  // V is used from index 1, so its length is one more than the number of variables.
  for (int j = 1; j < data.V.length(); ++j) {
    const double u = length * data.factors[0] * data.V[j][1], v = length * data.factors[1] * data.V[j][2],
                 w = length * data.factors[2] * data.V[j][3];
    const double l = std::sqrt(u * u + v * v + w * w);
    // The cylinder is placed by its middle, hence the halves: with length 10 times factor 1 times
    // coefficient 0.5, u is 5 and the centre lies at 2.5.
    Tobject3d& stick = build.cylinder(material, pca3dbiplottag, build.at(u / 2, v / 2, w / 2), l / r,
                                      turntowards({u, -w, v}));
    // With the biplot off, the sticks and names are still built, but hidden.
    stick.visible = visible;
    Ttext3d& name = build.text(data.varnames.value(j - 1), build.at(u, v, w), {}, Talign3d::center);
    name.tag = pca3dbiplottag;
    name.visible = visible;
  }
}

}  // namespace

Tpca3ddata pca3ddata(const Tpcaresult& r, const Tmyarray& data, bool eigenvaluescale) {
  Tpca3ddata d;
  d.xyz.setlength(r.M + 1, 4);
  for (int k = 1; k <= 3; ++k) {
    // The factors are kept so that the sticks get the same scaling as the points.
    d.factors[static_cast<std::size_t>(k - 1)] = scorefactor(r, k, eigenvaluescale);
    for (int i = 1; i <= r.M; ++i) d.xyz[i][k] = d.factors[static_cast<std::size_t>(k - 1)] * r.scores[i][k];
  }
  d.colors = data.rowcolors;
  d.symbols = data.rowsymbols;
  d.V = r.V;
  // Drops the supplementary names, so that name j - 1 belongs to row j of V: with envn 2, row 1
  // takes colnames[2].
  d.varnames = data.colnames.mid(r.envn);
  return d;
}

Tpca3dbox pca3dbox(const TarrayDD& xyz) {
  const Tscatter3dranges g = scatter3dranges(xyz);
  Tpca3dbox b = paddedbox(g);
  double& r = b.boundsphere_radius;
  r = std::fabs(b.minx2 - b.cx);
  if (std::fabs(b.maxx2 - b.cx) > r) r = std::fabs(g.high[0] - b.cx);
  if (std::fabs(b.miny2 - b.cy) > r) r = std::fabs(g.low[1] - b.cy);
  if (std::fabs(b.maxy2 - b.cy) > r) r = std::fabs(g.high[1] - b.cy);
  if (std::fabs(b.minz2 - b.cz) > r) r = std::fabs(g.low[2] - b.cz);
  if (std::fabs(b.maxz2 - b.cz) > r) r = std::fabs(g.high[2] - b.cz);
  return b;
}

Tpca3dbox plotpoints3d(Tscene3d& scene, const Tobject3d* keep, const Tpca3ddata& data, double sizepercent,
                       Tpca3dtype type, bool biplot, QString (*numbertext)(double)) {
  // A null keep matches no object, so the scene is emptied completely.
  scene.removeif([keep](const Tobject3d& o) { return &o != keep; });
  const Tpca3dbox box = pca3dbox(data.xyz);
  Tscatter3dbuilder build(scene, box);
  build.points(data, type != Tpca3dtype::bubbles);
  setspheresize(scene, sizepercent);
  setsticksize(scene, sizepercent, type, box);
  build.box();
  biplot3d(build, box, data, biplot);
  build.axes({QStringLiteral("PC 1"), QStringLiteral("PC 2"), QStringLiteral("PC 3")}, numbertext);
  return box;
}

void setspheresize(Tscene3d& scene, double sizepercent) {
  // 100 percent gives 0.04, 50 percent 0.02, the same for every point.
  const double s = sizepercent * 0.04 / 100;
  setspheresize(scene, [s](int) { return s; });
}

void setsticksize(Tscene3d& scene, double sizepercent, Tpca3dtype type, const Tpca3dbox& box) {
  const double s = sizepercent * 0.04 / 100;
  setsticksize(scene, type, [s](int) { return s; }, 0.2 * box.def_size);
}

Tvector3d pca3dcamera(double azimuth, double elevation, double zoom) { return orbitcamera(azimuth, elevation, 11 - zoom); }

}  // namespace vemra
