#include "render3d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <numerics/interrupt.h>

#include "labelthinning.h"
#include "raster3d.h"
#include "tessellation3d.h"

namespace vemra {

// A point in single precision, as the rasteriser works (the view and corner
// records below use it, so it lives outside the file-local namespace).
struct Tvec3f {
  float x = 0, y = 0, z = 0;
};

// A corner on its way to the screen: its place in view coordinates (x right,
// y down, z the distance along the view), its shade and texture coordinates.
struct Tclipvertex {
  float x = 0, y = 0, z = 0;
  float r = 0, g = 0, b = 0;
  float u = 0, v = 0;
};

namespace {

constexpr int textheight = 48;  // texels of a text texture across its box's height
constexpr float margin = 2;     // pixels beyond the frame's edges that clipping keeps
constexpr int planecount = 5;   // near, left, right, top, bottom

Tvec3f tofloat(Tvector3d v) { return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)}; }

bool finite(Tvector3d v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Tclipvertex mix(const Tclipvertex& a, const Tclipvertex& b, float f) {
  const auto m = [f](float p, float q) { return p + f * (q - p); };
  return {m(a.x, b.x), m(a.y, b.y), m(a.z, b.z), m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.u, b.u), m(a.v, b.v)};
}

// The red, green and blue channels of a colour, 0..255 each.
void channels(TalphaColor c, float& r, float& g, float& b) {
  r = static_cast<float>((c >> 16) & 0xFF);
  g = static_cast<float>((c >> 8) & 0xFF);
  b = static_cast<float>(c & 0xFF);
}

// The colours of a material: a corner's shade is ambient + diffuse x the
// cosine towards the light, each channel capped at 255.
struct Tshader {
  bool lit = false;
  float ar = 255, ag = 255, ab = 255;  // ambient, or the colour when unlit
  float dr = 0, dg = 0, db = 0;        // diffuse

  explicit Tshader(const Tmaterial3d* m) {
    if (!m) return;
    switch (m->kind) {
      case Tmaterialkind::color: channels(m->color, ar, ag, ab); break;
      case Tmaterialkind::texture: break;
      case Tmaterialkind::light:
        lit = true;
        channels(m->ambient, ar, ag, ab);
        channels(m->diffuse, dr, dg, db);
        break;
    }
  }
  void shade(float cosine, float& r, float& g, float& b) const {
    const float c = lit && cosine > 0 ? cosine : 0;
    r = std::min(255.f, ar + c * dr);
    g = std::min(255.f, ag + c * dg);
    b = std::min(255.f, ab + c * db);
  }
};

}  // namespace

// The camera's view: its frame (right, down, forward), the projection to
// pixels, the clipping planes and the light's direction in view coordinates.
struct Tview3d {
  Tvector3d eye, right, down, forward;
  float focal = 1, cx = 0, cy = 0, nearz = 0;
  Tvec3f light;
  std::array<std::array<float, 4>, planecount> planes{};  // a x + b y + c z + d >= 0 inside

  Tview3d(const Tscene3d& scene, int width, int height) {
    const Tcamera3d& camera = scene.camera;
    eye = camera.position;
    const Tvector3d target = camera.targetposition();
    forward = normalized(target - eye);
    if (dot(forward, forward) == 0) forward = {0, 0, 1};
    // The scene's down (+Y) is down on the screen; looking straight up or down, +Z is.
    Tvector3d downhint{0, 1, 0};
    if (std::fabs(dot(forward, downhint)) > 0.999999) downhint = {0, 0, 1};
    right = normalized(cross(downhint, forward));
    down = cross(forward, right);
    const double angle = std::clamp(camera.angleofview, 1.0, 179.0) * std::numbers::pi / 360;
    focal = static_cast<float>(height / 2.0 / std::tan(angle));
    cx = static_cast<float>(width / 2.0);
    cy = static_cast<float>(height / 2.0);
    const double distance = std::sqrt(dot(target - eye, target - eye));
    nearz = static_cast<float>(std::max(1e-6, 1e-3 * distance));
    light = tofloat(toview(normalized(scene.light.direction())));
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    planes = {{{0, 0, 1, -nearz},
               {focal, 0, cx + margin, 0},
               {-focal, 0, w + margin - cx, 0},
               {0, focal, cy + margin, 0},
               {0, -focal, h + margin - cy, 0}}};
  }

