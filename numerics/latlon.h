#pragma once
// A point on the globe: latitude and longitude in decimal degrees.

namespace vemra {

struct Tlatlon {
  double lat = 0;
  double lon = 0;
  bool operator==(const Tlatlon&) const = default;
};

}  // namespace vemra
