/*
 * Duplicates a scene and compares two scenes by value. Copying goes object by object: addlike
 * makes the counterpart with the data of its shape, then copyscene sets what all objects have in
 * common. The order of the objects is the link between a scene and its copy, so the camera's
 * target is carried over and compared by its index, not by its address. A field added to an
 * object, a material, the camera or the light has to be handled in both the copying and the
 * comparing half.
 */
#include "scenecopy.h"

#include <algorithm>
#include <cstddef>

namespace vemra {

namespace {

Tmaterial3dP copymaterial(const Tmaterial3dP& material) {
  // An object gets a material of its own even where the source objects shared one, so later
  // changes to the source's materials do not reach the copy.
  return material ? std::make_shared<Tmaterial3d>(*material) : nullptr;
}

Tobject3d& addlike(Tscene3d& scene, const Tobject3d& object) {
  // The shape alone decides the cast here and in sameshapedata, so an object of shape mesh, grid
  // or text must have been made as that class, by addmesh, addgrid or addtext.
  switch (object.shape()) {
    case Tshape3d::mesh: {
      const auto& from = static_cast<const Tmesh3d&>(object);
      Tmesh3d& mesh = scene.addmesh();
      mesh.vertices = from.vertices;
      mesh.indices = from.indices;
      mesh.twosided = from.twosided;
      return mesh;
    }
    case Tshape3d::grid: {
      const auto& from = static_cast<const Tgrid3d&>(object);
      Tgrid3d& grid = scene.addgrid();
      grid.linecolor = from.linecolor;
      grid.opacity = from.opacity;
      grid.frequency = from.frequency;
      return grid;
    }
    case Tshape3d::text: {
      const auto& from = static_cast<const Ttext3d&>(object);
      Ttext3d& text = scene.addtext(from.text);
      text.boxwidth = from.boxwidth;
      text.boxheight = from.boxheight;
      text.boxdepth = from.boxdepth;
      text.align = from.align;
      text.facecamera = from.facecamera;
      text.labelgroup = from.labelgroup;
      text.labelindex = from.labelindex;
      return text;
    }
    default:
      return scene.add(object.shape());
  }
}

// The place of the camera's target among the objects; -1 without one.
std::ptrdiff_t targetindex(const Tscene3d& scene) {
  // A target that is not among the scene's objects also gives -1 and so counts as no target.
  const auto& objects = scene.objects();
  const auto found = std::find_if(objects.begin(), objects.end(),
                                  [&](const auto& object) { return object.get() == scene.camera.target; });
  return found == objects.end() ? -1 : found - objects.begin();
}

// Compares exactly, without a tolerance; a NaN coordinate makes a vector differ even from itself.
bool same(Tvector3d a, Tvector3d b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

bool samematerial(const Tmaterial3dP& a, const Tmaterial3dP& b) {
  // Two missing materials are alike; a missing one differs from any that is set.
  if (!a || !b) return !a && !b;
  return a->kind == b->kind && a->color == b->color && a->ambient == b->ambient && a->diffuse == b->diffuse &&
         a->texture == b->texture;
}

bool samevertex(const Tmeshvertex& a, const Tmeshvertex& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.u == b.u && a.v == b.v;
}

// Casts b by the shape of a, so both must have the same shape; sameobject tests that first.
bool sameshapedata(const Tobject3d& a, const Tobject3d& b) {
  switch (a.shape()) {
    case Tshape3d::mesh: {
      const auto& p = static_cast<const Tmesh3d&>(a);
      const auto& q = static_cast<const Tmesh3d&>(b);
      // The equal with both ends given also returns false when the numbers of vertices differ.
      return p.twosided == q.twosided && p.indices == q.indices &&
             std::equal(p.vertices.begin(), p.vertices.end(), q.vertices.begin(), q.vertices.end(), samevertex);
    }
    case Tshape3d::grid: {
      const auto& p = static_cast<const Tgrid3d&>(a);
      const auto& q = static_cast<const Tgrid3d&>(b);
      return p.linecolor == q.linecolor && p.opacity == q.opacity && p.frequency == q.frequency;
    }
    case Tshape3d::text: {
      const auto& p = static_cast<const Ttext3d&>(a);
      const auto& q = static_cast<const Ttext3d&>(b);
      return p.text == q.text && p.boxwidth == q.boxwidth && p.boxheight == q.boxheight &&
             p.boxdepth == q.boxdepth && p.align == q.align && p.facecamera == q.facecamera &&
             p.labelgroup == q.labelgroup && p.labelindex == q.labelindex;
    }
    default:
      return true;
  }
}

bool sameobject(const Tobject3d& a, const Tobject3d& b) {
  return a.shape() == b.shape() && same(a.position, b.position) && same(a.rotation, b.rotation) &&
         same(a.scale, b.scale) && a.tag == b.tag && a.visible == b.visible && samematerial(a.material, b.material) &&
         sameshapedata(a, b);
}

}  // namespace

std::unique_ptr<Tscene3d> copyscene(const Tscene3d& scene) {
  auto copy = std::make_unique<Tscene3d>();
  for (const auto& object : scene.objects()) {
    Tobject3d& added = addlike(*copy, *object);
    added.position = object->position;
    added.rotation = object->rotation;
    added.scale = object->scale;
    added.tag = object->tag;
    added.visible = object->visible;
    added.material = copymaterial(object->material);
  }
  // This also copies the pointer to the source's target, which must be replaced below, or the copy
  // would depend on an object of the other scene.
  copy->camera = scene.camera;
  const std::ptrdiff_t target = targetindex(scene);
  copy->camera.target = target < 0 ? nullptr : copy->objects()[static_cast<std::size_t>(target)].get();
  copy->light = scene.light;
  copy->background = scene.background;
  return copy;
}

bool samescene(const Tscene3d& a, const Tscene3d& b) {
  // Cheap tests come first, before the walk over all objects and their mesh data.
  if (!same(a.camera.position, b.camera.position) || a.camera.angleofview != b.camera.angleofview ||
      targetindex(a) != targetindex(b) || !same(a.light.rotation, b.light.rotation) || a.background != b.background)
    return false;
  return std::equal(a.objects().begin(), a.objects().end(), b.objects().begin(), b.objects().end(),
                    [](const auto& p, const auto& q) { return sameobject(*p, *q); });
}

}  // namespace vemra