  // A direction in view coordinates.
  Tvector3d toview(Tvector3d d) const { return {dot(d, right), dot(d, down), dot(d, forward)}; }
  // The cosine of the angle between a normal (of any length) and the way back
  // to the light; 0 for a normal of length 0.
  float lightcosine(float nx, float ny, float nz) const {
    const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
    return length > 0 ? -(nx * light.x + ny * light.y + nz * light.z) / length : 0;
  }
  float side(int plane, float x, float y, float z) const {
    const auto& p = planes[static_cast<std::size_t>(plane)];
    return p[0] * x + p[1] * y + p[2] * z + p[3];
  }
  // The planes a point lies outside of, one bit each.
  unsigned outside(float x, float y, float z) const {
    unsigned code = 0;
    for (int i = 0; i < planecount; ++i)
      if (side(i, x, y, z) < 0) code |= 1u << i;
    return code;
  }
  Trastervertex project(const Tclipvertex& c) const {
    const float q = 1 / c.z;
    return {cx + focal * c.x * q, cy + focal * c.y * q, q, c.r, c.g, c.b, c.u, c.v};
  }
};

namespace {

// An object's place in the view: view = m (local) + t for points, and
// normals in view coordinates n (local normal), not of unit length.
struct Tplacement {
  std::array<float, 9> m{}, n{};
  Tvec3f t;
  bool valid = false;

  Tplacement(const Tview3d& view, const Tobject3d& object) {
    const Tvector3d s = object.scale;
    if (!finite(object.position) || !finite(object.rotation) || !finite(s)) return;
    // A text that faces the camera lies across the view, unturned in it.
    const bool facing = object.shape() == Tshape3d::text && static_cast<const Ttext3d&>(object).facecamera;
    const auto axis = [&](Tvector3d unit) { return facing ? unit : view.toview(rotated(unit, object.rotation)); };
    const Tvector3d axes[3] = {axis({1, 0, 0}), axis({0, 1, 0}), axis({0, 0, 1})};
    const double scales[3] = {s.x, s.y, s.z};
    for (int j = 0; j < 3; ++j) {
      // A flat side keeps its normals by a large inverse instead of an infinite one.
      const double inverse = 1 / (std::fabs(scales[j]) > 1e-12 ? scales[j] : 1e-12);
      const double column[3] = {axes[j].x, axes[j].y, axes[j].z};
      for (int i = 0; i < 3; ++i) {
        m[static_cast<std::size_t>(3 * i + j)] = static_cast<float>(column[i] * scales[j]);
        n[static_cast<std::size_t>(3 * i + j)] = static_cast<float>(column[i] * inverse);
      }
    }
    t = tofloat(view.toview(object.position - view.eye));
    valid = true;
  }
  Tvec3f point(const Tvertex3f& v) const {
    return {m[0] * v.x + m[1] * v.y + m[2] * v.z + t.x, m[3] * v.x + m[4] * v.y + m[5] * v.z + t.y,
            m[6] * v.x + m[7] * v.y + m[8] * v.z + t.z};
  }
  Tvec3f normal(const Tvertex3f& v) const {
    return {n[0] * v.nx + n[1] * v.ny + n[2] * v.nz, n[3] * v.nx + n[4] * v.ny + n[5] * v.nz,
            n[6] * v.nx + n[7] * v.ny + n[8] * v.nz};
  }
};

// Clips a convex polygon to the inside of one plane (Sutherland-Hodgman).
int clipagainst(const Tview3d& view, int plane, const Tclipvertex* in, int count, Tclipvertex* out) {
  int made = 0;
  for (int i = 0; i < count; ++i) {
    const Tclipvertex& a = in[i];
    const Tclipvertex& b = in[(i + 1) % count];
    const float sa = view.side(plane, a.x, a.y, a.z), sb = view.side(plane, b.x, b.y, b.z);
    if (sa >= 0) out[made++] = a;
    if ((sa >= 0) != (sb >= 0)) out[made++] = mix(a, b, sa / (sa - sb));
  }
  return made;
}

// The texture level at which one texel of the triangle covers about one pixel.
int texturelevel(const Ttexture3d& texture, const Trastervertex& a, const Trastervertex& b, const Trastervertex& c) {
  const float pixels = std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
  const float texels = std::fabs((b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u)) *
                       static_cast<float>(texture.width()) * static_cast<float>(texture.height());
  if (!(pixels > 0) || !(texels > pixels)) return 0;
  return std::min(texture.levels() - 1, static_cast<int>(0.5f * std::log2(texels / pixels)));
}

Tvertex3f local(Tvector3d p) { return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)}; }

