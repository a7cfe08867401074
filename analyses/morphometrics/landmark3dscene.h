#pragma once
// The 3D picture of a landmark shape change, shared by the 3D landmark
// windows (principal components, regression, common allometric component):
// the landmarks of a displaced (target) shape as spheres, the displacement
// of every landmark from the mean shape as a blue cylinder with a cone on
// it, the links between landmarks as red bars through the targets, and three
// axis bars along the edges of the mean shape's box that meet at its corner
// (smallest x, largest y, smallest z).
//
// A build makes the objects once per computation; a change of score or
// options moves them in place by their tags (one pass over the scene), and
// the camera and the light are placed on their own.
//
// Scene coordinates of data (x, y, z): ((x - cx) / R, (cz - z) / R, (y - cy) / R)
// (the scene's Y points down, so the data's z is vertical), R being 1.1 x half
// the largest extent of the mean shape (1 when the mean landmarks coincide).
// Tags: landmark i's sphere i; its vector cylinder and its cone -i; the link
// from landmark a to landmark b 100000 + 10000 a + b; axis bars 0.

#include <QList>

#include <utility>
#include <vector>

#include <platform/scene3d.h>
#include <plots/scatter3dscene.h>

namespace vemra {

inline constexpr int landmarklinktag = 100000;
// Landmark numbers in links stay below this for their tag to be decoded.
inline constexpr int landmarklinkstride = 10000;
inline constexpr double landmarkspheresize = 0.05;

// The landmarks of a shape in data coordinates, landmark i at index i - 1.
using Tlandmarks3d = std::vector<Tvector3d>;

// Landmarks 1..n of a shape whose coordinates are x y z triples in
// shape[1..3n] (n = count).
Tlandmarks3d landmarktriples(const TarrayD& shape, int count);

// The box of the mean landmarks: centres at the mid-ranges, bounds padded
// to 1.1 times each range, R the largest padded half-range (1 when all
// ranges are 0), def_size 0.04.
Tscatter3dbox landmark3dbox(const Tlandmarks3d& mean);

// The links' segments between landmarks 1..n, from the document's lists of
// landmark numbers in order: a list of two gives one segment, a longer one
// a closed outline (each number to the next, the last back to the first).
// Numbers outside 1..n, or at landmarklinkstride or above, are skipped, and
// a list left with fewer than two numbers gives nothing.
std::vector<std::pair<int, int>> landmarksegments(const QList<QList<int>>& polygons, int n);

// What a build or an update shows: the mean and target landmarks (same
// count), and whether vectors and links are visible.
struct Tlandmark3dshape {
  const Tlandmarks3d& mean;
  const Tlandmarks3d& target;
  bool vectors = true;
  bool links = true;
};

// Empties the scene (keeping `keep`, the camera's target) and builds the
// spheres at the targets (grey, or blue when `bluespheres`), the vectors and
// their cones, the link bars of `segments` and the three axis bars. Returns
// the box of the mean landmarks.
Tscatter3dbox plotlandmarks3d(Tscene3d& scene, const Tobject3d* keep, const Tlandmark3dshape& shape,
                              const std::vector<std::pair<int, int>>& segments, bool bluespheres);

// Moves the objects of a build to new targets in one pass over the scene,
// decoding each object's landmark or link from its tag; objects whose tags
// name landmarks beyond the shape are left alone.
void setlandmarksticks(Tscene3d& scene, const Tscatter3dbox& box, const Tlandmark3dshape& shape);

// Every sphere of the scene 0.05 across.
void setlandmarkspheresize(Tscene3d& scene);

}  // namespace vemra
