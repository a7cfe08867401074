#pragma once
// What the window "Row colors/symbols" takes from a selection record: the
// first values of its group grid, the group symbols of "Auto symbols" and the
// row colours of "Value colors".

#include <QString>

#include <vector>

#include <numerics/arrays.h>

namespace vemra {

struct Tmyarray;

// One group of the first group column as the group grid first shows it.
struct Trowgroup {
  QString name;
  TalphaColor color = 0xFF000000u;  // the fill of its Color cell
  QString colortext;                 // its Color cell's text: set only when all rows share a colour
  QString symbol = QStringLiteral("Dot");
};

// The groups 1 to numgroups1 of the record (the single group "All" without a
// group column). A group whose rows all have one symbol shows it, one whose
// rows all have one colour (compared as colour text) shows that colour;
// rows in the "?" group belong to no group.
std::vector<Trowgroup> rowgroups(const Tmyarray& a);

// The symbol "Auto symbols" gives group g (from 1): the sixteen drawn
// symbols in turn.
QString autosymbol(int g);

// The opaque colour of a value between minimum and maximum on ramp 0 to 5
// ("Cold-hot", "Grayscale", "Flame", "Autumn", "Correlation", "Blue-yellow"),
// never inverted; 0.5 of the ramp when minimum and maximum are equal. A
// missing value gives white.
TalphaColor color_map(double value, double minimum, double maximum, int scheme);

// The colours "Value colors" gives the rows of the record by their value in
// its first data column, which must exist: element i - 1 for row i, 0 (no
// colour) for a row without a value. Empty when no row has a value.
std::vector<TalphaColor> valuecolors(const Tmyarray& a, int scheme);

}  // namespace vemra