// A segment in view coordinates, clipped to the view, as a line in a's colour.
void drawsegment(Tframe3d& frame, const Tview3d& view, const Tclipvertex& a, const Tclipvertex& b, float opacity) {
  float from = 0, to = 1;
  for (int plane = 0; plane < planecount; ++plane) {
    const float sa = view.side(plane, a.x, a.y, a.z), sb = view.side(plane, b.x, b.y, b.z);
    if (sa < 0 && sb < 0) return;
    if (sa < 0) from = std::max(from, sa / (sa - sb));
    else if (sb < 0) to = std::min(to, sa / (sa - sb));
  }
  if (from >= to) return;
  frame.drawline(view.project(mix(a, b, from)), view.project(mix(a, b, to)), opacity);
}

// The rectangle of a text's line in its own plane before scaling: the box's
// height, as wide as its texture (`texels` wide, textheight high) in that
// measure, placed in the box as the text is aligned.
struct Ttextquad {
  float left = 0, right = 0, top = 0, bottom = 0;
};

Ttextquad textquad(const Ttext3d& text, int texels) {
  const float height = static_cast<float>(text.boxheight), box = static_cast<float>(text.boxwidth);
  const float width = height * static_cast<float>(texels) / static_cast<float>(textheight);
  const float left = text.align == Talign3d::leading  ? -box / 2
                     : text.align == Talign3d::center ? -width / 2
                                                      : box / 2 - width;
  return {left, left + width, -height / 2, height / 2};
}

// Where a text's rectangle falls on the screen; empty when a corner of it
// lies behind the eye's near plane or its place is not finite.
QRectF screenrect(const Tview3d& view, const Ttext3d& text, const Ttextquad& quad) {
  const Tplacement place(view, text);
  if (!place.valid) return {};
  float left = 0, right = 0, top = 0, bottom = 0;
  bool first = true;
  for (const float x : {quad.left, quad.right})
    for (const float y : {quad.top, quad.bottom}) {
      const Tvec3f p = place.point({x, y, 0});
      if (!(p.z > view.nearz)) return {};
      const Trastervertex s = view.project({p.x, p.y, p.z});
      left = first ? s.x : std::min(left, s.x);
      right = first ? s.x : std::max(right, s.x);
      top = first ? s.y : std::min(top, s.y);
      bottom = first ? s.y : std::max(bottom, s.y);
      first = false;
    }
  return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// The level of detail of a round shape whose radius is `radius` scene units
// at `depth` along the view.
int detaillevel(const Tview3d& view, float radius, float depth) {
  if (depth <= radius) return detaillevels - 1;
  const float pixels = view.focal * radius / (depth - radius);
  return pixels < 6 ? 0 : pixels < 20 ? 1 : pixels < 60 ? 2 : 3;
}

}  // namespace

