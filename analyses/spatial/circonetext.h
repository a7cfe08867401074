#pragma once
// The "Statistics" text of the one-sample circular window and the help
// persona's note on Rao's test.

#include <QString>

namespace vemra {

struct Tcircone;

QString circonetext(const Tcircone& r);
QString circonenote(const Tcircone& r);

}  // namespace vemra
