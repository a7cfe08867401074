#pragma once
// The scatter of rows and columns that the correspondence analysis windows
// share: the rows in their symbols and colours with black names, the columns
// as blue dots with blue names, and the group overlays of the rows (first
// group column). A point whose x or y is the missing value is not drawn, so
// rows or columns without a score simply stay off the plot.
//
//   Trowcolumnchecks checks = addrowcolumnchecks(column);
//   plotrowsandcolumns(g, points, *arr, rowcolumnoptions(checks, Trowcolumnorder::rowsfirst));

#include <QList>

#include <graph/grcontext.h>
#include <numerics/records.h>

class QCheckBox;
class QVBoxLayout;

namespace vemra {

// "Plot rows" (on), "Plot columns" (on), "Labels" (on), "Group labels",
// "Group legend", "Convex hulls (rows)", "95% ellipses (rows)" (off),
// appended to a column in this order; they change only the display.
struct Trowcolumnchecks {
  QCheckBox* rows;
  QCheckBox* columns;
  QCheckBox* labels;
  QCheckBox* grouplabels;
  QCheckBox* grouplegend;
  QCheckBox* hulls;
  QCheckBox* ellipses;
  QList<QCheckBox*> all() const { return {rows, columns, labels, grouplabels, grouplegend, hulls, ellipses}; }
};
Trowcolumnchecks addrowcolumnchecks(QVBoxLayout* column);

enum class Trowcolumnorder {
  // Rows, then hulls, ellipses, group names and legend whether or not the
  // rows are shown, then the columns.
  rowsfirst,
  // Columns, then rows with ellipses, hulls, group names and legend, the
  // overlays only while the rows are shown.
  columnsfirst,
};

struct Trowcolumnoptions {
  bool rows = true, columns = true, labels = true;
  bool grouplabels = false, grouplegend = false, hulls = false, ellipses = false;
  Trowcolumnorder order = Trowcolumnorder::rowsfirst;
};
Trowcolumnoptions rowcolumnoptions(const Trowcolumnchecks& checks, Trowcolumnorder order);

// Scores [1..rows] and [1..columns] of the plotted axes and the column names.
struct Trowcolumnpoints {
  TarrayD rx, ry, cx, cy;
  QStringList colnames;
};

// Adds the points, names and overlays to the graph as the options ask and
// sets the graph's legend flag; the caller scales and renders.
void plotrowsandcolumns(grcontext& g, const Trowcolumnpoints& p, const Tmyarray& data, const Trowcolumnoptions& o);

}  // namespace vemra
