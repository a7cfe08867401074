#pragma once
// The scene of a 3D view: its objects (dummies, spheres, cubes, cones,
// cylinders, triangle meshes, grid planes and one-sided texts), their
// materials, a perspective camera and a directional white light. The scene
// only holds what is to be drawn; render3d.h draws it into a bitmap and
// viewport3d.h shows it in a window.
//
// Frame: X to the right, Y downwards, Z into the screen (right-handed), so
// that "up" is -Y. An object is scaled by its scale (width, height, depth),
// turned by its rotation angles in degrees, first about X, then about Y, then
// about Z (each a right-handed turn about the scene's axis), and moved to its
// position. At scale 1 every shape fills the cube from -0.5 to 0.5 about its
// position: the sphere has diameter 1; the cylinder and the cone stand along
// Y, 1 high, their base circles of diameter 1; the cone's apex points up (-Y).

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include <numerics/arrays.h>

namespace vemra {

struct Tvector3d {
  double x = 0, y = 0, z = 0;
};

inline Tvector3d operator+(Tvector3d a, Tvector3d b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Tvector3d operator-(Tvector3d a, Tvector3d b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Tvector3d operator*(double s, Tvector3d a) { return {s * a.x, s * a.y, s * a.z}; }
inline double dot(Tvector3d a, Tvector3d b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Tvector3d cross(Tvector3d a, Tvector3d b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// The vector of length 1 in the direction of a; a itself when its length is 0.
Tvector3d normalized(Tvector3d a);

// How a surface is coloured.
enum class Tmaterialkind {
  color,    // one colour, unlit
  light,    // ambient + diffuse x the cosine of the angle to the light, with an optional texture
  texture,  // the texture's colours, unlit
};

// A material, shared by the objects that use it: changing it changes them all.
// Colours are $AARRGGBB; the alpha of the colours is not used (the box edges
// of "fully transparent black" are drawn black), only that of textures.
struct Tmaterial3d {
  Tmaterialkind kind = Tmaterialkind::color;
  TalphaColor color = 0xFF000000u;    // colour material
  TalphaColor ambient = 0xFF000000u;  // light material
  TalphaColor diffuse = 0xFF000000u;  // light material
  QImage texture;                     // texture material; lit texture when set on a light material
};
using Tmaterial3dP = std::shared_ptr<Tmaterial3d>;

Tmaterial3dP colormaterial(TalphaColor color);
Tmaterial3dP lightmaterial(TalphaColor ambient, TalphaColor diffuse, const QImage& texture = {});
Tmaterial3dP texturematerial(const QImage& texture);

enum class Tshape3d { dummy, sphere, cube, cone, cylinder, mesh, grid, text };

// An object of the scene. A dummy draws nothing: it marks a place, such as
// the camera's target. An object without material is drawn white and unlit.
class Tobject3d {
 public:
  explicit Tobject3d(Tshape3d shape) : shape_(shape) {}
  virtual ~Tobject3d() = default;
  Tobject3d(const Tobject3d&) = delete;
  Tobject3d& operator=(const Tobject3d&) = delete;

  Tshape3d shape() const { return shape_; }

  Tvector3d position;
  Tvector3d rotation;        // degrees about X, Y and Z
  Tvector3d scale{1, 1, 1};  // width, height and depth
  int tag = 0;               // the owner's number for finding the object again
  bool visible = true;
  Tmaterial3dP material;

 private:
  Tshape3d shape_;
};

// One corner of a mesh: its place and its texture coordinates (0..1 across
// the texture, v downwards).
struct Tmeshvertex {
  double x = 0, y = 0, z = 0;
  double u = 0, v = 0;
};

// A triangle mesh. Its vertex data are stretched to fill the 1 x 1 x 1 cube
// about the object's position on every axis whose data have an extent (an
// axis on which all vertices agree stays flat); the object's scale then gives
// it its size. Shading uses, at each vertex, the mean of the normals of the
// triangles that share it. A one-sided mesh shows only the side of each
// triangle (a, b, c) toward which (b - a) x (c - a) points; a two-sided mesh
// shows and lights both sides.
class Tmesh3d : public Tobject3d {
 public:
  Tmesh3d() : Tobject3d(Tshape3d::mesh) {}
  std::vector<Tmeshvertex> vertices;
  std::vector<int> indices;  // three per triangle, 0-based into vertices
  bool twosided = false;
};

// A grid plane: lines in the object's XY plane over the square from -0.5 to
// 0.5, parallel to X and to Y, through the centre and every `frequency` from
// it, drawn one pixel wide in `linecolor` with `opacity` (1 opaque, 0 unseen).
class Tgrid3d : public Tobject3d {
 public:
  Tgrid3d() : Tobject3d(Tshape3d::grid) {}
  TalphaColor linecolor = 0xFF000000u;
  double opacity = 1;
  double frequency = 0.1;
};

enum class Talign3d { leading, center, trailing };

// A text on the object's XY plane, readable from -Z (its front side; the back
// side is not drawn). The text box is boxwidth x boxheight units about the
// position before scaling; the line is centred in the box's height, its
// letters 0.8 of the box high, and aligned to the box's left edge (leading),
// centre or right edge (trailing). The material colours the letters.
// A text that faces the camera ignores its rotation: its plane stands across
// the view, the line running to the right on the screen, so that it reads
// from wherever the scene is seen.
// The labels of an axis share a label group (above 0), each with its tick's
// index counted in steps from 0: a frame draws every second, third, ... of
// them where they would print over each other (render3d.h).
class Ttext3d : public Tobject3d {
 public:
  Ttext3d() : Tobject3d(Tshape3d::text) {}
  QString text;
  double boxwidth = 100, boxheight = 10, boxdepth = 0;
  Talign3d align = Talign3d::center;
  bool facecamera = false;
  int labelgroup = 0;
  int labelindex = 0;
};

// A perspective camera at `position` looking at its target object's position
// (the origin without target), the scene's up (-Y) upwards on the screen;
// angleofview is the vertical angle of the view in degrees.
struct Tcamera3d {
  Tvector3d position{0, 0, -5};
  const Tobject3d* target = nullptr;
  double angleofview = 45;
  Tvector3d targetposition() const { return target ? target->position : Tvector3d{}; }
};

// A directional white light. Unturned it shines along +Z (into the screen);
// its rotation angles turn that direction as they turn an object.
struct Tlight3d {
  Tvector3d rotation;
  Tvector3d direction() const;
};

// The viewport's content: the objects in the order added, the camera, the
// light and the background colour.
class Tscene3d {
 public:
  Tcamera3d camera;
  Tlight3d light;
  TalphaColor background = 0xFFFFFFFFu;

  // Adds an object of a shape without data of its own (dummy, sphere, cube,
  // cone, cylinder); the scene owns it.
  Tobject3d& add(Tshape3d shape, Tmaterial3dP material = {}, int tag = 0);
  Tmesh3d& addmesh(Tmaterial3dP material = {}, int tag = 0);
  Tgrid3d& addgrid(int tag = 0);
  Ttext3d& addtext(const QString& text, Tmaterial3dP material = {}, int tag = 0);

  const std::vector<std::unique_ptr<Tobject3d>>& objects() const { return objects_; }
  // Removes the objects for which `remove` is true (keeping the order of the
  // others); a camera whose target goes looks at the origin.
  void removeif(const std::function<bool(const Tobject3d&)>& remove);
  void clear();

 private:
  template <class T>
  T& insert(std::unique_ptr<T> object, Tmaterial3dP material, int tag);
  std::vector<std::unique_ptr<Tobject3d>> objects_;
};

// The turn of an object's rotation angles applied to a vector (X, then Y, then Z).
Tvector3d rotated(Tvector3d v, Tvector3d degrees);

// The rotation angles in degrees that lay a cylinder or cone (standing along
// Y) along a direction d of the scene, the cone's apex (-Y) pointing along d:
// -acos(-d.y / |d|) about X, 90 - atan2(d.z, d.x) about Y (in the data's
// terms of the 3D windows, whose data (x, y, z) lie at scene (x, -z, y):
// -acos(dz / |d|) and 90 - atan2(dy, dx)). A direction of length 0 gives 0.
Tvector3d turntowards(Tvector3d d);

}  // namespace vemra
