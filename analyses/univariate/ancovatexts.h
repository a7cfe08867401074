#pragma once
// The text of the "One-way ANCOVA" window, in the program's result markup.

#include <QString>

#include "ancova.h"

namespace vemra {

// The result text: the test of the adjusted means and the test of slopes,
// the numbers through the document's decimal setting.
QString ancovatext(const Tancova& a);

}  // namespace vemra
