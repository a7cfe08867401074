#include "pca3dscene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include <graph/ticks.h>
#include <numerics/truncate.h>
#include <platform/alphacolors.h>

#include "pcaplots.h"

namespace vemra {

namespace {


// The shapes of a row symbol: which primitive, and the turn of each copy.
struct Tsymbolshape {
  Tshape3d shape = Tshape3d::dummy;  // dummy: no shape
  std::vector<Tvector3d> turns;
};

Tsymbolshape symbolshape(const QString& symbol) {
  const auto is = [&symbol](std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&symbol](const char* n) { return symbol == QLatin1String(n); });
  };
  if (is({"Dot", "O", "Oval"})) return {Tshape3d::sphere, {{}}};
  if (is({"Square", "Fill square"})) return {Tshape3d::cube, {{}}};
  if (is({"Diamond", "Fill diamond"})) return {Tshape3d::cube, {{45, 0, 0}}};
  if (is({"Triangle", "Fill triang"})) return {Tshape3d::cone, {{}}};
  if (is({"Inv. triang", "Fill inv. tri"})) return {Tshape3d::cone, {{180, 0, 0}}};
  if (is({"Bar"})) return {Tshape3d::cylinder, {{}}};
  if (is({"Dash"})) return {Tshape3d::cylinder, {{90, 0, 0}}};
  if (is({"Plus"})) return {Tshape3d::cylinder, {{}, {0, 0, 90}}};
  if (is({"X"})) return {Tshape3d::cylinder, {{0, 0, -45}, {0, 0, 45}}};
  if (is({"Star"})) return {Tshape3d::cylinder, {{}, {0, 0, 90}, {0, 0, -45}, {0, 0, 45}}};
  return {};
}

// The sphere of a row whose symbol is "Oval" (tagged above 1000000).
bool ovalshape(const Tobject3d& o) { return o.shape() == Tshape3d::sphere && o.tag > pca3dbiplottag; }

// A row's point shape (tags 1..999999, and the "Oval" spheres).
bool pointshape(const Tobject3d& o) { return (o.tag >= 1 && o.tag < pca3dbiplottag) || ovalshape(o); }

// The row colour with red, green and blue halved and alpha 0.
TalphaColor halved(TalphaColor c) { return (c >> 1) & 0x007F7F7Fu; }

class Tbuilder {
 public:
  Tbuilder(Tscene3d& scene, const Tpca3dbox& box) : scene_(scene), b_(box), line_(0.2 * box.def_size) {}

  // Scene place of scores (x, y, z).
  Tvector3d at(double x, double y, double z) const {
    const double r = b_.boundsphere_radius;
    return {(x - b_.cx) / r, (b_.cz - z) / r, (y - b_.cy) / r};
  }
  double floor() const { return (b_.cz - b_.minz2) / b_.boundsphere_radius; }

  void rows(const Tpca3ddata& data, Tpca3dtype type) {
    const int m = data.xyz.length() - 1;
    for (int i = 1; i <= m; ++i) {
      const double x = data.xyz[i][1], y = data.xyz[i][2], z = data.xyz[i][3];
      const Tmaterial3dP material = lightmaterial(halved(data.colors[i]), data.colors[i]);
      const QString symbol = data.symbols.value(i - 1);
      const Tsymbolshape shape = symbolshape(symbol);
      for (const Tvector3d& turn : shape.turns) {
        Tobject3d& o = scene_.add(shape.shape, material, symbol == QLatin1String("Oval") ? i + pca3dbiplottag : i);
        o.position = at(x, y, z);
        o.rotation = turn;
      }
      const double r = b_.boundsphere_radius;
      Tobject3d& stick = scene_.add(Tshape3d::cylinder, material, -i);
      stick.position = {(x - b_.cx) / r, (2 * b_.cz - z - b_.minz2) / (2 * r), (y - b_.cy) / r};
      stick.scale = {line_, (z - b_.minz2) / r, line_};
      stick.visible = type != Tpca3dtype::bubbles;
    }
  }

