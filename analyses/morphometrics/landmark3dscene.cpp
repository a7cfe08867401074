/*
 * Turns mean and target landmark coordinates into the tagged spheres, bars and cones of a 3D
 * scene. plotlandmarks3d takes the scale from the mean landmarks alone, rebuilds the objects and
 * returns the box it used. setlandmarksticks afterwards finds the objects again by shape and tag,
 * so it must follow a build and be given that build's box. Both place landmarks and bars through
 * the same helpers, so a moved object lands where a new build would put it.
 */
#include "landmark3dscene.h"

#include <algorithm>
#include <cmath>

namespace vemra {

namespace {

// Bar and cone sizes are fractions of this, in scene units: 0.012 for vectors and links, 0.06 for
// cones, 0.008 for axes. The spheres do not follow it; they take landmarkspheresize.
constexpr double landmarkdefsize = 0.04;
constexpr double landmarkvectorwidth = 0.3 * landmarkdefsize;
constexpr double landmarkconesize = 1.5 * landmarkdefsize;
constexpr double landmarkaxiswidth = 0.2 * landmarkdefsize;

// Divides by the radius without a check, relying on landmark3dbox to replace a zero radius by 1.
// With the centre at 0 and radius 2, data point (2, 0, 1) becomes (1, -0.5, 0).
Tvector3d landmarkscenepoint(const Tscatter3dbox& b, Tvector3d p) {
  const double r = b.boundsphere_radius;
  return {(p.x - b.cx) / r, (b.cz - p.z) / r, (p.y - b.cy) / r};
}

double landmarklength(Tvector3d d) { return std::sqrt(dot(d, d)); }

// Lays a bar or cone from data point p to data point q: centred on the
// midpoint, turned along p -> q; a bar (not a cone) also gets its height.
void placelandmarkbar(Tobject3d& o, const Tscatter3dbox& b, Tvector3d p, Tvector3d q, bool setheight) {
  const Tvector3d from = landmarkscenepoint(b, p), to = landmarkscenepoint(b, q);
  o.position = 0.5 * (from + to);
  o.rotation = turntowards(to - from);
  // The length is taken in data units and then divided by the radius. That equals the scene
  // length, because the mapping swaps and flips axes but scales all three alike.
  if (setheight) o.scale.y = landmarklength(q - p) / b.boundsphere_radius;
}

// The height of 1 is a placeholder: callers set the real one, through placelandmarkbar or directly
// in scale.y.
Tobject3d& addlandmarkbar(Tscene3d& scene, Tshape3d shape, const Tmaterial3dP& material, int tag, double width) {
  Tobject3d& o = scene.add(shape, material, tag);
  o.scale = {width, 1, width};
  return o;
}

bool islinktag(int tag) { return tag > landmarklinktag; }

}  // namespace

Tlandmarks3d landmarktriples(const TarrayD& shape, int count) {
  // A negative count gives an empty list. Landmark 2 reads shape[4], shape[5] and shape[6].
  Tlandmarks3d l(std::max(count, 0));
  for (int i = 1; i <= count; ++i) l[i - 1] = {shape[3 * i - 2], shape[3 * i - 1], shape[3 * i]};
  return l;
}

Tscatter3dbox landmark3dbox(const Tlandmarks3d& mean) {
  Tscatter3dranges ranges;
  if (!mean.empty()) {
    // Starting from the first landmark, not from fixed bounds, keeps the origin out of the box
    // when all landmarks lie far from it.
    ranges.low = ranges.high = {mean[0].x, mean[0].y, mean[0].z};
    for (const Tvector3d& p : mean) {
      const double v[3] = {p.x, p.y, p.z};
      for (int a = 0; a < 3; ++a) {
        ranges.low[a] = std::min(ranges.low[a], v[a]);
        ranges.high[a] = std::max(ranges.high[a], v[a]);
      }
    }
  }
  Tscatter3dbox b = paddedbox(ranges);
  // One radius serves all three axes, so the shape keeps its proportions: ranges of 10, 4 and 2
  // give 5.5. Targets may lie outside this box, since only the mean decides it.
  b.boundsphere_radius = std::max({std::abs(b.minx2 - b.cx), std::abs(b.maxx2 - b.cx), std::abs(b.miny2 - b.cy),
                                   std::abs(b.maxy2 - b.cy), std::abs(b.minz2 - b.cz), std::abs(b.maxz2 - b.cz)});
  // Coincident landmarks (a single one, say) have no extent: unit scale.
  if (!(b.boundsphere_radius > 0)) b.boundsphere_radius = 1;
  b.def_size = landmarkdefsize;
  return b;
}

std::vector<std::pair<int, int>> landmarksegments(const QList<QList<int>>& polygons, int n) {
  std::vector<std::pair<int, int>> segments;
  for (const QList<int>& polygon : polygons) {
    // Numbers are filtered before they are joined, so an outline closes over a dropped one: with n
    // = 5, the list 1, 99, 3 becomes the single segment 1-3.
    QList<int> valid;
    for (int k : polygon)
      if (k >= 1 && k <= n && k < landmarklinkstride) valid.append(k);
    // Two numbers are handled apart because the closing rule below would link them twice, as 1-2
    // and 2-1. Three numbers give 1-2, 2-3 and 3-1.
    if (valid.size() == 2) {
      segments.emplace_back(valid[0], valid[1]);
    } else if (valid.size() > 2) {
      for (qsizetype k = 0; k < valid.size(); ++k) segments.emplace_back(valid[k], valid[(k + 1) % valid.size()]);
    }
  }
  return segments;
}

Tscatter3dbox plotlandmarks3d(Tscene3d& scene, const Tobject3d* keep, const Tlandmark3dshape& shape,
                              const std::vector<std::pair<int, int>>& segments, bool bluespheres) {
  // Compared by address, so exactly the object the camera points at survives; a null keep clears
  // the whole scene.
  scene.removeif([keep](const Tobject3d& o) { return &o != keep; });
  const Tscatter3dbox b = landmark3dbox(shape.mean);
  const int n = static_cast<int>(std::min(shape.mean.size(), shape.target.size()));
  const Tmaterial3dP blue = lightmaterial(0x0000007Fu, 0xFF0000FFu);
  const Tmaterial3dP spheres = bluespheres ? blue : lightmaterial(0xFF000000u, 0xFF808080u);
  const Tmaterial3dP red = lightmaterial(0x007F0000u, 0xFFFF0000u);
  const Tmaterial3dP axis = lightmaterial(0x00000000u, 0x00000000u);

  for (int i = 1; i <= n; ++i) scene.add(Tshape3d::sphere, spheres, i).position = landmarkscenepoint(b, shape.target[i - 1]);
  setlandmarkspheresize(scene);
  for (int i = 1; i <= n; ++i) {
    const Tvector3d p = shape.mean[i - 1], q = shape.target[i - 1];
    Tobject3d& bar = addlandmarkbar(scene, Tshape3d::cylinder, blue, -i, landmarkvectorwidth);
    placelandmarkbar(bar, b, p, q, true);
    bar.visible = shape.vectors;
    Tobject3d& cone = addlandmarkbar(scene, Tshape3d::cone, blue, -i, landmarkconesize);
    // placelandmarkbar leaves a cone's height alone, so it is set here and stays the same however
    // long the displacement is.
    cone.scale.y = landmarkconesize;
    placelandmarkbar(cone, b, p, q, false);
    cone.visible = shape.vectors;
  }
  for (const auto& [from, to] : segments) {
    Tobject3d& bar = addlandmarkbar(scene, Tshape3d::cylinder, red,
                                    landmarklinktag + landmarklinkstride * from + to, landmarkvectorwidth);
    // The targets are indexed unchecked here, so the segments must come from landmarksegments with
    // n no larger than the number of targets.
    placelandmarkbar(bar, b, shape.target[from - 1], shape.target[to - 1], true);
    bar.visible = shape.links;
  }

  const double r = b.boundsphere_radius;
  // The axis bars follow the mean's box, which does not change between builds; their tag 0 matches
  // no case in setlandmarksticks, so they stay put.
  Tobject3d& xbar = addlandmarkbar(scene, Tshape3d::cylinder, axis, 0, landmarkaxiswidth);
  xbar.position = landmarkscenepoint(b, {b.cx, b.maxy2, b.minz2});
  xbar.rotation = {0, 0, 90};
  xbar.scale.y = (b.maxx2 - b.minx2) / r;
  Tobject3d& ybar = addlandmarkbar(scene, Tshape3d::cylinder, axis, 0, landmarkaxiswidth);
  ybar.position = landmarkscenepoint(b, {b.minx2, b.cy, b.minz2});
  ybar.rotation = {90, 0, 0};
  ybar.scale.y = (b.maxy2 - b.miny2) / r;
  // No rotation is needed: an unturned cylinder stands along the scene's Y, which carries the
  // data's z.
  Tobject3d& zbar = addlandmarkbar(scene, Tshape3d::cylinder, axis, 0, landmarkaxiswidth);
  zbar.position = landmarkscenepoint(b, {b.minx2, b.maxy2, b.cz});
  zbar.scale.y = (b.maxz2 - b.minz2) / r;
  return b;
}

void setlandmarksticks(Tscene3d& scene, const Tscatter3dbox& box, const Tlandmark3dshape& shape) {
  const int n = static_cast<int>(std::min(shape.mean.size(), shape.target.size()));
  const auto known = [n](int i) { return i >= 1 && i <= n; };
  for (const auto& o : scene.objects()) {
    const int tag = o->tag;
    switch (o->shape()) {
      case Tshape3d::sphere:
        if (known(tag)) o->position = landmarkscenepoint(box, shape.target[tag - 1]);
        break;
      case Tshape3d::cone:
      case Tshape3d::cylinder:
        // A vector's cylinder and cone share the tag -i, and the shape tells them apart: only the
        // cylinder is stretched to the new displacement.
        if (tag < 0 && known(-tag)) {
          placelandmarkbar(*o, box, shape.mean[-tag - 1], shape.target[-tag - 1], o->shape() == Tshape3d::cylinder);
          o->visible = shape.vectors;
        } else if (o->shape() == Tshape3d::cylinder && islinktag(tag)) {
          // The remainder gives the second landmark directly because landmarklinktag is a multiple
          // of the stride: tag 130012 decodes to from = 3 and to = 12.
          const int from = (tag - landmarklinktag) / landmarklinkstride, to = tag % landmarklinkstride;
          if (known(from) && known(to)) {
            placelandmarkbar(*o, box, shape.target[from - 1], shape.target[to - 1], true);
            o->visible = shape.links;
          }
        }
        break;
      default:
        break;
    }
  }
}

void setlandmarkspheresize(Tscene3d& scene) {
  for (const auto& o : scene.objects())
    if (o->shape() == Tshape3d::sphere) o->scale = {landmarkspheresize, landmarkspheresize, landmarkspheresize};
}

}  // namespace vemra
