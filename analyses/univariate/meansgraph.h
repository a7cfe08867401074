#pragma once
// The graph of cell means of the two-way ANOVA windows: the levels of one
// factor as categories along an axis from 0 to n + 1, and one line with
// symbols per level of the other factor through its cell means.

#include <QString>
#include <QStringList>

#include <cstdint>

#include <graph/grcontext.h>
#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

// What the graph shows: the cell means [A level][B level] of an r x c
// layout (from index 1), the level names of A and B and the data column's
// name.
struct Tmeansgraphdata {
  const TarrayDD* means = nullptr;
  std::int32_t r = 0, c = 0;
  QStringList anames, bnames;
  QString dataname;
};

// The means of an analysis of the record's first two group columns (A and
// B), titled by its first data column; no record: nothing to draw.
Tmeansgraphdata meansgraphdata(const Tmyarray* arr, const TarrayDD& means, std::int32_t r, std::int32_t c);

// Clears the graph and draws it: with byB false the categories are the r
// levels of A and there is one line per level of B, with byB true the other
// way round. Line l takes colour l - 1 of the graph's group colour scheme
// (grouppalette) and point symbol (l - 1) mod 16 (symbolname); the legend
// names the lines in their colours. flip puts the categories on the vertical
// axis. The value axis is titled by the data column's name; then the
// viewport is fitted and the category axis set to 0 .. n + 1, and the graph
// is rendered.
void meansgraph(grcontext& g, const Tmeansgraphdata& data, bool byB, bool flip);

}  // namespace vemra
