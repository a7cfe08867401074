#pragma once
// The check that the windows reading a selection as counts share (the
// contingency table, the stack of 2 x 2 tables, the risk and odds table): a
// count is never negative, and a test of a table with a negative cell would
// give a plainly wrong result.

#include <QString>

#include <numerics/records.h>

namespace vemra {

// "Negative values not supported" when a data cell of the selection is
// negative (missing cells are not looked at); empty otherwise.
QString negativecountrefusal(const Tmyarray& selection);

}  // namespace vemra
