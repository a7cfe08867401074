#pragma once
// The "Overall statistics" and "MANOVA" text of the 2D and 3D landmark
// regression windows.

#include <QString>

#include <functional>

#include "landmarkregression.h"

namespace vemra {

// The "Overall statistics" and "MANOVA" result text, numbers written by `number`.
QString landmarkregressiontext(const Tlandmarkregression& r, const std::function<QString(double)>& number);

}  // namespace vemra
