#pragma once
// The meshes, colour strips and cameras of the two surface windows, without
// widgets: a parametric surface from a grid of x, y, z triplets ("Parametric
// surface") and a landscape from a matrix of heights (the surface plot).
// Each cell of the grid becomes a quad with four vertices of its own, A =
// (r, m), B = (r + 1, m), C = (r + 1, m + 1), D = (r, m + 1), drawn as the
// triangles (B, C, D) and (D, A, B); a cell with a missing corner is left
// out. A vertex's texture coordinate v = t = (z - zmin) / (zmax - zmin)
// picks its colour from the strip (0.5 on a flat surface); the ranges come
// from the known values only.

#include <QImage>

#include <functional>
#include <vector>

#include <numerics/arrays.h>
#include <platform/scene3d.h>

namespace vemra {

// A mesh's vertex data and triangles, and the scale that gives the mesh
// (whose data the scene stretches to 1 x 1 x 1) its proportions.
struct Tsurface3dmesh {
  std::vector<Tmeshvertex> vertices;
  std::vector<int> indices;
  Tvector3d scale{1, 1, 1};
};

// The grid of `rows` lines of columns / 3 points each: point (r, m) has x,
// y, z in columns 3m - 2, 3m - 1 and 3m of row r (columns beyond the last
// full triplet unused; a point with a missing coordinate is missing). With
// the mid-ranges cx, cy, cz the vertices lie at (x - cx, cz - z, y - cy),
// the data's z vertical; the scale is (x range, z range, y range) / L, L
// the largest of the three ranges.
Tsurface3dmesh paramsurfacemesh(const TarrayDD& a, int rows, int columns);

// The heights of an M x N matrix on a 40-unit grid: cell (j, k) at X = f (j
// - M/2 - 0.5), Z = f (k - N/2 - 0.5), f = min(40/M, 40/N), and Y = 10 - 20
// t (the lowest cell at 10, the highest at -10, the scene's Y pointing
// down). The scale is 40 along x and 40 N/M along z when N < M, otherwise
// 40 M/N along x and 40 along z; 19 along y (vertical exaggeration 1).
Tsurface3dmesh heightsurfacemesh(const TarrayDD& a, int rows, int columns);

// A strip of 1 x 360 pixels whose row i has the colour of i / 360.
QImage colorstrip(const std::function<TalphaColor(double)>& color);
// The parametric surface's colours: "Cold-hot" (blue at 0, red at 1), white
// outside 0..1.
TalphaColor paramsurfacecolor(double t);
// The surface plot's colours: white outside 0..1; t reversed with `invert`;
// scheme 0 to 5 of the colour maps, except "Grayscale", here 255.9 t in all
// three channels (black at the lowest value).
TalphaColor surfacecolor(int scheme, bool invert, double t);

// The camera at a distance from the origin for azimuth A and elevation E in
// degrees: with a = 180 degrees - A, (-d cos E cos a, -d sin E, -d cos E sin a).
Tvector3d surfacecamera(double azimuth, double elevation, double distance);

}  // namespace vemra
