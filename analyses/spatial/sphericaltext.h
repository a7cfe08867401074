#pragma once
// The mean direction label of the spherical statistics window.

#include <QString>

#include "spherical.h"

namespace vemra {

// The mean direction label: trend "; " plunge, each rounded to 3
// significant digits and written with 1 decimal in the locale's format; for
// planes the plunge is shown + 90 as a dip, and for strikes the trend - 90.
QString spheremeantext(const Tspheremean& m, Tsphereformat format);

}  // namespace vemra
