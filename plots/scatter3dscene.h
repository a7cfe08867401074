#pragma once
// A 3D scatter as a scene, shared by the "3D plot" window and the 3D scatter
// of the principal components window: one shape per point chosen by its
// row's symbol, in its row's colour, a stick from the floor up to each point,
// lines between consecutive points, an open box of eight edges with tick
// marks, numbers and axis titles, and the camera's orbit about the centre.
// What differs between the windows comes in as a parameter: the box and its
// scale R, the titles, the text of a tick value, the points' sizes and
// colours, the camera's distance.
//
// Scene coordinates of data (x, y, z): X = (x - cx) / R, Y = (cz - z) / R,
// Z = (y - cy) / R, so that the data's z is vertical (the scene's Y points
// down) and its y runs in depth. Tags: the shapes of point k are tagged k (a
// sphere of "Oval" k + 1000000), its stick -k, every line between points (and
// the biplot of the principal components) 1000000, box, ticks and axis texts 0.

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

#include <numerics/arrays.h>
#include <platform/scene3d.h>

namespace vemra {

// The box of a scatter: centres of the data ranges, the ranges padded to 1.1
// times their length about the centres, the scale R that maps data units to
// scene units, and the base size of lines, ticks and label offsets.
struct Tscatter3dbox {
  double cx = 0, cy = 0, cz = 0;
  double minx2 = 0, maxx2 = 0, miny2 = 0, maxy2 = 0, minz2 = 0, maxz2 = 0;
  double boundsphere_radius = 1;
  double def_size = 0.04;
};

// "Bubbles", "Bubbles+sticks", "Bars", "Colors".
enum class Tscatter3dtype { bubbles, bubblessticks, bars, colors };

inline constexpr int scatter3dlinetag = 1000000;

// The points: xyz rows 1.. hold x, y, z in columns 1 to 3; colors[k] and
// symbols[k - 1] are point k's row colour and symbol name.
struct Tscatter3dpoints {
  TarrayDD xyz;
  TarrayCol colors;
  QStringList symbols;
  int count() const { return xyz.length() - 1; }
};

// The smallest and largest x, y and z of the points.
struct Tscatter3dranges {
  std::array<double, 3> low{}, high{};
};
Tscatter3dranges scatter3dranges(const TarrayDD& xyz);
// The box of the ranges with R = 1 and def_size = 0.04: the centres are the
// mid-ranges, each range is padded to 1.1 times its length.
Tscatter3dbox paddedbox(const Tscatter3dranges& ranges);

// Builds the parts of a scatter into a scene, in the order its methods are
// called; the scene owns what is added.
class Tscatter3dbuilder {
 public:
  Tscatter3dbuilder(Tscene3d& scene, const Tscatter3dbox& box);

  // The scene place of data (x, y, z).
  Tvector3d at(double x, double y, double z) const;
  // The scene's Y of the box's floor.
  double floor() const;

  // Each point's shapes by its symbol, with a lit material of its own
  // (diffuse the row colour, ambient its red, green and blue halved), left
  // for setspheresize to size, and its stick from the floor, 0.2 def_size
  // thick.
  void points(const Tscatter3dpoints& p, bool sticksvisible);
  // A line from each point to the next, 0.2 def_size thick, in the later
  // point's material (points() first), hidden.
  void lines(const Tscatter3dpoints& p);
  // The eight edges of the open box.
  void box();
  // Ticks, numbers and the titles (x, y, z) of the three axes. A tick value
  // within 0.1 % of the ticks' span of 0 reads "0", others numbertext. The
  // numbers of each axis are a label group of their own (1, 2, 3).
  void axes(const std::array<QString, 3>& titles, QString (*numbertext)(double));

  // A cylinder of the base thickness with a tag and a material, `length`
  // long along its turned Y axis.
  Tobject3d& cylinder(const Tmaterial3dP& material, int tag, Tvector3d position, double length, Tvector3d turn);
  // A black one-sided text of the axis labels' size.
  Ttext3d& text(const QString& s, Tvector3d position, Tvector3d turn, Talign3d align);

 private:
  template <class Tdraw>
  void ticks(double low, double high, bool vertical, QString (*numbertext)(double), Tdraw draw);
  // A number or title of an axis: a text facing the camera, aligned at its
  // position, in a label group (0 for titles) with its tick's index.
  Ttext3d& axislabel(const QString& s, Tvector3d position, Talign3d align, int group, int index);
  // A label's width in scene units.
  static double labelwidth(const Ttext3d& label);

  Tscene3d& scene_;
  const Tscatter3dbox b_;
  const double line_;               // width and depth of sticks, lines, edges and ticks
  const Tmaterial3dP ink_;          // the texts' colour material
  std::vector<Tmaterial3dP> materials_;  // of point k at k - 1
};

// The size s of point k's shapes, and the colour of its material.
using Tpointsize = std::function<double(int)>;
using Tpointcolor = std::function<TalphaColor(int)>;

// Sizes the point shapes: spheres s x s x s ("Oval" 0.7 s wide and deep, 1.2
// s high), cubes and cones s x s x s, symbol cylinders 0.5 s wide and deep,
// 1.1 s high.
void setspheresize(Tscene3d& scene, const Tpointsize& size);
// The sticks' width and depth: s with "Bars", `thin` otherwise.
void setsticksize(Tscene3d& scene, Tscatter3dtype type, const Tpointsize& size, double thin);
// Each point's material: diffuse c, ambient c with red, green and blue halved.
void setpointcolors(Tscene3d& scene, const Tpointcolor& color);
// Visibility of a type: sticks with "Bubbles+sticks" and "Bars", spheres,
// cubes and cones unless "Bars", symbol cylinders with "Bubbles" and
// "Bubbles+sticks".
void settypevisibility(Tscene3d& scene, Tscatter3dtype type);
// The objects tagged 1000000 shown or hidden.
void setlinevisibility(Tscene3d& scene, bool visible);

// The camera on its orbit about the origin at a distance, from azimuth and
// elevation in degrees: with a = elevation - 180 degrees and b = 180 degrees -
// azimuth, (-d cos a cos b, d sin a, -d cos a sin b).
Tvector3d orbitcamera(double azimuth, double elevation, double distance);
// The light's rotation for a light elevation in degrees: elevation + 90
// about X, and 180 about Y so that the default light falls on the faces the
// default camera (azimuth -90) sees.
Tvector3d orbitlight(double elevation);

}  // namespace vemra
