/*
 * Turns shapes into triangles: vertices with place, normal and texture coordinates, and indices
 * three per triangle. The round shapes are built from rings and discs at several levels of detail
 * and kept by unitshape, while meshgeometry, gridlines and frontquad build their result anew on
 * each call. Corners are ordered so that (b - a) x (c - a) points out of the unit shapes; a new
 * shape has to keep to this. The geometry from meshgeometry has no normals until computenormals
 * has run on it.
 */
#include "tessellation3d.h"

#include <array>
#include <cmath>
#include <numbers>

namespace vemra {

namespace {

constexpr float pi = std::numbers::pi_v<float>;

int addvertex(Tgeometry3d& g, Tvertex3f v) {
  g.vertices.push_back(v);
  return static_cast<int>(g.vertices.size()) - 1;
}

void addtriangle(Tgeometry3d& g, int a, int b, int c) { g.indices.insert(g.indices.end(), {a, b, c}); }

// A quadrilateral a, b, c, d (in order around it) as two triangles.
void addquad(Tgeometry3d& g, int a, int b, int c, int d) {
  addtriangle(g, a, b, c);
  addtriangle(g, a, c, d);
}

// A ring of n + 1 vertices (the last repeats the first with u = 1) at height
// y and radius r; the normal of each is (cos, ny, sin) scaled by nscale.
int addring(Tgeometry3d& g, int n, float y, float r, float ny, float nscale, float v) {
  // The ring's first index is returned; vertex j is at first + j. The repeated last vertex lets
  // the texture run on to u = 1 instead of back to 0 in the last segment.
  const int first = static_cast<int>(g.vertices.size());
  for (int j = 0; j <= n; ++j) {
    const float phi = 2 * pi * static_cast<float>(j) / static_cast<float>(n);
    const float c = std::cos(phi), s = std::sin(phi);
    addvertex(g, {r * c, y, r * s, nscale * c, nscale * ny, nscale * s, static_cast<float>(j) / n, v});
  }
  return first;
}

// A flat disc at height y facing -Y (up) or +Y.
void adddisc(Tgeometry3d& g, int n, float y, bool facesup) {
  const float ny = facesup ? -1.f : 1.f;
  // The disc has vertices of its own, although they lie where the side's ring lies, because their
  // normals point along Y; this keeps the rim a sharp edge.
  const int centre = addvertex(g, {0, y, 0, 0, ny, 0, 0.5f, 0.5f});
  const int ring = static_cast<int>(g.vertices.size());
  for (int j = 0; j <= n; ++j) {
    const float phi = 2 * pi * static_cast<float>(j) / static_cast<float>(n);
    const float c = std::cos(phi), s = std::sin(phi);
    addvertex(g, {0.5f * c, y, 0.5f * s, 0, ny, 0, 0.5f + 0.5f * c, 0.5f + 0.5f * s});
  }
  for (int j = 0; j < n; ++j)
    facesup ? addtriangle(g, centre, ring + j, ring + j + 1) : addtriangle(g, centre, ring + j + 1, ring + j);
}

Tgeometry3d sphere(int n) {
  Tgeometry3d g;
  const int rings = n / 2;
  for (int i = 0; i <= rings; ++i) {
    // Runs from the top pole (y = -0.5) to the bottom one. With n = 8 there are 4 bands, so 5
    // rings of 9 vertices each.
    const float theta = pi * static_cast<float>(i) / static_cast<float>(rings);
    addring(g, n, -0.5f * std::cos(theta), 0.5f * std::sin(theta), 0, 0, static_cast<float>(i) / rings);
  }
  // The normal of a point of the sphere of diameter 1 is twice its place.
  for (Tvertex3f& v : g.vertices) {
    v.nx = 2 * v.x;
    v.ny = 2 * v.y;
    v.nz = 2 * v.z;
  }
  // Triangles between rings i and i + 1; at the poles one of each pair has no area.
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < n; ++j) {
      const int a = i * (n + 1) + j, b = a + n + 1;
      // Left out in the top band, where a and a + 1 both lie at the pole. The next line leaves out
      // its triangle in the bottom band, where b and b + 1 coincide. With n = 8 this gives 48
      // triangles instead of 64.
      if (i > 0) addtriangle(g, a, b + 1, a + 1);
      if (i < rings - 1) addtriangle(g, a, b, b + 1);
    }
  return g;
}

Tgeometry3d cylinder(int n) {
  Tgeometry3d g;
  const int top = addring(g, n, -0.5f, 0.5f, 0, 1, 0);
  const int bottom = addring(g, n, 0.5f, 0.5f, 0, 1, 1);
  for (int j = 0; j < n; ++j) addquad(g, top + j, bottom + j, bottom + j + 1, top + j + 1);
  adddisc(g, n, -0.5f, true);
  adddisc(g, n, 0.5f, false);
  return g;
}

Tgeometry3d cone(int n) {
  Tgeometry3d g;
  // The side's normal leans up by the slope: radius 0.5 over height 1.
  const float k = 1 / std::sqrt(1.25f);
  // The normal (k cos, -0.5 k, k sin) has length k times the root of 1.25, which is 1.
  const int base = addring(g, n, 0.5f, 0.5f, -0.5f, k, 1);
  for (int j = 0; j < n; ++j) {
    // Each side triangle gets its own apex vertex, since the tip has no single normal; its normal
    // is that of the segment's middle. With n = 8 the first points to 22.5 degrees.
    const float phi = 2 * pi * (static_cast<float>(j) + 0.5f) / static_cast<float>(n);
    const int apex = addvertex(g, {0, -0.5f, 0, k * std::cos(phi), -0.5f * k, k * std::sin(phi),
                                   (static_cast<float>(j) + 0.5f) / n, 0});
    addtriangle(g, apex, base + j, base + j + 1);
  }
  adddisc(g, n, 0.5f, false);
  return g;
}

Tgeometry3d cube() {
  struct Tface {
    Tvertex3f n, u, v;  // normal and the two edge directions, u x v = n
  };
  const std::array<Tface, 6> faces{{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                    {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
                                    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                                    {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}}};
  Tgeometry3d g;
  for (const Tface& f : faces) {
    int corner[4];
    // The corners go around the face from (-u, -v) by way of (+u, -v), so u x v = n makes both
    // triangles face outwards. Corners are not shared between faces, which keeps each face's
    // normal flat.
    const float su[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, sv[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
    for (int k = 0; k < 4; ++k)
      corner[k] = addvertex(g, {0.5f * f.n.x + su[k] * f.u.x + sv[k] * f.v.x,
                                0.5f * f.n.y + su[k] * f.u.y + sv[k] * f.v.y,
                                0.5f * f.n.z + su[k] * f.u.z + sv[k] * f.v.z, f.n.x, f.n.y, f.n.z,
                                su[k] + 0.5f, sv[k] + 0.5f});
    addquad(g, corner[0], corner[1], corner[2], corner[3]);
  }
  return g;
}

using Tlevels = std::array<Tgeometry3d, detaillevels>;

Tlevels makelevels(Tgeometry3d (*make)(int)) {
  Tlevels levels;
  for (int i = 0; i < detaillevels; ++i) levels[i] = make(detailsegments(i));
  return levels;
}

}  // namespace

// Doubles with each level: 8, 16, 32 and so on. The sphere takes half of this as its bands, so the
// number must stay even.
int detailsegments(int level) { return 8 << level; }

const Tgeometry3d& unitshape(Tshape3d shape, int level) {
  // All levels are built on the first call, which C++ guarantees to happen once even with several
  // threads. The returned references stay valid until the program ends.
  static const Tlevels spheres = makelevels(sphere);
  static const Tlevels cylinders = makelevels(cylinder);
  static const Tlevels cones = makelevels(cone);
  static const Tgeometry3d box = cube();
  static const Tgeometry3d none;
  // A level out of range is taken as the nearest one there is.
  const auto i = static_cast<std::size_t>(level < 0 ? 0 : level >= detaillevels ? detaillevels - 1 : level);
  switch (shape) {
    case Tshape3d::sphere: return spheres[i];
    case Tshape3d::cylinder: return cylinders[i];
    case Tshape3d::cone: return cones[i];
    case Tshape3d::cube: return box;
    default: return none;
  }
}

Tgeometry3d meshgeometry(const Tmesh3d& mesh) {
  Tgeometry3d g;
  if (mesh.vertices.empty()) return g;
  Tmeshvertex low = mesh.vertices.front(), high = low;
  for (const Tmeshvertex& v : mesh.vertices) {
    // Only x, y and z are tracked; u and v of the bounds stay 0 and are not used.
    low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
    high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
  }
  // Stretches one coordinate from [lo, hi] to [-0.5, 0.5] (0 when lo = hi).
  const auto stretch = [](double c, double lo, double hi) {
    // For example c = 3 between 2 and 6 gives 1 / 4 - 0.5 = -0.25. The test also avoids dividing
    // by 0 on a flat axis.
    return hi > lo ? static_cast<float>((c - lo) / (hi - lo) - 0.5) : 0.f;
  };
  g.vertices.reserve(mesh.vertices.size());
  for (const Tmeshvertex& v : mesh.vertices)
    g.vertices.push_back({stretch(v.x, low.x, high.x), stretch(v.y, low.y, high.y), stretch(v.z, low.z, high.z), 0,
                          0, 0, static_cast<float>(v.u), static_cast<float>(v.v)});
  const auto count = static_cast<int>(mesh.vertices.size());
  g.indices.reserve(mesh.indices.size());
  // One or two indices left over at the end are ignored. Adding to t, rather than subtracting from
  // the unsigned size, keeps an empty list from wrapping around.
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const int a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
    // A triangle with an index out of range is dropped, because computenormals looks up vertices
    // without checking.
    if (a >= 0 && b >= 0 && c >= 0 && a < count && b < count && c < count) addtriangle(g, a, b, c);
  }
  return g;
}

void computenormals(Tgeometry3d& geometry) {
  // The old normals must be cleared first, since the loop below adds to them.
  for (Tvertex3f& v : geometry.vertices) v.nx = v.ny = v.nz = 0;
  for (std::size_t t = 0; t + 2 < geometry.indices.size(); t += 3) {
    Tvertex3f& a = geometry.vertices[geometry.indices[t]];
    Tvertex3f& b = geometry.vertices[geometry.indices[t + 1]];
    Tvertex3f& c = geometry.vertices[geometry.indices[t + 2]];
    const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const float vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    // The cross product's length is twice the area: the sum weights by area.
    const float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    for (Tvertex3f* v : {&a, &b, &c}) {
      v->nx += nx;
      v->ny += ny;
      v->nz += nz;
    }
  }
  for (Tvertex3f& v : geometry.vertices) {
    const float length = std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz);
    // A vertex whose sum is 0, such as one that no triangle uses, keeps the normal 0 instead of
    // becoming NaN.
    if (length > 0) {
      v.nx /= length;
      v.ny /= length;
      v.nz /= length;
    }
  }
}

std::vector<Tvector3d> gridlines(const Tgrid3d& grid) {
  std::vector<Tvector3d> ends;
  // No spacing (or one so fine that the lines would fill the plane): the middle lines only.
  if (!(grid.frequency > 1e-3)) return {{-0.5, 0, 0}, {0.5, 0, 0}, {0, -0.5, 0}, {0, 0.5, 0}};
  // The small addition keeps a quotient that rounding left just below a whole number from losing
  // the outermost lines. A frequency of 0.1 gives half = 5, so 11 lines each way and 44 end
  // points; one above 0.5 gives only the middle lines.
  const int half = static_cast<int>(std::floor(0.5 / grid.frequency + 1e-9));
  for (int k = -half; k <= half; ++k) {
    const double at = k * grid.frequency;
    // Two points make a line: first the one parallel to X, then the one parallel to Y.
    ends.insert(ends.end(), {{-0.5, at, 0}, {0.5, at, 0}, {at, -0.5, 0}, {at, 0.5, 0}});
  }
  return ends;
}

Tgeometry3d frontquad(float x0, float x1, float y0, float y1) {
  Tgeometry3d g;
  // Going top left, bottom left, bottom right makes the quad face -Z when x0 < x1 and y0 < y1,
  // with v running downwards like Y.
  const int tl = addvertex(g, {x0, y0, 0, 0, 0, -1, 0, 0});
  const int bl = addvertex(g, {x0, y1, 0, 0, 0, -1, 0, 1});
  const int br = addvertex(g, {x1, y1, 0, 0, 0, -1, 1, 1});
  const int tr = addvertex(g, {x1, y0, 0, 0, 0, -1, 1, 0});
  addquad(g, tl, bl, br, tr);
  return g;
}

}  // namespace vemra
