/*
 * Turns two picture positions into a line's angle and length, and numeric rows into points whose
 * absent columns stay missing.
 */
#include "measurepoints.h"

#include <cmath>
#include <numbers>

namespace vemra {

void measureline(double x1, double y1, double x2, double y2, double& angle, double& length) {
  // The y difference is negated because picture y grows downwards: (0, 0) to (0, -5) gives 90
  // degrees.
  angle = std::atan2(-(y2 - y1), x2 - x1) * 180.0 / std::numbers::pi;
  while (angle < 0) angle += 360.0;
  length = std::hypot(x2 - x1, y2 - y1);
}

std::vector<Tmeasurepoint> measurepointsfrom(const Tmyarray& data) {
  std::vector<Tmeasurepoint> points(static_cast<std::size_t>(data.numrows));
  for (std::int32_t i = 1; i <= data.numrows; ++i) {
    Tmeasurepoint& p = points[static_cast<std::size_t>(i - 1)];
    p.x = data.arr[i][1];
    p.y = data.arr[i][2];
    if (data.numcolumns >= 3) p.angle = data.arr[i][3];
    if (data.numcolumns >= 4) p.length = data.arr[i][4];
  }
  return points;
}

}  // namespace vemra