  void box() {
    const double r = b_.boundsphere_radius;
    const Tmaterial3dP none = lightmaterial(0, 0);
    const double xmid = (b_.minx2 + b_.maxx2 - 2 * b_.cx) / (2 * r), zmid = (b_.miny2 + b_.maxy2 - 2 * b_.cy) / (2 * r);
    const double xlength = (b_.maxx2 - b_.minx2) / r, zlength = (b_.maxy2 - b_.miny2) / r;
    const double up = (b_.maxz2 - b_.minz2) / r, upmid = (2 * b_.cz - b_.minz2 - b_.maxz2) / (2 * r);
    for (double y2 : {b_.miny2, b_.maxy2}) edge(none, {xmid, floor(), (y2 - b_.cy) / r}, xlength, {0, 0, 90});
    for (double x2 : {b_.minx2, b_.maxx2}) edge(none, {(x2 - b_.cx) / r, floor(), zmid}, zlength, {90, 0, 0});
    for (double x2 : {b_.minx2, b_.maxx2})
      for (double y2 : {b_.miny2, b_.maxy2}) edge(none, {(x2 - b_.cx) / r, upmid, (y2 - b_.cy) / r}, up, {});
  }

  // Biplot sticks from the origin of the scores to L (f1 V[j][1], f2 V[j][2],
  // f3 V[j][3]), L = 0.7 (maxy2 - miny2), with the variable's name at the end.
  void biplot(const Tpca3ddata& data, bool visible, const Tmaterial3dP& ink) {
    const Tmaterial3dP material = lightmaterial(claBlack, claBlack);
    const double length = 0.7 * (b_.maxy2 - b_.miny2), r = b_.boundsphere_radius;
    for (int j = 1; j < data.V.length(); ++j) {
      const double u = length * data.factors[0] * data.V[j][1], v = length * data.factors[1] * data.V[j][2],
                   w = length * data.factors[2] * data.V[j][3];
      const double l = std::sqrt(u * u + v * v + w * w);
      Tobject3d& stick = scene_.add(Tshape3d::cylinder, material, pca3dbiplottag);
      stick.position = at(u / 2, v / 2, w / 2);
      stick.scale = {line_, l / r, line_};
      stick.rotation = turntowards({u, -w, v});
      stick.visible = visible;
      Ttext3d& name = text(data.varnames.value(j - 1), at(u, v, w), {}, Talign3d::center, ink);
      name.tag = pca3dbiplottag;
      name.visible = visible;
    }
  }

  // Ticks, numbers and titles of the three axes.
  void axes(QString (*numbertext)(double), const Tmaterial3dP& ink) {
    const double r = b_.boundsphere_radius, d = b_.def_size;
    const double front = (b_.miny2 - b_.cy) / r, right = (b_.maxx2 - b_.cx) / r, back = (b_.maxy2 - b_.cy) / r;
    const Tmaterial3dP material = lightmaterial(claBlack, claBlack);
    ticks(b_.minx2, b_.maxx2, false, numbertext, [&](double t, const QString& label) {
      text(label, {(t - b_.cx) / r, floor(), front - 13 * d}, {0, 90, 90}, Talign3d::leading, ink);
      tick(material, {(t - b_.cx) / r, floor(), front - 0.5 * d}, {90, 0, 0});
    });
    text(QStringLiteral("PC 1"), {0, floor(), front - 10 * d}, {-90, 0, 0}, Talign3d::center, ink);
    ticks(b_.miny2, b_.maxy2, false, numbertext, [&](double t, const QString& label) {
      text(label, {right + 13 * d, floor(), (t - b_.cy) / r}, {-90, 0, 0}, Talign3d::leading, ink);
      tick(material, {right + 0.5 * d, floor(), (t - b_.cy) / r}, {0, 0, 90});
    });
    text(QStringLiteral("PC 2"), {right + 9 * d, floor(), 0}, {0, 90, 90}, Talign3d::center, ink);
    ticks(b_.minz2, b_.maxz2, true, numbertext, [&](double t, const QString& label) {
      text(label, {right + 13 * d, (b_.cz - t) / r, back}, {}, Talign3d::leading, ink);
      tick(material, {right + 0.5 * d, (b_.cz - t) / r, back}, {0, 0, 90});
    });
    text(QStringLiteral("PC 3"), {right + 9 * d, 0, back}, {0, 0, 90}, Talign3d::center, ink);
  }