QImage Trenderer3d::render(const Tscene3d& scene, int width, int height) {
  ++frame_;
  Tframe3d frame(width, height, scene.background);
  const Tview3d view(scene, frame.width(), frame.height());
  std::vector<const Tobject3d*> blended;
  std::vector<const Ttext3d*> texts;
  for (const auto& object : scene.objects()) {
    if (!object->visible) continue;
    if (object->shape() == Tshape3d::text) texts.push_back(static_cast<const Ttext3d*>(object.get()));
    if (object->shape() == Tshape3d::grid || object->shape() == Tshape3d::text)
      blended.push_back(object.get());
    else
      drawobject(frame, view, *object);
  }
  const std::vector<Ttextplace> places = placetexts(view, texts);
  auto place = places.begin();
  for (const Tobject3d* object : blended) {
    if (object->shape() == Tshape3d::grid)
      drawgrid(frame, view, static_cast<const Tgrid3d&>(*object));
    else if ((place++)->drawn)
      drawtext(frame, view, static_cast<const Ttext3d&>(*object));
  }
  std::erase_if(textures_, [this](const auto& entry) { return entry.second.frame != frame_; });
  texts_.removeIf([this](const auto& entry) { return entry.value().frame != frame_; });
  return frame.takeimage();
}

void Trenderer3d::drawobject(Tframe3d& frame, const Tview3d& view, const Tobject3d& object) {
  const Tvector3d s = object.scale;
  switch (object.shape()) {
    case Tshape3d::dummy:
    case Tshape3d::grid:
    case Tshape3d::text: return;
    case Tshape3d::mesh: {
      const auto& mesh = static_cast<const Tmesh3d&>(object);
      drawgeometry(frame, view, object, meshgeometry(mesh), materialtexture(object), mesh.twosided, false);
      return;
    }
    case Tshape3d::cube:
      drawgeometry(frame, view, object, unitshape(Tshape3d::cube, 0), materialtexture(object), false, false);
      return;
    case Tshape3d::sphere:
    case Tshape3d::cone:
    case Tshape3d::cylinder: {
      const double across = object.shape() == Tshape3d::sphere ? std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)})
                                                                : std::max(std::fabs(s.x), std::fabs(s.z));
      const double depth = dot(object.position - view.eye, view.forward);
      // A cylinder less than a pixel and a half across would break into
      // dashes between the pixel centres: it is drawn as a line.
      if (object.shape() == Tshape3d::cylinder && depth > across && view.focal * across / depth < 1.5) {
        drawthin(frame, view, object);
        return;
      }
      const int level = detaillevel(view, static_cast<float>(across / 2), static_cast<float>(depth));
      drawgeometry(frame, view, object, unitshape(object.shape(), level), materialtexture(object), false, false);
      return;
    }
  }
}

// The corners of the object being drawn: placed in view coordinates, the
// shades of their front and back sides, and the planes each lies outside of.
struct Tcorners3d {
  Tgeometry3d placed;
  std::vector<Tclipvertex> front, back;
  std::vector<unsigned> outcodes;
  unsigned everywhere = 0;  // the planes that all corners lie outside of
};

