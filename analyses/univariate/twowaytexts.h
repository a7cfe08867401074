#pragma once
// The result text of the two-way ANOVA window.

#include <QString>

#include "twowayanova.h"

namespace vemra {

// The result text: title, table and (random effects) the variance
// components; aname and bname are the factors' names (group column names).
QString twowaytext(const Ttwowayanova& t, const QString& aname, const QString& bname);

}  // namespace vemra