 private:
  void edge(const Tmaterial3dP& material, Tvector3d position, double length, Tvector3d turn) {
    Tobject3d& e = scene_.add(Tshape3d::cylinder, material, 0);
    e.position = position;
    e.scale = {line_, length, line_};
    e.rotation = turn;
  }
  void tick(const Tmaterial3dP& material, Tvector3d position, Tvector3d turn) {
    edge(material, position, b_.def_size, turn);
  }
  Ttext3d& text(const QString& s, Tvector3d position, Tvector3d turn, Talign3d align, const Tmaterial3dP& ink) {
    Ttext3d& t = scene_.addtext(s, ink, 0);
    t.boxwidth = 100;
    t.boxheight = 10;
    t.boxdepth = 0;
    const double scale = 0.23 * b_.def_size;
    t.scale = {scale, scale, scale};
    t.position = position;
    t.rotation = turn;
    t.align = align;
    return t;
  }

  // The ticks of one axis over [low, high] (padded): tickmarks(high - low) =
  // trunc(6 (high - low) / R), at least 1, asked of niceticks; a step of 0
  // counts as 1. Ticks strictly inside the axis are drawn; on the vertical
  // axis from one step above the floor. A value within 0.1 % of the ticks'
  // span of 0 reads "0".
  template <class Tdraw>
  void ticks(double low, double high, bool vertical, QString (*numbertext)(double), Tdraw draw) {
    const double wanted = 6 * (high - low) / b_.boundsphere_radius;
    const int count = std::isfinite(wanted) ? static_cast<int>(std::max<std::int64_t>(1, truncate(std::min(wanted, 1e6)))) : 1;
    const Tniceticks layout = niceticks(low, high, count);
    const double step = layout.step == 0 ? 1 : layout.step;
    if (!(step > 0) || (layout.last - layout.first) / step > 10000) return;
    for (double t = layout.first; t <= layout.last + step * 1e-9; t += step) {
      const bool inside = vertical ? low + step <= t && t < high : low < t && t < high;
      if (!inside) continue;
      const bool zero = std::fabs(t / (layout.last - layout.first)) < 0.001;
      draw(t, zero ? QStringLiteral("0") : numbertext(t));
    }
  }

  Tscene3d& scene_;
  const Tpca3dbox& b_;
  const double line_;  // width and depth of sticks, edges and ticks
};

}  // namespace

Tpca3ddata pca3ddata(const Tpcaresult& r, const Tmyarray& data, bool eigenvaluescale) {
  Tpca3ddata d;
  d.xyz.setlength(r.M + 1, 4);
  for (int k = 1; k <= 3; ++k) {
    d.factors[static_cast<std::size_t>(k - 1)] = scorefactor(r, k, eigenvaluescale);
    for (int i = 1; i <= r.M; ++i) d.xyz[i][k] = d.factors[static_cast<std::size_t>(k - 1)] * r.scores[i][k];
  }
  d.colors = data.rowcolors;
  d.symbols = data.rowsymbols;
  d.V = r.V;
  d.varnames = data.colnames.mid(r.envn);
  return d;
}