namespace {

// False when the object has no usable place, turn or size.
bool placecorners(const Tview3d& view, const Tobject3d& object, const Tgeometry3d& geometry, Tgeometry3d& placed) {
  const Tplacement place(view, object);
  if (!place.valid) return false;
  placed.vertices.resize(geometry.vertices.size());
  for (std::size_t i = 0; i < geometry.vertices.size(); ++i) {
    const Tvertex3f& v = geometry.vertices[i];
    const Tvec3f p = place.point(v), n = place.normal(v);
    placed.vertices[i] = {p.x, p.y, p.z, n.x, n.y, n.z, v.u, v.v};
  }
  // A mesh's normals come from its triangles as placed (scale included).
  if (object.shape() == Tshape3d::mesh) {
    placed.indices = geometry.indices;
    computenormals(placed);
  }
  return true;
}

void shadecorners(const Tview3d& view, const Tmaterial3d* material, bool twosided, Tcorners3d& c) {
  const Tshader shader(material);
  const std::size_t count = c.placed.vertices.size();
  c.front.resize(count);
  c.back.resize(twosided ? count : 0);
  c.outcodes.resize(count);
  c.everywhere = ~0u;
  for (std::size_t i = 0; i < count; ++i) {
    const Tvertex3f& v = c.placed.vertices[i];
    const float cosine = view.lightcosine(v.nx, v.ny, v.nz);
    Tclipvertex& f = c.front[i];
    f = {v.x, v.y, v.z, 0, 0, 0, v.u, v.v};
    shader.shade(cosine, f.r, f.g, f.b);
    if (twosided) {
      c.back[i] = f;
      shader.shade(-cosine, c.back[i].r, c.back[i].g, c.back[i].b);
    }
    c.outcodes[i] = view.outside(v.x, v.y, v.z);
    c.everywhere &= c.outcodes[i];
  }
}

// Clips a triangle to the planes it crosses and draws what is left as a fan.
void drawclipped(Tframe3d& frame, const Tview3d& view, Tclipvertex (&polygon)[3 + planecount], unsigned crossed,
                 Tfill fill) {
  int corners = 3;
  Tclipvertex spare[3 + planecount];
  for (int plane = 0; plane < planecount && corners >= 3; ++plane)
    if (crossed & (1u << plane)) {
      corners = clipagainst(view, plane, polygon, corners, spare);
      std::copy(spare, spare + corners, polygon);
    }
  if (corners < 3) return;
  const Trastervertex first = view.project(polygon[0]);
  Trastervertex previous = view.project(polygon[1]);
  for (int k = 2; k < corners; ++k) {
    const Trastervertex next = view.project(polygon[k]);
    if (fill.texture) fill.level = texturelevel(*fill.texture, first, previous, next);
    frame.drawtriangle(first, previous, next, fill);
    previous = next;
  }
}

}  // namespace

void Trenderer3d::drawgeometry(Tframe3d& frame, const Tview3d& view, const Tobject3d& object,
                               const Tgeometry3d& geometry, const Ttexture3d* texture, bool twosided, bool blend) {
  Tcorners3d& c = *corners_;
  if (geometry.indices.empty() || !placecorners(view, object, geometry, c.placed)) return;
  shadecorners(view, object.material.get(), twosided, c);
  if (c.everywhere) return;  // wholly outside the view
  Tclipvertex polygon[3 + planecount];
  // A mesh of many triangles is a long drawing: it checks for a stop now and then.
  constexpr std::size_t stopcheck = 3 * 4096;  // indices of the triangles between checks
  for (std::size_t t = 0; t + 2 < geometry.indices.size(); t += 3) {
    if ((t + 3) % stopcheck == 0) checkinterrupt();
    const int ia = geometry.indices[t], ib = geometry.indices[t + 1], ic = geometry.indices[t + 2];
    if (c.outcodes[ia] & c.outcodes[ib] & c.outcodes[ic]) continue;
    const Tclipvertex &a = c.front[ia], &b = c.front[ib], &d = c.front[ic];
    // The front side faces the eye (at the origin) when its normal points back to it.
    const float nx = (b.y - a.y) * (d.z - a.z) - (b.z - a.z) * (d.y - a.y);
    const float ny = (b.z - a.z) * (d.x - a.x) - (b.x - a.x) * (d.z - a.z);
    const float nz = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
    const bool facing = nx * a.x + ny * a.y + nz * a.z < 0;
    if (!facing && !twosided) continue;
    const std::vector<Tclipvertex>& side = facing ? c.front : c.back;
    polygon[0] = side[ia];
    polygon[1] = side[ib];
    polygon[2] = side[ic];
    drawclipped(frame, view, polygon, c.outcodes[ia] | c.outcodes[ib] | c.outcodes[ic], {texture, 0, blend});
  }
}

void Trenderer3d::drawthin(Tframe3d& frame, const Tview3d& view, const Tobject3d& cylinder) {
  const Tplacement place(view, cylinder);
  if (!place.valid) return;
  const Tvec3f a = place.point({0, -0.5f, 0}), b = place.point({0, 0.5f, 0});
  // Lit as its side facing the eye (at the origin): the normal is the way to
  // the eye without its part along the axis.
  Tvec3f axis{b.x - a.x, b.y - a.y, b.z - a.z};
  const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
  if (length > 0) axis = {axis.x / length, axis.y / length, axis.z / length};
  const Tvec3f eye{-place.t.x, -place.t.y, -place.t.z};
  const float along = eye.x * axis.x + eye.y * axis.y + eye.z * axis.z;
  const Tvec3f n{eye.x - along * axis.x, eye.y - along * axis.y, eye.z - along * axis.z};
  Tclipvertex start{a.x, a.y, a.z, 0, 0, 0, 0, 0};
  Tshader(cylinder.material.get()).shade(view.lightcosine(n.x, n.y, n.z), start.r, start.g, start.b);
  drawsegment(frame, view, start, {b.x, b.y, b.z, 0, 0, 0, 0, 0}, 1);
}

