#pragma once
// The result text of the point events window.

#include <QString>

#include <functional>

#include "pointevents.h"

namespace vemra {

// The result text in the program's result markup; number(x) writes a value.
QString pointeventstext(const Tpointevents& r, const std::function<QString(double)>& number);

}  // namespace vemra