Tpca3dbox pca3dbox(const TarrayDD& xyz) {
  Tpca3dbox b;
  double low[3], high[3];
  for (int k = 0; k < 3; ++k) {
    low[k] = high[k] = xyz[1][k + 1];
    for (int i = 2; i < xyz.length(); ++i) {
      low[k] = std::min(low[k], xyz[i][k + 1]);
      high[k] = std::max(high[k], xyz[i][k + 1]);
    }
  }
  double* centre[3] = {&b.cx, &b.cy, &b.cz};
  double* min2[3] = {&b.minx2, &b.miny2, &b.minz2};
  double* max2[3] = {&b.maxx2, &b.maxy2, &b.maxz2};
  for (int k = 0; k < 3; ++k) {
    *centre[k] = (low[k] + high[k]) / 2;
    *min2[k] = *centre[k] - 1.1 * (high[k] - low[k]) / 2;
    *max2[k] = *centre[k] + 1.1 * (high[k] - low[k]) / 2;
  }
  double& r = b.boundsphere_radius;
  r = std::fabs(b.minx2 - b.cx);
  if (std::fabs(b.maxx2 - b.cx) > r) r = std::fabs(high[0] - b.cx);
  if (std::fabs(b.miny2 - b.cy) > r) r = std::fabs(low[1] - b.cy);
  if (std::fabs(b.maxy2 - b.cy) > r) r = std::fabs(high[1] - b.cy);
  if (std::fabs(b.minz2 - b.cz) > r) r = std::fabs(low[2] - b.cz);
  if (std::fabs(b.maxz2 - b.cz) > r) r = std::fabs(high[2] - b.cz);
  b.def_size = 0.04;
  return b;
}

Tpca3dbox plotpoints3d(Tscene3d& scene, const Tobject3d* keep, const Tpca3ddata& data, double sizepercent,
                       Tpca3dtype type, bool biplot, QString (*numbertext)(double)) {
  scene.removeif([keep](const Tobject3d& o) { return &o != keep; });
  const Tpca3dbox box = pca3dbox(data.xyz);
  const Tmaterial3dP ink = colormaterial(claBlack);
  Tbuilder build(scene, box);
  build.rows(data, type);
  setspheresize(scene, sizepercent);
  setsticksize(scene, sizepercent, type, box);
  build.box();
  build.biplot(data, biplot, ink);
  build.axes(numbertext, ink);
  return box;
}

void setspheresize(Tscene3d& scene, double sizepercent) {
  const double s = sizepercent * 0.04 / 100;
  for (const auto& o : scene.objects()) {
    if (!pointshape(*o)) continue;
    if (ovalshape(*o))
      o->scale = {0.7 * s, 1.2 * s, 0.7 * s};
    else if (o->shape() == Tshape3d::cylinder)
      o->scale = {0.5 * s, 1.1 * s, 0.5 * s};
    else
      o->scale = {s, s, s};
  }
}

void setsticksize(Tscene3d& scene, double sizepercent, Tpca3dtype type, const Tpca3dbox& box) {
  const double width = type == Tpca3dtype::bars ? sizepercent * 0.04 / 100 : 0.2 * box.def_size;
  for (const auto& o : scene.objects())
    if (o->tag < 0) o->scale = {width, o->scale.y, width};
}

void settypevisibility(Tscene3d& scene, Tpca3dtype type) {
  for (const auto& o : scene.objects()) {
    if (o->tag < 0) o->visible = type != Tpca3dtype::bubbles;
    else if (pointshape(*o)) o->visible = type != Tpca3dtype::bars;
  }
}

void setbiplotvisibility(Tscene3d& scene, bool biplot) {
  for (const auto& o : scene.objects())
    if (o->tag == pca3dbiplottag) o->visible = biplot;
}

Tvector3d pca3dcamera(double azimuth, double elevation, double zoom) {
  constexpr double radian = std::numbers::pi / 180;
  const double a = elevation * radian - std::numbers::pi, b = std::numbers::pi - azimuth * radian;
  const double d = 11 - zoom;
  return {-d * std::cos(a) * std::cos(b), d * std::sin(a), -d * std::cos(a) * std::sin(b)};
}

}  // namespace vemra
