/*
 * Converts columns of angles and radii to Cartesian points in place, hands them to the shared row
 * scatter, then lays the circular grid and the viewport round them. The grid has to come after the
 * pairs, because its size R is the largest absolute radius, known only once each pair is
 * converted. An incomplete row is blanked in both coordinates and does not count towards R.
 */
#include "polarplot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <graph/builders.h>
#include <graph/ellipses.h>
#include <graph/lines.h>
#include <graph/textobjects.h>
#include <graph/viewport.h>
#include <numerics/numbertext.h>
#include <platform/alphacolors.h>

#include "rowscatter.h"
#include "seriesvalues.h"

namespace vemra {

namespace {

// Factors of R: the angle labels stand at 1.1 R, just outside the outer circle, and the viewport
// ends at 1.25 R, which leaves them room.
constexpr double polarlabeldistance = 1.1, polarmargin = 1.25;

// A circle of the grid about the centre, with its radius written at (0, r).
void polarcircle(grcontext& g, double r, bool value) {
  addellipse(g, 0, 0, r, r, 0, 0, claLightgray, TStrokeDash::Solid, 0, false, true);
  if (value) addtext(g, 0, r, 2, claBlack, generalfloattext(r, 4, 0, localedecimalseparator()), true);
}

void polargridlines(grcontext& g, double R, const Tpolaroptions& o) {
  const double d = polarlabeldistance * R;
  if (o.grid == Tpolargrid::coarse) {
    polarcircle(g, R, o.radiusvalues);
    polarcircle(g, R / 2, o.radiusvalues);
    addline(g, -R, 0, R, 0, 0, claLightgray, TStrokeDash::Solid, -1);
    addline(g, 0, -R, 0, R, 0, claLightgray, TStrokeDash::Solid, -1);
    const char* const math[] = {"0", "90", "180", "270"};
    const char* const geo[] = {"90", "0", "270", "180"};
    const double at[4][2] = {{d, 0}, {0, d}, {-d, 0}, {0, -d}};
    for (int k = 0; k < 4; ++k)
      addtextcenter(g, at[k][0], at[k][1], 2, claBlack, QLatin1String(o.geographic ? geo[k] : math[k]), true);
  } else if (o.grid == Tpolargrid::fine) {
    for (int k = 0; k <= 11; ++k) {
      // In the geographic convention the lines stay and just the labels move: 0 goes to pi/2, the
      // top, and 90 (k = 3) to angle 0, the right.
      const double t = k * std::numbers::pi / 6, tl = o.geographic ? (3 - k) * std::numbers::pi / 6 : t;
      addline(g, 0, 0, R * std::cos(t), R * std::sin(t), 0, claLightgray, TStrokeDash::Solid, -1);
      addtextcenter(g, d * std::cos(tl), d * std::sin(tl), 2, claBlack, QString::number(k * 30), true);
    }
    for (int k = 1; k <= 4; ++k) polarcircle(g, k * R / 4, o.radiusvalues);
  }
}

}  // namespace

void polarpoint(double a, double r, bool geographic, double& x, double& y) {
  double t = a * std::numbers::pi / 180;
  // Geographic 90 degrees with r = 2 gives t = 0 and so the point (2, 0), on the right.
  if (geographic) t = std::numbers::pi / 2 - t;
  x = r * std::cos(t);
  y = r * std::sin(t);
}

void setuppolarplot(grcontext& g) {
  g.axes = false;
  g.polargrid = true;
  g.frame = false;
}

void polarplot(grcontext& g, const Tcolumns& columns, const Tpolaroptions& o) {
  const int pairs = columns.numcolumns / 2;
  const bool grouped = pairs > 1 && o.bycolumns;
  const TarrayCol colors = seriescolors(g, pairs);
  updatescale(g);
  g.legend = grouped;
  if (!grouped) {
    g.xlabeltext = columns.columnlist[0]->name;
    g.ylabeltext = columns.columnlist[1]->name;
  }
  g.legendcolors = colors;

  Trowscatteroptions scatter;
  scatter.points = o.points;
  scatter.labels = o.labels;
  scatter.hulls = o.hulls;
  double rmax = 0;
  for (int p = 1; p <= pairs; ++p) {
    g.legendstringlist.append(columns.columnlist[static_cast<std::size_t>(2 * p - 2)]->name);
    Trowseries s = rowseries(columns, 2 * p - 1, 2 * p);
    for (std::ptrdiff_t i = 1; i < s.x.length(); ++i) {
      // Copies, since polarpoint writes its result over the same two cells.
      const double a = s.x[i], r = s.y[i];
      if (a == missingvalue || r == missingvalue) {
        s.x[i] = s.y[i] = missingvalue;
        continue;
      }
      polarpoint(a, r, o.geographic, s.x[i], s.y[i]);
      // A negative radius lands opposite its angle, so its size counts: angle 0 with r = -3 is
      // drawn at (-3, 0) and needs R = 3.
      rmax = std::max(rmax, std::abs(r));
    }
    if (o.line) addpolyline(g, s.x, s.y, 1, colors[p], TStrokeDash::Solid, false, -1);
    if (o.spokes)
      for (std::ptrdiff_t i = 1; i < s.x.length(); ++i)
        addline(g, 0, 0, s.x[i], s.y[i], 1, grouped ? colors[p] : s.rows.colors[i], TStrokeDash::Solid, 2);
    // The symbol numbers wrap after 16, so pair 17 has the symbol of pair 1.
    const Townstyle own{symbolname((p - 1) % 16), colors[p]};
    plotrowscatter(g, s, columns, scatter, false, grouped ? &own : nullptr);
  }

  // With radii that are all 0 or missing, the grid and the viewport would otherwise shrink to zero
  // size.
  const double R = rmax > 0 ? rmax : 1;
  polargridlines(g, R, o);
  setviewport(g, -polarmargin * R, polarmargin * R, -polarmargin * R, polarmargin * R);
}

}  // namespace vemra
