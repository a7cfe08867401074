#pragma once
// What one run of a command on a sheet shows against a run on the same
// sheet times a factor: each window's numbers, unavailable values, graphs
// and axes. A change of unit changes no result but the numbers' size, so a
// number of the run times the factor is the number of the run in the
// sheet's own unit times a power of the factor (0 for t, p, r and other
// numbers without a unit, 1 for means and scores, 2 for variances), within
// the digits printed; its graphs draw what the graphs in the sheet's own
// unit draw, over the axes' ranges times a power of the factor.

#include <QString>

#include <map>
#include <vector>

#include "shownruns.h"

namespace vemra::test {

// One difference found: its kind ("unavailable", "empty graph", "fewer
// marks", "flattened marks", "axis", "number"), the window's caption and
// what shows it (a table's or graph's place, a number's table and cell as
// "table | cell", an axis as "graph | x"), the texts compared, and whether
// it shows once the window's compute buttons were pressed.
struct Tunitdifference {
  QString kind;
  QString window;
  QString what;
  QString detail;
  bool pressed = false;
};

// The power of the factor found for each number and axis of a command's
// windows at an earlier factor, by the window, table, cell and number: a
// later factor must follow the same power.
using Tunitpowers = std::map<QString, int>;

// The differences of each window of the scaled run from the window of the
// same name in the run in the sheet's own unit (message boxes aside).
std::vector<Tunitdifference> unitdifferences(const Tshownrun& own, const Tshownrun& scaled, double factor,
                                             Tunitpowers& powers);

}  // namespace vemra::test
