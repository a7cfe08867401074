#pragma once
// The result text of the two-way repeated measures ANOVA window.

#include <QString>

#include "twowayrepmeas.h"

namespace vemra {

// The result text: the table of the effects and their error terms.
QString twowayrepmeastext(const Ttwowayrepmeas& t);

}  // namespace vemra
