#include "scatter3dscene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>

#include <graph/ticks.h>
#include <numerics/truncate.h>
#include <platform/alphacolors.h>
#include <platform/render3d.h>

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

// The sphere of a point whose symbol is "Oval" (tagged above 1000000).
bool ovalshape(const Tobject3d& o) { return o.shape() == Tshape3d::sphere && o.tag > scatter3dlinetag; }

// The number of the point whose shape o is, or 0 when o is none.
int shapepoint(const Tobject3d& o) {
  if (o.tag >= 1 && o.tag < scatter3dlinetag) return o.tag;
  return ovalshape(o) ? o.tag - scatter3dlinetag : 0;
}

// The colour with red, green and blue halved and alpha 0.
TalphaColor halved(TalphaColor c) { return (c >> 1) & 0x007F7F7Fu; }

}  // namespace

Tscatter3dranges scatter3dranges(const TarrayDD& xyz) {
  Tscatter3dranges r;
  for (std::size_t k = 0; k < 3; ++k) {
    const int column = static_cast<int>(k) + 1;
    r.low[k] = r.high[k] = xyz[1][column];
    for (int i = 2; i < xyz.length(); ++i) {
      r.low[k] = std::min(r.low[k], xyz[i][column]);
      r.high[k] = std::max(r.high[k], xyz[i][column]);
    }
  }
  return r;
}

Tscatter3dbox paddedbox(const Tscatter3dranges& ranges) {
  Tscatter3dbox b;
  double* centre[3] = {&b.cx, &b.cy, &b.cz};
  double* min2[3] = {&b.minx2, &b.miny2, &b.minz2};
  double* max2[3] = {&b.maxx2, &b.maxy2, &b.maxz2};
  for (std::size_t k = 0; k < 3; ++k) {
    const double low = ranges.low[k], high = ranges.high[k];
    *centre[k] = (low + high) / 2;
    *min2[k] = *centre[k] - 1.1 * (high - low) / 2;
    *max2[k] = *centre[k] + 1.1 * (high - low) / 2;
  }
  return b;
}

Tscatter3dbuilder::Tscatter3dbuilder(Tscene3d& scene, const Tscatter3dbox& box)
    : scene_(scene), b_(box), line_(0.2 * box.def_size), ink_(colormaterial(claBlack)) {}

Tvector3d Tscatter3dbuilder::at(double x, double y, double z) const {
  const double r = b_.boundsphere_radius;
  return {(x - b_.cx) / r, (b_.cz - z) / r, (y - b_.cy) / r};
}

double Tscatter3dbuilder::floor() const { return (b_.cz - b_.minz2) / b_.boundsphere_radius; }

void Tscatter3dbuilder::points(const Tscatter3dpoints& p, bool sticksvisible) {
  const int count = p.count();
  const double r = b_.boundsphere_radius;
  materials_.clear();
  materials_.reserve(static_cast<std::size_t>(std::max(0, count)));
  for (int k = 1; k <= count; ++k) {
    const double x = p.xyz[k][1], y = p.xyz[k][2], z = p.xyz[k][3];
    const Tmaterial3dP material = lightmaterial(halved(p.colors[k]), p.colors[k]);
    materials_.push_back(material);
    const QString symbol = p.symbols.value(k - 1);
    const Tsymbolshape shape = symbolshape(symbol);
    const int tag = symbol == QLatin1String("Oval") ? k + scatter3dlinetag : k;
    for (const Tvector3d& turn : shape.turns) {
      Tobject3d& o = scene_.add(shape.shape, material, tag);
      o.position = at(x, y, z);
      o.rotation = turn;
    }
    Tobject3d& stick = cylinder(material, -k, {(x - b_.cx) / r, (2 * b_.cz - z - b_.minz2) / (2 * r), (y - b_.cy) / r},
                                (z - b_.minz2) / r, {});
    stick.visible = sticksvisible;
  }
}

