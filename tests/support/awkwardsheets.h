#pragma once
// Sheets of the kind a scientist meets every week and a program easily
// mishandles: a single row, a constant column, a table that fits its model
// exactly, values near the ends of the number range, names in any script.

#include <QString>
#include <QStringList>

#include <ostream>
#include <vector>

#include "resultfaults.h"

namespace vemra {
class Tgrid;
}

namespace vemra::test {

// A data column of a sheet: its name, type ("-" or "Group") and cells from
// the first data row down ("?" or empty for a missing value).
struct Tsheetcolumn {
  QString name;
  QString type;
  QStringList cells;
};

struct Tawkwardsheet {
  QString name;            // what the sheet stands for, such as "one row"
  QStringList rownames;    // empty: the new sheet's numbers
  std::vector<Tsheetcolumn> columns;
};

// The sheets: one data row; two rows; a constant column; a column of zeros;
// a table of zeros; an exactly additive two-way table with decimals; values
// near 1E-300; values near 1E140; both beside ordinary values; counts with
// negative values; a column with every cell missing but one; a sheet in
// which every row misses one cell, so that no row is complete; names with
// blanks and letters beyond ASCII. A sheet's odd column is its first, so
// that a selection of one column meets it too.
const std::vector<Tawkwardsheet>& awkwardsheets();
// A sheet of a few thousand rows: the example sheet's four numeric columns,
// ten units apart, and its group column over 3000 rows, where sums of
// squares, Bayes factors and likelihoods outgrow the small sheets' by orders
// of magnitude.
const Tawkwardsheet& largesheet();

// Sheet 1 of the program made new and filled with the sheet, every data
// column selected; the first sheet in front.
void putsheet(const Tawkwardsheet& sheet);

// The smallest and largest magnitudes other than zero among the sheet's
// numbers.
Tdatascale datascale(const Tawkwardsheet& sheet);

// The example sheet as an awkward sheet's baseline: twenty rows of four
// numeric columns and a group column.
const Tawkwardsheet& examplesheet();

// Thirty specimens measured in millimetres and grams as a field biologist
// records them, with two or three decimals: five positive columns of
// different spreads and correlations (length, width, height, shell
// thickness, mass), no two values of a column equal, and a group column of
// three sites.
const Tawkwardsheet& measurementsheet();

// The sheet with every number times `factor`, written with as many digits
// as it takes to read back as exactly the product (for a power of two the
// number itself with another binary exponent), under the name given; text
// and missing cells as they are.
Tawkwardsheet scaledsheet(const Tawkwardsheet& sheet, double factor, const QString& name);

// The columns a sweep selects of a sheet: all of them, the first numeric
// column alone (the windows of one series), or the first two numeric
// columns with the group columns (the windows of two samples or a pair of
// variables, and those that split one column by its groups).
enum class Tselectionshape { allcolumns, onecolumn, twocolumns };
inline constexpr Tselectionshape selectionshapes[] = {Tselectionshape::allcolumns, Tselectionshape::onecolumn,
                                                      Tselectionshape::twocolumns};

// The sheet cut to the columns of that shape (its name kept), and what the
// shape is called in a report ("one column").
Tawkwardsheet shaped(const Tawkwardsheet& sheet, Tselectionshape shape);
QString shapename(Tselectionshape shape);
// For the test names' listing.
void PrintTo(Tselectionshape shape, std::ostream* out);

}  // namespace vemra::test
