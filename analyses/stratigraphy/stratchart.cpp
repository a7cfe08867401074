/*
 * Lays out and draws a chart of side-by-side panels that share one vertical level scale.
 * settlescales first fixes each panel's value range from its data or its X texts; drawchart then
 * computes the level scale once and hands each panel to redrawgraph at a running x offset.
 * dconvert and transpoint turn levels and values into pixels. Lines and labels go to the canvas
 * and, while exporter is set, to the export document as well. chartwidth is a running sum, so
 * panels must be added, removed and resized through the three methods that adjust it.
 */
#include "stratchart.h"

#include <algorithm>
#include <cmath>

#include <files/changecommas.h>
#include <kit/document.h>
#include <graph/canvas.h>
#include <graph/ticks.h>
#include <numerics/numbertext.h>
#include <numerics/truncate.h>
#include <platform/alphacolors.h>

#include "stratexport.h"
#include "stratscale.h"
#include "strattypeplots.h"

namespace vemra {

namespace {
constexpr double stratnovalue = 2147483647.0;  // the level range without levels runs from it to its negative
constexpr int panelgap = 20;                    // pixels right of a drawing area
constexpr int valueticks = 5;                   // marks of a value axis' scale

bool textcolumn(const Tcolumn& c) { return c.datatype == QLatin1String("String"); }
}  // namespace

void Tstratchart::addpanel() {
  panels.emplace_back();
  chartwidth += panels.back().graphwidth;
}

void Tstratchart::removepanel(int i) {
  // The width is read before the erase; afterwards index i names the next panel or none.
  chartwidth -= panels[static_cast<std::size_t>(i)].graphwidth;
  panels.erase(panels.begin() + i);
}

void Tstratchart::setpanelwidth(int i, int width) {
  Tspanelsettings& p = panels[static_cast<std::size_t>(i)];
  // Only the difference is added, so this must run while graphwidth still holds the old width:
  // going from 100 to 150 widens the chart by 50.
  chartwidth += width - p.graphwidth;
  p.graphwidth = width;
}

void Tstratchart::bracketlevels(double& bottoml, double& topl) const {
  double lowest = HUGE_VAL, highest = -HUGE_VAL;
  bool any = false;
  if (columns) {
    for (const Tspanelsettings& p : panels) {
      if (p.level < 0 || p.level >= columns->numcolumns) continue;
      const Tcolumn& c = *columns->columnlist[static_cast<std::size_t>(p.level)];
      if (textcolumn(c)) continue;
      // Column values are stored from index 1 to nall.
      for (int i = 1; i <= c.nall; ++i) {
        const double v = c.vec[i];
        if (v == missingvalue) continue;
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        any = true;
      }
    }
  }
  // Without any value the range is inverted on purpose: in elevation mode the bottom becomes
  // 2147483647 and the top its negative. extendlevels then changes nothing, because min and max
  // both keep the present level.
  if (!any) {
    lowest = stratnovalue;
    highest = -stratnovalue;
  }
  bottoml = depth ? highest : lowest;
  topl = depth ? lowest : highest;
}

void Tstratchart::extendlevels() {
  double b = 0, t = 0;
  bracketlevels(b, t);
  bottomlevel = depth ? std::max(bottomlevel, b) : std::min(bottomlevel, b);
  toplevel = depth ? std::min(toplevel, t) : std::max(toplevel, t);
}

// bottomlevel and toplevel must differ, as their difference is the divisor. With height 375 and
// margins of 40 the span is 295 pixels: for levels 0 to 100, level 20 lies at 40 + 59 = 99 as a
// depth and at 335 - 59 = 276 as an elevation.
double Tstratchart::dconvert(double d) const {
  const double span = chartheight - topmargin - botmargin;
  if (depth) return topmargin + (d - toplevel) * span / (bottomlevel - toplevel);
  return chartheight - botmargin - (d - bottomlevel) * span / (toplevel - bottomlevel);
}

bool Tstratchart::levelinside(double d) const {
  // Both ends count as inside. A range given in reverse for the mode contains no level.
  return depth ? toplevel <= d && d <= bottomlevel : bottomlevel <= d && d <= toplevel;
}

bool Tstratchart::inside(int g, double d, double x) const {
  const Tspanelsettings& p = panels[static_cast<std::size_t>(g - 1)];
  return levelinside(d) && p.xstart <= x && x <= p.xend;
}

// Overwrites d and x with pixels and does not clip; inside tests the original values, so it has to
// be asked before this call.
void Tstratchart::transpoint(int g, int startx, double& d, double& x) const {
  const Tspanelsettings& p = panels[static_cast<std::size_t>(g - 1)];
  d = dconvert(d);
  // The gap is left out of the scale. With startx 50, graphwidth 100 and a range of 0 to 100,
  // value 25 lands at 50 + 25 * 80 / 100 = 70. xstart and xend must differ.
  x = startx + (x - p.xstart) * (p.graphwidth - panelgap) / (p.xend - p.xstart);
}

bool Tstratchart::redrawchart(Tcanvas& canvas, bool resetscale) {
  const bool mismatch = settlescales(resetscale);
  drawchart(canvas);
  return mismatch;
}

bool Tstratchart::settlescales(bool resetscale) {
  bool mismatch = false;
  for (Tspanelsettings& p : panels) {
    if (beyondset(p)) {
      // One bad panel does not stop the loop; the others still get their ranges.
      mismatch = true;
      continue;
    }
    // datarange has to come first, since takexrange writes the range it finds into the texts.
    // Without a column set a reset is not possible and the texts decide instead.
    if (resetscale && columns) datarange(p);
    takexrange(p, resetscale && columns);
  }
  return mismatch;
}

void Tstratchart::drawchart(Tcanvas& canvas) {
  canvas.setfont(fontname, fontsizevalue);
  fontsize = static_cast<int>(truncate(fontsizevalue));
  canvas.clear(claWhite);
  int ifault = 0;
  // SCALE gets the smaller level first in both modes: the top level for depths, the bottom level
  // for elevations. The resulting valmin, step and valmax serve the level ticks of every panel.
  if (depth)
    SCALE(toplevel, bottomlevel, levelticks, valmin, step, valmax, ifault, maxdecimals);
  else
    SCALE(bottomlevel, toplevel, levelticks, valmin, step, valmax, ifault, maxdecimals);
  int x = leftmargin;
  for (std::size_t g = 0; g < panels.size(); ++g) {
    redrawgraph(canvas, static_cast<int>(g) + 1, x);
    x += panels[g].graphwidth;
  }
}

QByteArray Tstratchart::exportchart(Tcanvas& canvas, Tstratformat format, bool& mismatch) {
  Tstratexport document(format, chartwidth, chartheight, fontname, static_cast<int>(truncate(fontsizevalue)));
  exporter = &document;
  // Clears exporter on every way out, including an exception during the redraw, so that it does
  // not keep pointing at the local document.
  struct Tclose {
    Tstratexport*& open;
    ~Tclose() { open = nullptr; }
  } close{exporter};
  mismatch = redrawchart(canvas, false);
  return document.document();
}

// Without a column set no panel counts as beyond it, so axes can be drawn before any data is
// there. The negative test covers a combo box with no selection, whose index is -1.
bool Tstratchart::beyondset(const Tspanelsettings& p) const {
  if (!columns) return false;
  const auto beyond = [numcolumns = columns->numcolumns](int i) { return i < 0 || i >= numcolumns; };
  return beyond(p.level) || beyond(p.datastart) || beyond(p.dataend);
}

void Tstratchart::redrawgraph(Tcanvas& canvas, int g, int startx) {
  const Tspanelsettings& p = panels[static_cast<std::size_t>(g - 1)];
  canvas.strokecolor = canvas.fillcolor = claBlack;
  canvas.dash = TStrokeDash::Solid;
  canvas.thickness = 1;
  const int W = p.graphwidth, H = chartheight;
  const double right = startx + W - panelgap;
  const double w = canvas.textwidth(p.title), h = canvas.textheight(p.title);
  canvas.filltext(QRectF(QPointF(startx, 2), QPointF(right, 2 + h)), p.title, Ttextalign::center,
                  Ttextalign::center, 1);
  const double middle = startx + (W - panelgap) / 2.0;
  // The export takes two positions for one text: an anchor point with y counted down from the top,
  // and the text's left edge with y counted up from the bottom.
  if (exporter) exporter->text(p.title, QPointF(middle, 12), "middle", QPointF(middle - w / 2, H - 12), true);
  if (p.levelsleft) line(canvas, startx, topmargin, startx, H - botmargin);
  if (p.levelsright) line(canvas, right, topmargin, right, H - botmargin);
  if ((p.levelsleft || p.levelsright) && bottomlevel != toplevel) drawlevelticks(canvas, p, startx);

  // The title and level axes are already drawn here; the value axis, its ticks and the data need
  // valid columns.
  if (beyondset(p)) return;
  line(canvas, startx, H - botmargin, right, H - botmargin);
  // The types from stacked on get no value ticks. Equal ends are skipped because drawvalueticks
  // divides by their difference.
  if (p.type <= static_cast<int>(Tpaneltype::bars) && p.xstart != p.xend) drawvalueticks(canvas, p, startx);
  if (columns) drawpaneldata(*this, canvas, g, startx);
}

void Tstratchart::line(Tcanvas& canvas, double x1, double y1, double x2, double y2) {
  canvas.drawline(QPointF(x1, y1), QPointF(x2, y2), 1);
  if (exporter) exporter->line(x1, y1, x2, y2);
}

void Tstratchart::drawlevelticks(Tcanvas& canvas, const Tspanelsettings& p, int startx) {
  const double right = startx + p.graphwidth - panelgap;
  // The level range as levelinside takes it: none when given in reverse.
  const double lower = depth ? toplevel : bottomlevel, upper = depth ? bottomlevel : toplevel;
  const double H = chartheight;
  for (const Tstrattick& tick : stratticks(valmin, step, valmax, levelticks, lower, upper, maxdecimals)) {
    const double y = dconvert(tick.value);
    const QString& label = tick.label;
    const double w = canvas.textwidth(label), h = canvas.textheight(label);
    if (p.levelsleft) line(canvas, startx - 5, y, startx, y);
    if (p.levelsright) line(canvas, right, y, right + 5, y);
    if (p.levelsleft) {
      // The label box ends 7 pixels left of the axis, 2 pixels clear of the 5-pixel mark.
      canvas.filltext(QRectF(QPointF(startx - 7 - w, y - h / 2), QPointF(startx - 7, y + h / 2)), label,
                      Ttextalign::center, Ttextalign::center, 1);
      if (exporter)
        exporter->text(label, QPointF(startx - 7, y + 4), "end", QPointF(startx - 7 - w, H - y - 3), false);
    }
    if (p.levelsright) {
      canvas.filltext(QRectF(QPointF(right + 7, y - h / 2), QPointF(right + 7 + w, y + h / 2)), label,
                      Ttextalign::center, Ttextalign::center, 1);
      if (exporter) exporter->text(label, QPointF(right + 7, y + 4), "", QPointF(right + 7, H - y - 3), false);
    }
  }
}

void Tstratchart::drawvalueticks(Tcanvas& canvas, const Tspanelsettings& p, int startx) {
  double first = 0, tickstep = 0, end = 0;
  int ifault = 0, decimals = 0;
  SCALE(p.xstart, p.xend, valueticks, first, tickstep, end, ifault, decimals);
  if (ifault != 0) return;
  const double base = chartheight - botmargin;
  const double scale = (p.graphwidth - panelgap) / (p.xend - p.xstart);
  const std::vector<Tstrattick> ticks = stratticks(first, tickstep, end, valueticks, p.xstart, p.xend, decimals);
  // Every tick has its mark; where labels would print over their neighbours
  // they are thinned out as on the graph engine's axes.
  double widest = 0;
  for (const Tstrattick& tick : ticks) widest = std::max(widest, canvas.textwidth(tick.label));
  // Pixels between neighbouring marks. A range of 0 to 100 on 80 pixels with a step of 20 gives
  // 16, so labels up to 16 pixels wide are all printed and wider ones are thinned by the stride.
  const double spacing = tickstep * scale;
  const std::size_t stride = spacing >= widest ? 1 : static_cast<std::size_t>(labelstride(spacing, widest));
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    const double x = startx + (ticks[i].value - p.xstart) * scale;
    line(canvas, x, base, x, base + 5);
    if (i % stride != 0) continue;
    const QString& label = ticks[i].label;
    const double w = canvas.textwidth(label), h = canvas.textheight(label);
    canvas.filltext(QRectF(QPointF(x - w / 2, base + 7), QPointF(x + w / 2, base + 7 + h)), label,
                    Ttextalign::center, Ttextalign::center, 1);
    if (exporter) exporter->text(label, QPointF(x, base + 14), "middle", QPointF(x - w / 2, botmargin - 14), false);
  }
}