// The line from point k - 1 to point k runs along the data's difference d,
// which lies along (dx, -dz, dy) in the scene; its length is |d| / R.
void Tscatter3dbuilder::lines(const Tscatter3dpoints& p) {
  const double r = b_.boundsphere_radius;
  for (int k = 2; k <= p.count(); ++k) {
    const auto a = p.xyz[k - 1];
    const auto b = p.xyz[k];
    const double dx = b[1] - a[1], dy = b[2] - a[2], dz = b[3] - a[3];
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    Tobject3d& line = cylinder(materials_[static_cast<std::size_t>(k - 1)], scatter3dlinetag,
                               at((a[1] + b[1]) / 2, (a[2] + b[2]) / 2, (a[3] + b[3]) / 2), length / r,
                               turntowards({dx, -dz, dy}));
    line.visible = false;
  }
}

void Tscatter3dbuilder::box() {
  const double r = b_.boundsphere_radius;
  const Tmaterial3dP none = lightmaterial(0, 0);
  const double xmid = (b_.minx2 + b_.maxx2 - 2 * b_.cx) / (2 * r), zmid = (b_.miny2 + b_.maxy2 - 2 * b_.cy) / (2 * r);
  const double xlength = (b_.maxx2 - b_.minx2) / r, zlength = (b_.maxy2 - b_.miny2) / r;
  const double up = (b_.maxz2 - b_.minz2) / r, upmid = (2 * b_.cz - b_.minz2 - b_.maxz2) / (2 * r);
  for (double y2 : {b_.miny2, b_.maxy2}) cylinder(none, 0, {xmid, floor(), (y2 - b_.cy) / r}, xlength, {0, 0, 90});
  for (double x2 : {b_.minx2, b_.maxx2}) cylinder(none, 0, {(x2 - b_.cx) / r, floor(), zmid}, zlength, {90, 0, 0});
  for (double x2 : {b_.minx2, b_.maxx2})
    for (double y2 : {b_.miny2, b_.maxy2}) cylinder(none, 0, {(x2 - b_.cx) / r, upmid, (y2 - b_.cy) / r}, up, {});
}

// The numbers and titles face the camera, so that they read from every side:
// the x numbers below the front edge of the floor with the title below them,
// the y and z numbers right of the right floor edge and of the right back
// upright, each axis's title right of its numbers halfway along it. The
// title keeps 5 def_size from the widest number, as the nearer numbers of
// the y axis look wider than they are at the title's depth.
void Tscatter3dbuilder::axes(const std::array<QString, 3>& titles, QString (*numbertext)(double)) {
  const double r = b_.boundsphere_radius, d = b_.def_size;
  const double front = (b_.miny2 - b_.cy) / r, right = (b_.maxx2 - b_.cx) / r, back = (b_.maxy2 - b_.cy) / r;
  const Tmaterial3dP black = lightmaterial(claBlack, claBlack);
  ticks(b_.minx2, b_.maxx2, false, numbertext, [&](double t, const QString& label, int index) {
    axislabel(label, {(t - b_.cx) / r, floor() + 3 * d, front - 3 * d}, Talign3d::center, 1, index);
    cylinder(black, 0, {(t - b_.cx) / r, floor(), front - 0.5 * d}, d, {90, 0, 0});
  });
  axislabel(titles[0], {0, floor() + 7 * d, front - 7 * d}, Talign3d::center, 0, 0);
  double widest = 0;
  ticks(b_.miny2, b_.maxy2, false, numbertext, [&](double t, const QString& label, int index) {
    const Ttext3d& number = axislabel(label, {right + 2 * d, floor(), (t - b_.cy) / r}, Talign3d::leading, 2, index);
    widest = std::max(widest, labelwidth(number));
    cylinder(black, 0, {right + 0.5 * d, floor(), (t - b_.cy) / r}, d, {0, 0, 90});
  });
  axislabel(titles[1], {right + 7 * d + widest, floor(), 0}, Talign3d::leading, 0, 0);
  widest = 0;
  ticks(b_.minz2, b_.maxz2, true, numbertext, [&](double t, const QString& label, int index) {
    const Ttext3d& number = axislabel(label, {right + 2 * d, (b_.cz - t) / r, back}, Talign3d::leading, 3, index);
    widest = std::max(widest, labelwidth(number));
    cylinder(black, 0, {right + 0.5 * d, (b_.cz - t) / r, back}, d, {0, 0, 90});
  });
  axislabel(titles[2], {right + 7 * d + widest, 0, back}, Talign3d::leading, 0, 0);
}

