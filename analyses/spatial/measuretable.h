#pragma once
// The table of the points measured on a picture.

#include <QStringList>

#include <vector>

#include "measurepoints.h"

namespace vemra {

// The grid rows of the points: number, x, y and, with an angle, angle and
// length, rounded to one decimal (half to even) in the locale's format.
std::vector<QStringList> measurerows(const std::vector<Tmeasurepoint>& points);

}  // namespace vemra
