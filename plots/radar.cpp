#include "radar.h"

#include <QFontMetricsF>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

#include <graph/builders.h>
#include <graph/canvas.h>
#include <graph/ellipses.h>
#include <graph/lines.h>
#include <graph/polygons.h>
#include <graph/textobjects.h>
#include <graph/ticks.h>
#include <graph/viewport.h>
#include <numerics/numbertext.h>
#include <numerics/series.h>
#include <platform/alphacolors.h>

namespace vemra {

namespace {

constexpr double radaraxislength = 1.2, radarringlimit = 1.15;

// The largest value of the selection, -infinity when none is present.
double radarmaximum(const Tmyarray& arr) { return presentrange(arr.arr, arr.numrows, arr.numcolumns).hi; }

void radarrings(grcontext& g, int A, double b, const Tradaroptions& o) {
  const Tniceticks ticks = niceticks(0, b, o.fine ? 9 : 5);
  if (!(ticks.step > 0)) return;
  // The rings stay below 1.15 b: about 1.15 times as many as the ticks asked
  // for; the count bounds a run whose step is lost in rounding.
  double r = ticks.first == 0 ? ticks.step : ticks.first;
  for (int ring = 0; ring <= 2 * ticks.count && r < radarringlimit * b; ++ring, r += ticks.step) {
    if (o.grid == Tradargrid::radar) {
      for (int j = 1; j <= A; ++j) {
        const double t1 = (j - 1) * 2 * std::numbers::pi / A, t2 = j * 2 * std::numbers::pi / A;
        addline(g, r * std::cos(t1), r * std::sin(t1), r * std::cos(t2), r * std::sin(t2), 0, claGray,
                TStrokeDash::Solid, -1);
      }
    } else {
      addellipse(g, 0, 0, r, r, 2 * std::numbers::pi, 0, claGray, TStrokeDash::Solid, 0, true, true);
    }
    addtextcenter(g, r, -b / 16, 1, claBlack, floattostr(r), true);
  }
}

// Every how many of the A axes a name is written, so that no two names at
// the axes' tips print over each other (150 rows of one column would): round
// the circle neighbouring names must stand apart by the diagonal of the
// largest name's box, the distance needed where the circle runs aslant.
int radarnamestride(const grcontext& g, const QStringList& names, int A, double b) {
  if (!g.bitmap || g.bitmap->isNull()) return 1;
  const QFontMetricsF metrics(canvasfont(g.font, g.fontsize, *g.bitmap), g.bitmap);
  double widest = 0;
  for (const QString& name : names) widest = std::max(widest, metrics.horizontalAdvance(name));
  const double pixels = std::min(std::fabs(g.scalex), std::fabs(g.scaley));
  const double apart = 2 * radaraxislength * b * std::sin(std::numbers::pi / A) * pixels;
  return labelstride(apart, std::hypot(widest, metrics.height()));
}

}  // namespace

QString radarrefusal(const Tmyarray& arr) {
  if (arr.numrows == 0 || arr.numcolumns == 0) return QStringLiteral("No data selected");
  if (arr.numcolumns == 2) return QStringLiteral("Either one, or at least three, columns must be given");
  return {};
}

void setupradar(grcontext& g) {
  g.axes = false;
  g.frame = false;
  g.filledpoly = true;
}

void radarplot(grcontext& g, const Tmyarray& arr, const Tradaroptions& o) {
  updatescale(g);
  const std::int32_t M = arr.numrows, N = arr.numcolumns;
  const bool onecolumn = N == 1;
  const double found = radarmaximum(arr);
  const double b = found > 0 ? found : 1;
  const int A = onecolumn ? M : N;
  const auto angle = [A](int j) { return (j - 1) * 2 * std::numbers::pi / A; };
  setviewport(g, -1.4 * b, 1.4 * b, -1.3 * b, 1.3 * b);
  const QStringList names = onecolumn ? arr.rownames.mid(0, M) : arr.colnames.mid(0, N);
  const int stride = radarnamestride(g, names, A, b);

  for (int j = 1; j <= A; ++j) {
    const double t = angle(j), ex = radaraxislength * b * std::cos(t), ey = radaraxislength * b * std::sin(t);
    addline(g, 0, 0, ex, ey, 1, claBlack, TStrokeDash::Solid, -1);
    if ((j - 1) % stride != 0) continue;
    const QString name = names.value(j - 1);
    if (t > std::numbers::pi / 2 && t < 3 * std::numbers::pi / 2)
      addtextright(g, ex, ey, 1, claBlue, name, true);
    else
      addtext(g, ex, ey, 1, claBlue, name, true);
  }

  g.legend = M > 1 && N > 1;
  if (g.legend) {
    g.legendstringlist = arr.rownames.mid(0, M);
    g.legendcolors = arr.rowcolors;
  }

  const std::int32_t P = onecolumn ? 1 : M;
  for (std::int32_t i = 1; i <= P; ++i) {
    const TalphaColor c = arr.rowcolors[i];
    QPolygonF profile;
    for (int k = 1; k <= A; ++k) {
      const double v = onecolumn ? arr.arr[k][1] : arr.arr[i][k];
      const double r = v == missingvalue ? 0 : v;
      profile << QPointF(r * std::cos(angle(k)), r * std::sin(angle(k)));
    }
    addvertices(g, otype::Polygon, profile, 0, c);
    if (o.points)
      for (const QPointF& p : profile) addsymbol(g, p.x(), p.y(), 1, arr.rowsymbols.value(i - 1), arr.rownames.value(i - 1), c);
  }

  if (o.grid != Tradargrid::none && found > 0) radarrings(g, A, b, o);
}

}  // namespace vemra