Tobject3d& Tscatter3dbuilder::cylinder(const Tmaterial3dP& material, int tag, Tvector3d position, double length,
                                       Tvector3d turn) {
  Tobject3d& c = scene_.add(Tshape3d::cylinder, material, tag);
  c.position = position;
  c.scale = {line_, length, line_};
  c.rotation = turn;
  return c;
}

Ttext3d& Tscatter3dbuilder::axislabel(const QString& s, Tvector3d position, Talign3d align, int group, int index) {
  Ttext3d& t = text(s, position, {}, align);
  t.boxwidth = 0;
  t.facecamera = true;
  t.labelgroup = group;
  t.labelindex = index;
  return t;
}

double Tscatter3dbuilder::labelwidth(const Ttext3d& label) { return textlength(label) * label.scale.x; }

Ttext3d& Tscatter3dbuilder::text(const QString& s, Tvector3d position, Tvector3d turn, Talign3d align) {
  Ttext3d& t = scene_.addtext(s, ink_, 0);
  // A box 16 high (the letters 0.8 of it) makes labels and titles readable
  // at the window's default size; its width of 100 places leading-aligned
  // labels, which start at the box's left edge.
  t.boxwidth = 100;
  t.boxheight = 16;
  t.boxdepth = 0;
  const double scale = 0.23 * b_.def_size;
  t.scale = {scale, scale, scale};
  t.position = position;
  t.rotation = turn;
  t.align = align;
  return t;
}

namespace {

// The most ticks an axis gets, whatever its range.
constexpr int maxaxisticks = 100;

// The tick layout of niceticks over [low, high] for `count` ticks. A range
// of a few denormal numbers gets no more ticks than it holds numbers, so
// that each step is a positive number. An empty range (which niceticks
// would widen to reach 0, a few denormal numbers perhaps) has no tick inside
// it, and a range that overflows has no step: neither gets a layout.
std::optional<Tniceticks> axislayout(double low, double high, int count) {
  const double range = high - low;
  if (!(range > 0) || !std::isfinite(range)) return std::nullopt;
  const double numbers = range / std::numeric_limits<double>::denorm_min();
  if (count > 1 && numbers < count) count = std::max(2, static_cast<int>(numbers) + 1);
  return niceticks(low, high, count);
}

// The ticks of a layout that lie inside an axis, its step and its span.
struct Taxisticks {
  std::vector<double> values;
  double step = 1, span = 0;
};

Taxisticks axisticks(double low, double high, int count, bool vertical) {
  Taxisticks ticks;
  const std::optional<Tniceticks> layout = axislayout(low, high, count);
  if (!layout) return ticks;
  ticks.step = layout->step == 0 ? 1 : layout->step;
  ticks.span = layout->last - layout->first;
  const double steps = ticks.span / ticks.step;
  if (!(ticks.step > 0) || !(steps >= 0)) return ticks;
  const int last = static_cast<int>(std::min<double>(maxaxisticks, std::floor(steps + 1e-9)));
  for (int k = 0; k <= last; ++k) {
    double t = layout->first + k * ticks.step;
    if (std::fabs(t) < 1e-9 * ticks.step) t = 0;
    if (vertical ? low + ticks.step <= t && t < high : low < t && t < high) ticks.values.push_back(t);
  }
  return ticks;
}

}  // namespace