void Trenderer3d::drawgrid(Tframe3d& frame, const Tview3d& view, const Tgrid3d& grid) {
  const Tplacement place(view, grid);
  const float opacity = static_cast<float>(std::clamp(grid.opacity, 0.0, 1.0));
  if (!place.valid || !(opacity > 0)) return;
  float red, green, blue;
  channels(grid.linecolor, red, green, blue);
  const std::vector<Tvector3d> ends = gridlines(grid);
  for (std::size_t i = 0; i + 1 < ends.size(); i += 2) {
    const Tvec3f a = place.point(local(ends[i])), b = place.point(local(ends[i + 1]));
    drawsegment(frame, view, {a.x, a.y, a.z, red, green, blue, 0, 0}, {b.x, b.y, b.z, 0, 0, 0, 0, 0}, opacity);
  }
}

void Trenderer3d::drawtext(Tframe3d& frame, const Tview3d& view, const Ttext3d& text) {
  if (text.text.isEmpty()) return;
  const Ttexture3d& texture = texttexture(text.text);
  const Ttextquad quad = textquad(text, texture.width());
  drawgeometry(frame, view, text, frontquad(quad.left, quad.right, quad.top, quad.bottom), &texture, false, true);
}

std::vector<Ttextplace> Trenderer3d::placetexts(const Tview3d& view, const std::vector<const Ttext3d*>& texts) {
  std::vector<Tlabelplace> labels;
  labels.reserve(texts.size());
  for (const Ttext3d* text : texts) {
    QRectF rect;
    if (!text->text.isEmpty()) rect = screenrect(view, *text, textquad(*text, texttexture(text->text).width()));
    labels.push_back({rect, text->labelgroup, text->labelindex});
  }
  thinlabels(labels);
  std::vector<Ttextplace> places;
  places.reserve(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) places.push_back({texts[i], labels[i].rect, labels[i].drawn});
  return places;
}

std::vector<Ttextplace> Trenderer3d::textplaces(const Tscene3d& scene, int width, int height) {
  const Tview3d view(scene, std::max(1, width), std::max(1, height));
  std::vector<const Ttext3d*> texts;
  for (const auto& object : scene.objects())
    if (object->visible && object->shape() == Tshape3d::text)
      texts.push_back(static_cast<const Ttext3d*>(object.get()));
  return placetexts(view, texts);
}

double textlength(const Ttext3d& text) {
  return text.boxheight * textimagewidth(text.text, textheight) / textheight;
}

const Ttexture3d* Trenderer3d::materialtexture(const Tobject3d& object) {
  const Tmaterial3d* m = object.material.get();
  if (!m || m->kind == Tmaterialkind::color || m->texture.isNull()) return nullptr;
  Tcached& cached = textures_[m->texture.cacheKey()];
  if (cached.texture.empty()) cached.texture = Ttexture3d(m->texture);
  cached.frame = frame_;
  return &cached.texture;
}

const Ttexture3d& Trenderer3d::texttexture(const QString& text) {
  Tcached& cached = texts_[text];
  if (cached.texture.empty()) cached.texture = Ttexture3d(textimage(text, textheight));
  cached.frame = frame_;
  return cached.texture;
}

Trenderer3d::Trenderer3d() : corners_(std::make_unique<Tcorners3d>()) {}
Trenderer3d::~Trenderer3d() = default;

QImage renderscene(const Tscene3d& scene, int width, int height) {
  Trenderer3d renderer;
  return renderer.render(scene, width, height);
}

}  // namespace vemra
