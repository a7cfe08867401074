/*
 * Adds the curves, bars, size bands and ternary points of the grain-size window to graphs that the
 * caller has emptied. grainsizeplot works from the raw weights and takes the percentages anew for
 * each sample, whereas grainsizeternary uses the finished statistics. Phi is minus psi throughout,
 * so the class between rows i and i + 1 runs from -psi[i + 1] to -psi[i].
 */
#include "grainsizeplots.h"

#include <graph/builders.h>
#include <graph/grouppalette.h>
#include <graph/polygons.h>
#include <graph/symbols.h>
#include <graph/textobjects.h>
#include <graph/viewport.h>
#include <platform/alphacolors.h>
#include <plots/ternary.h>
#include <plots/ternarymaps.h>

namespace vemra {

namespace {


// The cumulative curve of sample s: at the coarse bound -psi_(i+1) of each
// class, the percentage of the weight in classes 1..i.
void cumulativecurve(grcontext& g, const Tmyarray& a, const TarrayD& psi, std::int32_t s, double total,
                     TalphaColor color, bool points) {
  // There is one point per class, n - 1 in all, in slots 1 to n - 1. Weights 10, 30 and 60 give
  // 10, 40 and 100 at meshes 2, 3 and 4; the zero at mesh 1 is not drawn.
  const std::int32_t n = a.numrows;
  TarrayD x(n), y(n);
  double sum = 0;
  for (std::int32_t i = 1; i < n; ++i) {
    sum += grainweight(a, i, s);
    x[i] = -psi[i + 1];
    y[i] = 100 * sum / total;
  }
  addpolyline(g, x, y, 2, color, TStrokeDash::Solid, false, -1);
  if (points) plotxy(g, x, y, color, false);
}

// The bars of sample s, the count-th of `places` nested in each class.
void classbars(grcontext& g, const Tmyarray& a, const TarrayD& psi, std::int32_t s, double total, TalphaColor color,
               bool scale, int count, int places) {
  for (std::int32_t i = 1; i < a.numrows; ++i) {
    const double width = psi[i + 1] - psi[i];
    double h = 100 * grainweight(a, i, s) / total;
    // Gives percent per phi unit, so that the area of a bar, not its height, shows the share of a
    // wide class.
    if (scale) h /= width;
    // All bars of a class end at the same edge, and each later sample starts further in, so
    // earlier ones remain visible. With 4 places the third bar (count 2) starts a quarter of the
    // width in, and none starts beyond the middle.
    addrec(g, -psi[i + 1] + 0.5 * width * count / places, 0, -psi[i], h, 2, color, false, false);
  }
}

void sizeband(grcontext& g, double x1, double x2, TalphaColor color, const QString& label, double labelx) {
  // Bands reach up to g.yscaleend, so the y scale has to be final before they are added.
  addrec(g, x1, 0, x2, g.yscaleend, 1, color, true, true);
  addtextcenter(g, labelx, 0.95 * g.yscaleend, 3, claBlack, label, true);
}

void sizebands(grcontext& g, const TarrayD& psi, std::int32_t n) {
  // The label sits midway between 8 and the finest mesh: a pan at psi -10 gives a band from 8 to
  // 10 labelled at 9.
  if (-psi[1] > 8) sizeband(g, 8, -psi[1], 0xFFDDA0DDu, QStringLiteral("Mud"), (8 - psi[1]) / 2);
  sizeband(g, 4, 8, 0xFFADD8E6u, QStringLiteral("Silt"), 6);
  sizeband(g, -1, 4, 0xFFFFFF00u, QStringLiteral("Sand"), 1.5);
  if (-psi[n] < -1) sizeband(g, -psi[n], -1, 0xFFFFA500u, QStringLiteral("Gravel"), (-1 - psi[n]) / 2);
}

}  // namespace

void grainsizeplot(grcontext& g, const Tmyarray& a, const TarrayD& psi, const Tgrainplotoptions& o) {
  const std::int32_t samples = a.numcolumns - 1;
  g.reversex = o.reverse;
  TarrayCol palette;
  // A single sample needs no legend and is drawn in grey.
  g.legend = o.sample == 0;
  if (g.legend) {
    g.legendstringlist.clear();
    g.legendcolors = TarrayCol(a.numcolumns);
    grouppalette(palette, samples, g.discretecolorscheme);
  }
  int count = 0;
  // A lone sample gets the full class width. Otherwise the bars share it by the number of samples,
  // and count moves on only for those drawn.
  const int places = samples == 1 || o.sample != 0 ? 1 : samples;
  for (std::int32_t s = 1; s <= samples; ++s) {
    if (o.sample != 0 && o.sample != s) continue;
    double total = 0;
    for (std::int32_t i = 1; i < a.numrows; ++i) total += grainweight(a, i, s);
    if (total == 0) continue;  // no weight in any class: nothing to draw
    TalphaColor color = claGray;
    if (g.legend) {
      g.legendstringlist.append(a.colnames.value(s));
      // The palette counts from 0, samples and legend colours from 1.
      color = g.legendcolors[s] = palette[s - 1];
    }
    if (o.cumulative)
      cumulativecurve(g, a, psi, s, total, color, o.points);
    else
      classbars(g, a, psi, s, total, color, o.scale, count, places);
    ++count;
  }
  autoscale(g, true, true);
  // Keeps the x limits found by autoscale but starts y at 0. This comes before the bands, which
  // take their height from the scale.
  setviewport(g, g.xscalestart, g.xscaleend, 0, o.cumulative ? 100 : g.yscaleend);
  if (o.background) sizebands(g, psi, a.numrows);
}

void grainsizeternary(grcontext& g, const Tmyarray& a, const std::vector<Tgrainstats>& stats,
                      const Tgrainternaryoptions& o) {
  g.colorscale = o.density;
  g.colorscaletitle = QStringLiteral("Density");
  updatescale(g);
  g.ternarylabel1 = QStringLiteral("Gravel");
  g.ternarylabel2 = QStringLiteral("Mud");
  g.ternarylabel3 = QStringLiteral("Sand");
  addternarygrid(g, o.finegrid);
  const auto samples = static_cast<std::int32_t>(stats.size());
  TarrayD x(samples + 1), y(samples + 1);
  for (std::int32_t s = 1; s <= samples; ++s) {
    const Tgrainstats& t = stats[static_cast<std::size_t>(s - 1)];
    // A sample without percentages keeps the missing value in its slot, so s remains the index of
    // the same sample throughout.
    x[s] = y[s] = missingvalue;
    if (!t.defined) continue;
    // The order gravel, mud, sand has to agree with the three corner labels set above.
    ternaryposition(t.gravel, t.mud, t.sand, x[s], y[s]);
    adddot(g, x[s], y[s], 2, claBlack);
    addtext(g, x[s], y[s], 2, claBlack, a.colnames.value(s), o.labels);
  }
  if (o.density) addternarydensity(g, x, y);
  setviewport(g, 0, 1, 0, 1);
}

}  // namespace vemra
