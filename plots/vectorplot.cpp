#include "vectorplot.h"

#include <cmath>
#include <numbers>

#include <graph/lines.h>
#include <graph/textobjects.h>
#include <graph/viewport.h>

namespace vemra {

QString vectorplotrefusal(const Tmyarray& arr) {
  return arr.numcolumns == 4 || arr.numcolumns == 5 ? QString()
                                                    : QStringLiteral("Four or five columns must be selected");
}

void setupvectorplot(grcontext& g) {
  g.axes = true;
  g.xlabels = false;
}

void vectorend(double x, double y, double a, double b, double c, bool angles, double& x2, double& y2) {
  if (angles) {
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
    const auto row = arr.arr[i];
    if (row[1] == missingvalue || row[2] == missingvalue || row[3] == missingvalue || row[4] == missingvalue)
      continue;
    double x2 = 0, y2 = 0;
    vectorend(row[1], row[2], row[3], row[4], c, o.angles, x2, y2);
    const double width = arr.numcolumns == 5 && row[5] != missingvalue ? row[5] : -1;
    const TalphaColor colour = arr.rowcolors[i];
    addarrow(g, row[1], row[2], x2, y2, 2, colour, o.headsize, width, o.filled ? 1 : 0, false);
    if (o.labels) addtext(g, (row[1] + x2) / 2, (row[2] + y2) / 2, 3, colour, arr.rownames.value(i - 1), true);
  }
  autoscale(g, true, true);
}

}  // namespace vemra
