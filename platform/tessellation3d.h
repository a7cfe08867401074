#pragma once
// The triangles of the scene's shapes. The round shapes come at four levels
// of detail (8, 16, 32 and 64 segments around), made once and shared; the
// renderer picks the level by the size of the shape on the screen.
// Every triangle (a, b, c) of a closed shape has (b - a) x (c - a) pointing
// out of the shape.

#include <vector>

#include "scene3d.h"

namespace vemra {

struct Tvertex3f {
  float x = 0, y = 0, z = 0;     // place
  float nx = 0, ny = 0, nz = 0;  // normal (unit length; zero where none is known yet)
  float u = 0, v = 0;            // texture coordinates
};

struct Tgeometry3d {
  std::vector<Tvertex3f> vertices;
  std::vector<int> indices;  // three per triangle
};

inline constexpr int detaillevels = 4;
// The number of segments around of a level of detail (0..detaillevels - 1).
int detailsegments(int level);

// A sphere, cube, cone or cylinder of size 1 x 1 x 1 about the origin, as
// told in scene3d.h; the cube has the same triangles at every level.
const Tgeometry3d& unitshape(Tshape3d shape, int level);

// A mesh's vertices stretched to the 1 x 1 x 1 cube (scene3d.h) with its
// triangles; indices outside the vertex list drop their triangle. Normals are
// left zero: they depend on the object's scale and come with the transform.
Tgeometry3d meshgeometry(const Tmesh3d& mesh);

// Per-vertex normals of a transformed geometry: at each vertex the mean of the
// normals of the triangles sharing it, weighted by their areas.
void computenormals(Tgeometry3d& geometry);

// The end points of a grid plane's lines, two per line, in its own units.
std::vector<Tvector3d> gridlines(const Tgrid3d& grid);

// A rectangle on the XY plane from x0 to x1 and y0 to y1 whose front side
// faces -Z, with the texture's top left corner at (x0, y0).
Tgeometry3d frontquad(float x0, float x1, float y0, float y1);

}  // namespace vemra
