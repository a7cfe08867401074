/*
 * Holds a scene's objects and the vector arithmetic for turning them. The add methods all go
 * through insert, which sets material and tag and appends to objects_, so the order of adding is
 * kept. Objects leave through removeif, which clear uses too, so the camera lets go of its target
 * before that object is destroyed.
 */
#include "scene3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vemra {

Tvector3d normalized(Tvector3d a) {
  const double length = std::sqrt(dot(a, a));
  return length > 0 ? (1 / length) * a : a;
}

Tvector3d rotated(Tvector3d v, Tvector3d degrees) {
  constexpr double radian = std::numbers::pi / 180;
  const double ca = std::cos(degrees.x * radian), sa = std::sin(degrees.x * radian);
  const double cb = std::cos(degrees.y * radian), sb = std::sin(degrees.y * radian);
  const double cg = std::cos(degrees.z * radian), sg = std::sin(degrees.z * radian);
  // Each turn works on the result of the one before, so their order matters. For example (0, 0, 1)
  // turned by (90, 0, 0) becomes (0, -1, 0), which is up.
  v = {v.x, v.y * ca - v.z * sa, v.y * sa + v.z * ca};
  v = {v.x * cb + v.z * sb, v.y, -v.x * sb + v.z * cb};
  return {v.x * cg - v.y * sg, v.x * sg + v.y * cg, v.z};
}

Tvector3d turntowards(Tvector3d d) {
  constexpr double degree = 180 / std::numbers::pi;
  const double length = std::sqrt(dot(d, d));
  if (!(length > 0)) return {};
  // The clamp keeps a quotient that rounding pushed past 1 from making acos return NaN. For d =
  // (1, 0, 0) the angles are -90 and 90: the apex (0, -1, 0) goes to (0, 0, 1), then to (1, 0, 0).
  return {-std::acos(std::clamp(-d.y / length, -1.0, 1.0)) * degree, 90 - std::atan2(d.z, d.x) * degree, 0};
}

Tvector3d Tlight3d::direction() const { return rotated({0, 0, 1}, rotation); }

Tmaterial3dP colormaterial(TalphaColor color) {
  auto m = std::make_shared<Tmaterial3d>();
  m->kind = Tmaterialkind::color;
  m->color = color;
  return m;
}

Tmaterial3dP lightmaterial(TalphaColor ambient, TalphaColor diffuse, const QImage& texture) {
  auto m = std::make_shared<Tmaterial3d>();
  m->kind = Tmaterialkind::light;
  m->ambient = ambient;
  m->diffuse = diffuse;
  m->texture = texture;
  return m;
}

Tmaterial3dP texturematerial(const QImage& texture) {
  auto m = std::make_shared<Tmaterial3d>();
  m->kind = Tmaterialkind::texture;
  m->texture = texture;
  return m;
}

template <class T>
T& Tscene3d::insert(std::unique_ptr<T> object, Tmaterial3dP material, int tag) {
  object->material = std::move(material);
  object->tag = tag;
  // Taken before the move empties the pointer; it stays valid while objects_ grows, since only the
  // pointers move.
  T& added = *object;
  objects_.push_back(std::move(object));
  return added;
}

Tobject3d& Tscene3d::add(Tshape3d shape, Tmaterial3dP material, int tag) {
  return insert(std::make_unique<Tobject3d>(shape), std::move(material), tag);
}

Tmesh3d& Tscene3d::addmesh(Tmaterial3dP material, int tag) {
  return insert(std::make_unique<Tmesh3d>(), std::move(material), tag);
}

Tgrid3d& Tscene3d::addgrid(int tag) { return insert(std::make_unique<Tgrid3d>(), nullptr, tag); }

Ttext3d& Tscene3d::addtext(const QString& text, Tmaterial3dP material, int tag) {
  Ttext3d& added = insert(std::make_unique<Ttext3d>(), std::move(material), tag);
  added.text = text;
  return added;
}

void Tscene3d::removeif(const std::function<bool(const Tobject3d&)>& remove) {
  std::vector<std::unique_ptr<Tobject3d>> kept;
  kept.reserve(objects_.size());
  for (auto& object : objects_) {
    if (!remove(*object)) {
      kept.push_back(std::move(object));
      continue;
    }
    // The object is still alive here: it is destroyed when objects_ is replaced after the loop.
    if (camera.target == object.get()) camera.target = nullptr;
  }
  objects_ = std::move(kept);
}

void Tscene3d::clear() {
  removeif([](const Tobject3d&) { return true; });
}

}  // namespace vemra
