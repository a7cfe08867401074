#pragma once
// The points measured on a picture: pixel positions (x from the left edge,
// y upwards from the bottom edge) with an optional line from each point, its
// angle and length.

#include <vector>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

struct Tmeasurepoint {
  double x = 0;
  double y = 0;
  double angle = missingvalue;   // degrees, 0 to below 360, counter-clockwise from +x
  double length = missingvalue;  // pixels
};

// The angle and length of the line from (x1, y1) to (x2, y2), both in picture
// pixels with y downwards: angle = atan2(-(y2 - y1), x2 - x1) in degrees,
// raised by 360 while negative.
void measureline(double x1, double y1, double x2, double y2, double& angle, double& length);

// One point per row of a selection of at least two columns: x, y, then angle
// and length when the selection has them.
std::vector<Tmeasurepoint> measurepointsfrom(const Tmyarray& data);

}  // namespace vemra
