#pragma once
// What the series windows of the Timeseries menu and the point pattern
// windows of the Spatial menu share beside the plot window frame: the busy state of their background task, the "Numbers" grid
// of series values, the sample interval typed in, and curves that leave out
// points that are not finite.

#include <QList>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

#include <graph/grcontext.h>
#include <numerics/arrays.h>

#include "plotframe.h"
#include "plotpage.h"

class QFormLayout;
class QLabel;
class QWidget;

namespace vemra {

class Tbusystate;
class Tgrid;
class Tplotframe;

// The first-time settings of a spectrum window's graph: axes with the two
// axis titles.
std::function<void(grcontext&)> seriesgraphsetup(const QString& xlabel, const QString& ylabel);

// The "Numbers" tab: a grid of `columns` data columns of the given width,
// the header row fixed, no fixed column.
Tgrid* addseriesgrid(Tplotframe& frame, int columns, int width);

// Inside one grid update: rows + 1 rows, the headers in row 0, and row i
// holding number(columns[c][i]) for i = 1..rows.
void fillseriesgrid(Tgrid& g, const QStringList& headers, const std::vector<const TarrayD*>& columns,
                    std::int32_t rows, const std::function<QString(double)>& number);

// The sample interval typed into an edit box: false, after the error box
// "Invalid numerical value for sample interval" or "Sample interval must be
// positive", when it is not a positive number; value is then untouched.
bool readsampleinterval(const QString& text, double& value);

// A solid polyline in layer 2 through the pairs x[i], y[i], i = 1..n, whose
// coordinates are both finite; false (nothing added) when there is none.
bool addfinitepolyline(grcontext& g, const TarrayD& x, const TarrayD& y, std::int32_t n, TalphaColor color);

}  // namespace vemra
