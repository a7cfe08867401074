#pragma once
// Sheets of real data whose results print long: R's iris and sleep data, and
// a table of negative values, values of five significant digits far from 1
// (written with exponents) and group names of 20 characters.

#include <vector>

#include "awkwardsheets.h"

namespace vemra::test {

// R's iris (150 rows; Species as the group column), R's sleep as two
// columns of paired values (the extra hours of sleep on drug 1 and drug 2),
// and the table of long numbers. The first two are tests/data/sheets/iris.txt
// and sleep.txt, written by R: write.table(iris, sep = "\t", quote = FALSE,
// row.names = FALSE), and the same of data.frame(drug1 = sleep$extra[1:10],
// drug2 = sleep$extra[11:20]).
const std::vector<Tawkwardsheet>& longnumbersheets();

// The sheet of longnumbersheets() with that name ("iris", "sleep" or "long
// numbers").
const Tawkwardsheet& longnumbersheet(const QString& name);

}  // namespace vemra::test
