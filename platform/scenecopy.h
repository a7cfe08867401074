#pragma once
// A scene copied for drawing elsewhere (on a run's task, while the window
// goes on changing its own scene), and the test whether a scene still looks
// as a copy drawn from it: every object, material, the camera and the light
// alike, so that a picture drawn from the copy may stand for the scene.

#include <memory>

#include "scene3d.h"

namespace vemra {

// The objects, their materials (copies of their own), the camera (aimed at
// the copy's counterpart of its target), the light and the background.
std::unique_ptr<Tscene3d> copyscene(const Tscene3d& scene);

// Whether the two scenes draw the same picture: the same objects in the same
// order with equal data and materials, the same camera, light and background.
bool samescene(const Tscene3d& a, const Tscene3d& b);

}  // namespace vemra