void Tstratchart::datarange(Tspanelsettings& p) const {
  p.xstart = HUGE_VAL;
  p.xend = -HUGE_VAL;
  bool any = false;
  const Tcolumn& levels = *columns->columnlist[static_cast<std::size_t>(p.level)];
  // A text column holds no levels, so no row counts and the range falls back to 0 to 100.
  const int n = textcolumn(levels) ? 0 : levels.nall;
  for (int k = p.datastart; k <= p.dataend; ++k) {
    const Tcolumn& c = *columns->columnlist[static_cast<std::size_t>(k)];
    if (textcolumn(c)) continue;
    // A row counts only when it has both a level and a value, and rows past the shorter column are
    // ignored.
    for (int i = 1; i <= std::min(n, c.nall); ++i) {
      if (levels.vec[i] == missingvalue || c.vec[i] == missingvalue) continue;
      p.xstart = std::min(p.xstart, c.vec[i]);
      p.xend = std::max(p.xend, c.vec[i]);
      any = true;
    }
  }
  // The types from stacked on get 0 to 100 whatever their data hold.
  if (!any || p.type >= static_cast<int>(Tpaneltype::stacked)) {
    p.xstart = 0;
    p.xend = 100;
  }
}

void Tstratchart::takexrange(Tspanelsettings& p, bool resetscale) const {
  if (resetscale) {
    const QChar separator = localedecimalseparator();
    p.xstarttext = generalfloattext(p.xstart, 5, 2, separator);
    p.xendtext = generalfloattext(p.xend, 5, 2, separator);
    return;
  }
  // A text that does not read as a number keeps the value in use.
  const auto take = [](QString text, double& value) {
    // Works on the lambda's own copy, so the setting keeps the text as it was typed.
    changecommas(text, localedecimalseparator());
    double read = 0;
    if (editnumber(text, read)) value = read;
  };
  take(p.xstarttext, p.xstart);
  take(p.xendtext, p.xend);
}

}  // namespace vemra
