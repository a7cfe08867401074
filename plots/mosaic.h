#pragma once
// The drawing of the "Mosaic plot" window: a two- or three-way table of
// counts as tiles whose widths are the shares of their columns (within their
// band) and whose heights are the shares of the cells within their columns,
// so that areas are proportional to the counts.

#include <QString>
#include <QStringList>

#include <graph/grcontext.h>
#include <numerics/records.h>

namespace vemra {

// The table of a selection: B bands (1 without a third group column) of K
// columns of M tile categories. count[b][k][m] is the cell's count (a
// missing value counts as 0); present[b][k][m] is 0 for a cell that no
// selected row gives (a group combination that does not occur), which has
// neither tile nor gap.
struct Tmosaictable {
  int dims = 2;                // 2 for a two-way table, 3 for three-way
  bool groups = false;         // the table comes from group columns
  int B = 1, K = 0, M = 0;
  TarrayDDD count;             // [1..B][1..K][1..M]
  TarrayIII present;           // the number of selected rows that give the cell
  QStringList bandnames, columnnames, tilenames;  // band b at entry b - 1, ...
};

struct Tmosaicoptions {
  double spacing = 2;     // the gap between tiles, columns and bands
  int annotation = 0;     // 0 "None", 1 "Given values", 2 "Percentages" of the grand total
  bool hidezero = false;  // "Hide zero cells": tiles whose height is not above 0 are not drawn
};

// The message that refuses the selection ("Too many columns - must be either
// 2, or 1 with groups", "Must have either 2 or 3 group columns", "Duplicate
// group assignments - must be unique"), or an empty text.
QString mosaicrefusal(const Tmyarray& arr);
// The table of an accepted selection: two data columns give a two-way table
// of the rows (tiles) by the columns; one data column with two group
// columns gives the columns from the second group column and the tiles from
// the first; with three group columns the bands come from the first, the
// columns from the second and the tiles from the third. A row without a
// label in one of these group columns belongs to no cell.
Tmosaictable mosaictable(const Tmyarray& arr);

// The first-time settings of the window's graph: no axes, no frame.
void setupmosaic(grcontext& g);
// The "Spacing: " label of the spacing track bar.
QString mosaicspacingtext(double spacing);

// Adds the tiles, their texts and labels to the emptied graph and sets the
// viewport. A column, band or cell whose counts sum to 0 draws no tiles and
// no texts (its tiles' gaps remain); a grand total of 0 leaves the labels.
void mosaicplot(grcontext& g, const Tmosaictable& t, const Tmosaicoptions& o);

}  // namespace vemra