// The ticks inside one axis over [low, high] (padded): niceticks asked for
// tickmarks(high - low) = trunc(6 (high - low) / R) ticks, at least 1 (a
// step of 0 counts as 1), and for more, up to a dozen, while fewer than two
// of them lie inside, so that a short axis is labelled too. Inside are those
// strictly between low and high, on the vertical axis from one step above the
// floor. Tick k is first + k step, counted up to the last tick and never more
// than maxaxisticks, so that no range can keep the loop going; a tick within
// a billionth of a step of 0 is 0, and one within 0.1 % of the ticks' span
// reads "0". Each is drawn with its index, the tick's multiple of the step.
template <class Tdraw>
void Tscatter3dbuilder::ticks(double low, double high, bool vertical, QString (*numbertext)(double), Tdraw draw) {
  const double wanted = 6 * (high - low) / b_.boundsphere_radius;
  int count = std::isfinite(wanted) ? static_cast<int>(std::max<std::int64_t>(1, truncate(std::min(wanted, 1e6)))) : 1;
  Taxisticks inside = axisticks(low, high, count, vertical);
  while (inside.values.size() < 2 && count < 12) inside = axisticks(low, high, ++count, vertical);
  for (const double t : inside.values) {
    const bool zero = std::fabs(t / inside.span) < 0.001;
    const double steps = std::clamp(t / inside.step, -1e9, 1e9);
    draw(t, zero ? QStringLiteral("0") : numbertext(t), static_cast<int>(std::nearbyint(steps)));
  }
}

void setspheresize(Tscene3d& scene, const Tpointsize& size) {
  for (const auto& o : scene.objects()) {
    const int k = shapepoint(*o);
    if (k == 0) continue;
    const double s = size(k);
    if (ovalshape(*o))
      o->scale = {0.7 * s, 1.2 * s, 0.7 * s};
    else if (o->shape() == Tshape3d::cylinder)
      o->scale = {0.5 * s, 1.1 * s, 0.5 * s};
    else
      o->scale = {s, s, s};
  }
}

void setsticksize(Tscene3d& scene, Tscatter3dtype type, const Tpointsize& size, double thin) {
  for (const auto& o : scene.objects()) {
    if (o->tag >= 0) continue;
    const double width = type == Tscatter3dtype::bars ? size(-o->tag) : thin;
    o->scale = {width, o->scale.y, width};
  }
}

// A point's shapes and its stick share its material: each is set once per object.
void setpointcolors(Tscene3d& scene, const Tpointcolor& color) {
  for (const auto& o : scene.objects()) {
    const int k = o->tag < 0 ? -o->tag : shapepoint(*o);
    if (k == 0 || !o->material) continue;
    const TalphaColor c = color(k);
    o->material->diffuse = c;
    o->material->ambient = halved(c);
  }
}

void settypevisibility(Tscene3d& scene, Tscatter3dtype type) {
  for (const auto& o : scene.objects()) {
    if (o->tag < 0)
      o->visible = type == Tscatter3dtype::bubblessticks || type == Tscatter3dtype::bars;
    else if (shapepoint(*o) != 0)
      o->visible = o->shape() == Tshape3d::cylinder
                       ? type == Tscatter3dtype::bubbles || type == Tscatter3dtype::bubblessticks
                       : type != Tscatter3dtype::bars;
  }
}

void setlinevisibility(Tscene3d& scene, bool visible) {
  for (const auto& o : scene.objects())
    if (o->tag == scatter3dlinetag) o->visible = visible;
}

Tvector3d orbitcamera(double azimuth, double elevation, double distance) {
  constexpr double radian = std::numbers::pi / 180;
  const double a = elevation * radian - std::numbers::pi, b = std::numbers::pi - azimuth * radian;
  const double d = distance;
  return {-d * std::cos(a) * std::cos(b), d * std::sin(a), -d * std::cos(a) * std::sin(b)};
}

Tvector3d orbitlight(double elevation) { return {elevation + 90, 180, 0}; }

}  // namespace vemra
