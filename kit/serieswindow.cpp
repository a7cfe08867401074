/*
 * Helpers for windows that show series of numbers: axis titles, a value table, a check of the
 * typed interval and a curve. The series are read from index 1, which in the table leaves row 0 to
 * the headers.
 */
#include "serieswindow.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>

#include <graph/builders.h>
#include <numerics/numbertext.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "plotframe.h"
#include "windowkit.h"

namespace vemra {

std::function<void(grcontext&)> seriesgraphsetup(const QString& xlabel, const QString& ylabel) {
  // The titles are captured by value, as the function returned can run after the arguments are
  // gone.
  return [xlabel, ylabel](grcontext& g) {
    g.axes = true;
    g.xlabeltext = xlabel;
    g.ylabeltext = ylabel;
  };
}

Tgrid* addseriesgrid(Tplotframe& frame, int columns, int width) {
  Tgrid* grid = frame.results->addgrid(QStringLiteral("Numbers"));
  grid->setcolcount(columns);
  grid->setfixedcols(0);
  for (int c = 0; c < columns; ++c) grid->setcolwidth(c, width);
  return grid;
}

void fillseriesgrid(Tgrid& g, const QStringList& headers, const std::vector<const TarrayD*>& columns,
                    std::int32_t rows, const std::function<QString(double)>& number) {
  g.beginupdate();
  g.setrowcount(rows + 1);
  for (int c = 0; c < headers.size(); ++c) g.setcell(c, 0, headers[c]);
  // Cells are addressed by column, then row. Each array must reach index rows.
  for (std::size_t c = 0; c < columns.size(); ++c)
    for (std::int32_t i = 1; i <= rows; ++i) g.setcell(static_cast<int>(c), i, number((*columns[c])[i]));
  g.endupdate();
}

bool readsampleinterval(const QString& text, double& value) {
  // The number is parsed into v, so that value changes only after both checks have passed.
  double v = 0;
  if (!editnumber(text, v)) {
    dialogs().showerror(QStringLiteral("Invalid numerical value for sample interval"));
    return false;
  }
  if (v <= 0) {
    dialogs().showerror(QStringLiteral("Sample interval must be positive"));
    return false;
  }
  value = v;
  return true;
}

bool addfinitepolyline(grcontext& g, const TarrayD& x, const TarrayD& y, std::int32_t n, TalphaColor color) {
  TarrayD fx(n + 1), fy(n + 1);
  std::int32_t count = 0;
  // With n = 4 and y[2] NaN, points 1, 3 and 4 move to places 1 to 3 and the arrays are cut to
  // length 4. The line then runs straight from point 1 to point 3.
  for (std::int32_t i = 1; i <= n; ++i)
    if (std::isfinite(x[i]) && std::isfinite(y[i])) {
      ++count;
      fx[count] = x[i];
      fy[count] = y[i];
    }
  if (count == 0) return false;
  fx.setlength(count + 1);
  fy.setlength(count + 1);
  addpolyline(g, fx, fy, 2, color, TStrokeDash::Solid, false, -1);
  return true;
}

}  // namespace vemra
