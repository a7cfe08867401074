/*
 * Checks a selection for drawable rows and turns its complete rows into arrows. vectorplotrefusal
 * and vectorplot share the test hasarrow, so an accepted selection has at least one arrow to draw.
 * vectorplot takes the end points from vectorend and fits the view last, once the arrows and
 * labels are in the graph.
 */
#include "vectorplot.h"

#include <cmath>
#include <numbers>

#include <graph/lines.h>
#include <graph/textobjects.h>
#include <graph/viewport.h>

namespace vemra {

namespace {

// Whether row i has its point and both vector components.
bool hasarrow(const Tmyarray& arr, std::int32_t i) {
  const auto row = arr.arr[i];
  return !ismissing(row[1]) && !ismissing(row[2]) && !ismissing(row[3]) && !ismissing(row[4]);
}

}  // namespace

QString vectorplotrefusal(const Tmyarray& arr) {
  if (arr.numcolumns != 4 && arr.numcolumns != 5) return QStringLiteral("Four or five columns must be selected");
  for (std::int32_t i = 1; i <= arr.numrows; ++i)
    if (hasarrow(arr, i)) return {};
  return QStringLiteral("No complete points in the selection");
}

void setupvectorplot(grcontext& g) {
  g.axes = true;
  g.xlabels = false;
}

void vectorend(double x, double y, double a, double b, double c, bool angles, double& x2, double& y2) {
  if (angles) {
    // An angle of 90 and a length of 2 with c = 1 take an arrow from (0, 0) to (0, 2).
    const double t = a * std::numbers::pi / 180;
    x2 = x + c * b * std::cos(t);
    y2 = y + c * b * std::sin(t);
  } else {
    x2 = x + c * a;
    y2 = y + c * b;
  }
}

void vectorplot(grcontext& g, const Tmyarray& arr, const Tvectoroptions& o) {
  updatescale(g);
  const double c = std::pow(10.0, o.scale);
  for (std::int32_t i = 1; i <= arr.numrows; ++i) {
    if (!hasarrow(arr, i)) continue;
    const auto row = arr.arr[i];
    double x2 = 0, y2 = 0;
    vectorend(row[1], row[2], row[3], row[4], c, o.angles, x2, y2);
    // -1 stands for the graph's own line width: used with four columns and where the fifth value
    // is missing.
    const double width = arr.numcolumns == 5 && row[5] != missingvalue ? row[5] : -1;
    const TalphaColor colour = arr.rowcolors[i];
    addarrow(g, row[1], row[2], x2, y2, 2, colour, o.headsize, width, o.filled ? 1 : 0, false);
    // rownames counts from 0, the rows from 1.
    if (o.labels) addtext(g, (row[1] + x2) / 2, (row[2] + y2) / 2, 3, colour, arr.rownames.value(i - 1), true);
  }
  autoscale(g, true, true);
}

}  // namespace vemra
