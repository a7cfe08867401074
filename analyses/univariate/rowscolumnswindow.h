#pragma once
// The selection as a rows x columns table of one value per cell, for the
// no-replication and intraclass correlation windows.

#include "rowscolumns.h"

namespace vemra {

// Fetches the selection and splits it (rowscolumns), or shows the refusal
// ("At least 2 rows and 2 columns required", "Missing values not supported",
// "Zero error sum-of-squares, can not continue") and returns false.
bool fetchrowscolumns(Trowscolumns& split);

}  // namespace vemra
