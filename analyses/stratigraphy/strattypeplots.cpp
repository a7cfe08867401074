#include "strattypeplots.h"

#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

#include <graph/canvas.h>
#include <numerics/records.h>
#include <numerics/runtimerandom.h>
#include <numerics/sorting.h>
#include <numerics/truncate.h>
#include <platform/alphacolors.h>

#include "stratchart.h"
#include "stratexport.h"
#include "stratzones.h"

namespace vemra {

const TalphaColor colrs[9] = {0xFF808080u, 0xFF0000FFu, 0xFFFFA500u, 0xFF90EE90u, 0xFFFFC0CBu,
                              0xFFA52A2Au, 0xFF800080u, 0xFFFFFF00u, 0xFFFF0000u};

namespace {
constexpr int typegap = 20;  // pixels right of a panel's drawing area

bool typetext(const Tcolumn& c) { return c.datatype == QLatin1String("String"); }

// The value of a row (from 1); missing for a text column or a row the column does not have.
double typevalue(const Tcolumn& c, int row) {
  if (typetext(c) || row < 1 || row > c.nall) return missingvalue;
  return c.vec[row];
}

// The text of a row (from 1) of a text column; null when the column has no such row.
const QString* typecelltext(const Tcolumn& c, int row) {
  if (row < 1 || row > c.strings.size()) return nullptr;
  return &c.strings[row - 1];
}

// The lithology patterns' rows repeat every 120 pixels: their steps (4, 5,
// 6, 8) and the shifts of alternate rows divide it. A mark reaches less than
// 8 pixels from its row and its place in the row.
constexpr double patternperiod = 120, patternreach = 8;

// A lithology box's pattern rows T..B and width e as far as the canvas
// (width x height from the box's left edge) can show them: a top far above
// the canvas moved down by whole periods to just above it, so that the rows
// shown stay where they were; a bottom below the canvas, and a width beyond
// it, cut at its edge (a box wholly above the canvas keeps no row). A box
// that reaches a far level, or is given a huge width, thus draws only the
// marks that show.
struct Tpatternrows {
  std::int64_t T, B;
  double e;
};
Tpatternrows shownrows(double top, double bottom, double e, double width, double height) {
  const double lowest = height + patternreach;
  if (top > lowest) {
    top = lowest;
  } else if (top < -patternreach) {
    const double lifted = -patternreach - std::fmod(-patternreach - top, patternperiod);
    top = std::isfinite(lifted) ? lifted : -patternreach;
  }
  return {truncate(top), truncate(std::clamp(bottom, top, lowest)), std::min(e, width + patternreach)};
}

QPolygonF typepolygon(const Tfpoints& points) {
  QPolygonF polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const Tfpoint& p : points) polygon << QPointF(p.x, p.y);
  return polygon;
}

// One panel's drawing: the sorted levels with the rows they came from.
class Tpaneldraw {
 public:
  Tpaneldraw(const Tstratchart& chart, Tcanvas& canvas, int g, int startx)
      : chart_(chart), canvas_(canvas), exp_(chart.exporter), g_(g), startx_(startx),
        p_(chart.panels[static_cast<std::size_t>(g - 1)]) {}

  void draw();

 private:
  const Tcolumn& column(int k) const { return *chart_.columns->columnlist[static_cast<std::size_t>(k)]; }
  // The pixel point of level i (sorted, from 1) and value x, in single precision.
  Tfpoint point(int i, double x) const {
    double d = depths_[i];
    chart_.transpoint(g_, startx_, d, x);
    return {static_cast<float>(x), static_cast<float>(d)};
  }
  double y(int i) const { return chart_.dconvert(depths_[i]); }
  bool inside(int i, double x) const { return chart_.inside(g_, depths_[i], x); }
  // Whether value i of the column being drawn is there and in range: a range
  // that reaches past 2147483647 would take a missing cell for a value.
  bool shown(int i) const { return vec_[i] != missingvalue && inside(i, vec_[i]); }
  // Whether interval i starts in the level range (the value tested is X start).
  bool intervalinside(int i) const { return inside(i, p_.xstart); }
  int datacolumns() const { return p_.dataend - p_.datastart + 1; }

  void drawpolyline();
  void drawdots();
  void drawlinedots();
  void drawsilhouette();
  void drawbars();
  void drawstack();
  void drawspindle();
  void drawzones(const Tcolumn& c);
  void drawlitho();
  // The lithology box's patterns for the upper-cased code.
  void lithopatterns(const QString& code, double top, double bottom, double e);

  const Tstratchart& chart_;
  Tcanvas& canvas_;
  Tstratexport* exp_;
  int g_, startx_;
  const Tspanelsettings& p_;
  int n_ = 0;
  TarrayD depths_;  // [1..n] sorted levels
  TarrayI perm_;    // [1..n] the row of each
  TarrayD vec_;     // [1..n] the values of the column being drawn, in level order
};

void Tpaneldraw::draw() {
  const Tcolumn& levels = column(p_.level);
  if (typetext(levels) || chart_.bottomlevel == chart_.toplevel) return;
  depths_.setlength(levels.nall + 1);
  perm_.setlength(levels.nall + 1);
  for (int i = 1; i <= levels.nall; ++i) {
    if (levels.vec[i] == missingvalue) continue;
    ++n_;
    depths_[n_] = levels.vec[i];
    perm_[n_] = i;
  }
  if (n_ == 0) return;
  heapsort2(n_, depths_, perm_);

  const auto type = static_cast<Tpaneltype>(p_.type);
  const bool mapsvalues = type <= Tpaneltype::stacked;
  if (mapsvalues && p_.xstart == p_.xend) return;
  vec_.setlength(n_ + 1);
  for (int k = p_.datastart; k <= p_.dataend; ++k) {
    const Tcolumn& c = column(k);
    if (type == Tpaneltype::zones) {
      if (typetext(c)) drawzones(c);
      continue;
    }
    if (typetext(c)) continue;
    for (int i = 1; i <= n_; ++i) vec_[i] = typevalue(c, perm_[i]);
    switch (type) {
      case Tpaneltype::line: drawpolyline(); break;
      case Tpaneltype::dots: drawdots(); break;
      case Tpaneltype::linedots: drawlinedots(); break;
      case Tpaneltype::silhouette: drawsilhouette(); break;
      case Tpaneltype::bars: drawbars(); break;
      default: break;
    }
  }
  if (type == Tpaneltype::stacked) drawstack();
  if (type == Tpaneltype::spindle) drawspindle();
  if (type == Tpaneltype::lithology && typetext(column(p_.datastart))) drawlitho();
}

void Tpaneldraw::drawpolyline() {
  Tfpoints points;
  points.reserve(static_cast<std::size_t>(n_));
  for (int i = 1; i <= n_; ++i)
    if (shown(i)) points.push_back(point(i, vec_[i]));
  if (points.empty()) return;
  QPainterPath path(QPointF(points[0].x, points[0].y));
  for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(points[i].x, points[i].y);
  canvas_.drawpath(path, 1);
  if (exp_) exp_->polyline(points, canvas_.strokecolor, canvas_.thickness);
}

void Tpaneldraw::drawdots() {
  canvas_.fillcolor = claBlack;
  for (int i = 1; i <= n_; ++i) {
    if (!shown(i)) continue;
    double d = depths_[i], x = vec_[i];
    chart_.transpoint(g_, startx_, d, x);
    canvas_.fillellipse(QRectF(QPointF(x - 2, d - 2), QPointF(x + 2, d + 2)), 1);
    if (exp_) exp_->dot(x, d, claBlack);
  }
}

void Tpaneldraw::drawlinedots() {
  drawpolyline();
  drawdots();
}

void Tpaneldraw::drawsilhouette() {
  Tfpoints points;
  points.reserve(static_cast<std::size_t>(n_) + 2);
  points.push_back({static_cast<float>(startx_), static_cast<float>(y(1))});
  for (int i = 1; i <= n_; ++i)
    if (shown(i)) points.push_back(point(i, vec_[i]));
  points.push_back({static_cast<float>(startx_), static_cast<float>(y(n_))});
  canvas_.fillcolor = 0x40000000u;
  canvas_.fillpolygon(typepolygon(points), 1);
  if (exp_) exp_->filledpath(points, claBlack, Tstratfill::translucent);
}

void Tpaneldraw::drawbars() {
  canvas_.fillcolor = 0x80000000u;
  for (int i = 1; i <= n_; ++i) {
    if (!shown(i)) continue;
    double d = depths_[i], x = vec_[i];
    chart_.transpoint(g_, startx_, d, x);
    const QRectF bar(QPointF(startx_, d - 2), QPointF(x, d + 2));
    canvas_.fillrect(bar, 1);
    canvas_.drawrect(bar, 1);
    if (exp_) exp_->rect(startx_, d - 2, x - startx_, 4, claBlack, true);
  }
}

void Tpaneldraw::drawstack() {
  const int k = datacolumns();
  if (k < 1) return;
  // c[q][i]: the cumulative percentage of row q up to column i; a missing
  // value counts as 0 and draws no point.
  TarrayDD c;
  c.setlength(n_ + 1, k + 1);
  for (int q = 1; q <= n_; ++q) {
    double sum = 0;
    for (int i = 1; i <= k; ++i) {
      const double v = typevalue(column(p_.datastart + i - 1), perm_[q]);
      if (v != missingvalue) sum += v;
    }
    if (sum == 0) sum = 1;
    c[q][0] = 0;
    for (int i = 1; i <= k; ++i) {
      const double v = typevalue(column(p_.datastart + i - 1), perm_[q]);
      c[q][i] = c[q][i - 1] + (v == missingvalue ? 0 : v * 100 / sum);
    }
  }
  for (int i = 1; i <= k; ++i) {
    const Tcolumn& col = column(p_.datastart + i - 1);
    const bool text = typetext(col);
    const auto drawn = [&](int q, double x) {
      return (text || typevalue(col, perm_[q]) != missingvalue) && inside(q, x);
    };
    Tfpoints points;
    points.reserve(2 * static_cast<std::size_t>(n_) + 1);
    for (int q = 1; q <= n_; ++q)
      if (drawn(q, c[q][i - 1])) points.push_back(point(q, c[q][i - 1]));
    for (int q = n_; q >= 1; --q)
      if (drawn(q, c[q][i])) points.push_back(point(q, c[q][i]));
    if (drawn(1, c[1][i - 1])) points.push_back(point(1, c[1][i - 1]));
    if (points.empty()) continue;
    const TalphaColor colour = colrs[(i - 1) % 9];
    canvas_.fillcolor = colour;
    canvas_.fillpolygon(typepolygon(points), 1);
    if (exp_) exp_->filledpath(points, colour, Tstratfill::opaque);
  }
}

void Tpaneldraw::drawspindle() {
  const int k = datacolumns();
  if (k < 1) return;
  std::vector<double> m(static_cast<std::size_t>(k) + 1, 0.0);
  double S = 0;
  for (int i = 1; i <= k; ++i) {
    const Tcolumn& col = column(p_.datastart + i - 1);
    for (int j = 1; j <= n_; ++j) {
      const double v = typevalue(col, perm_[j]);
      if (v != missingvalue) m[i] = std::max(m[i], v);
    }
    S += m[i];
  }
  if (S == 0) return;
  const double W = p_.graphwidth;
  canvas_.fillcolor = canvas_.strokecolor = claBlack;
  double cursor = startx_ + 10;
  for (int i = 1; i <= k; ++i) {
    const Tcolumn& col = column(p_.datastart + i - 1);
    if (typetext(col)) continue;
    const double w = m[i] * (W - 20 * k - 20) / S;
    const double cx = cursor + w / 2;
    for (int j = 1; j < n_; ++j) {
      const double v = typevalue(col, perm_[j]);
      if (v == missingvalue || !(v > 0)) continue;
      const double h = v * (W - 20 * k) / S * 0.5;
      const double y1 = y(j), y2 = y(j + 1);
      const QRectF bar(QPointF(cx - h, std::min(y1, y2)), QPointF(cx + h, std::max(y1, y2)));
      canvas_.fillrect(bar, 1);
      canvas_.drawrect(bar, 1);
      if (exp_) exp_->rect(cx - h, bar.top(), 2 * h, bar.height(), claBlack, false);
    }
    cursor += w + 20;
  }
}

void Tpaneldraw::drawzones(const Tcolumn& c) {
  const double width = p_.graphwidth - typegap;
  for (int i = 1; i < n_; ++i) {
    const QString* name = typecelltext(c, perm_[i]);
    if (!name || !intervalinside(i)) continue;
    const double y1 = y(i), y2 = y(i + 1);
    const TalphaColor colour = zonecolor(*name);
    canvas_.fillcolor = colour;
    canvas_.strokecolor = claBlack;
    const QRectF zone(QPointF(startx_, std::min(y1, y2)), QPointF(startx_ + width, std::max(y1, y2)));
    canvas_.fillrect(zone, 1);
    canvas_.drawrect(zone, 1);
    if (exp_) exp_->rect(startx_, zone.top(), width, zone.height(), colour, false);
    canvas_.fillcolor = claBlack;
    const double w = canvas_.textwidth(*name), h = canvas_.textheight(*name);
    TextOutA(canvas_, exp_, startx_ + (width - h) / 2, (y1 + y2 + w) / 2, -90, *name);
  }
}

void Tpaneldraw::drawlitho() {
  const Tcolumn& codes = column(p_.datastart);
  const Tcolumn* widths = p_.dataend > p_.datastart ? &column(p_.datastart + 1) : nullptr;
  const double drawwidth = p_.graphwidth - typegap;
  for (int i = 1; i < n_; ++i) {
    const QString* code = typecelltext(codes, perm_[i]);
    if (!code || !intervalinside(i)) continue;
    const double y1 = y(i), y2 = y(i + 1);
    const double top = std::min(y1, y2), bottom = std::max(y1, y2);
    // A text width column, and a width the column does not hold, give 100.
    const double width = widths ? typevalue(*widths, perm_[i]) : missingvalue;
    const double e = (width == missingvalue ? 100 : width) * drawwidth / 100;
    const QRectF box(QPointF(startx_, top), QPointF(startx_ + e, bottom));
    canvas_.fillcolor = 0xFFF0F0F0u;
    canvas_.strokecolor = claBlack;
    canvas_.fillrect(box, 1);
    canvas_.drawrect(box, 1);
    canvas_.fillcolor = claBlack;
    lithopatterns(code->toUpper(), top, bottom, e);
  }
}

void Tpaneldraw::lithopatterns(const QString& code, double top, double bottom, double e) {
  const auto is = [&code](std::initializer_list<const char*> names) {
    for (const char* name : names)
      if (code == QLatin1String(name)) return true;
    return false;
  };
  const auto line = [this](double x1, double y1, double x2, double y2) {
    canvas_.drawline(QPointF(x1, y1), QPointF(x2, y2), 1);
  };
  const double x0 = startx_;
  const Tpatternrows rows = shownrows(top, bottom, e, canvas_.width() - x0, canvas_.height());
  const std::int64_t T = rows.T, B = rows.B;
  if (is({"SST", "CST", "CGL", "SLT", "SLS"})) {
    const bool cgl = code == QLatin1String("CGL");
    const double radius = cgl ? 2 : code == QLatin1String("CST") ? 1.5 : 1;
    const std::int64_t grains = truncate(rows.e / 6);
    for (std::int64_t y = T + 1; y < B - 5; y += cgl ? 8 : 6)
      for (std::int64_t k = 1; k <= grains; ++k) {
        const double r1 = runtimerandom(), r2 = runtimerandom();
        const QPointF centre(x0 + 6 * k - 3 + (r1 * 4 - 2), y + r2 * 4);
        const QRectF box(centre - QPointF(radius, radius), centre + QPointF(radius, radius));
        if (cgl)
          canvas_.drawellipse(box, 1);
        else
          canvas_.fillellipse(box, 1);
      }
  }
  if (is({"SHA", "SLT"})) {
    const std::int64_t dashes = truncate(rows.e / 8);
    for (std::int64_t y = T + 2; y < B - 1; y += 4)
      for (std::int64_t k = 1; k <= dashes; ++k) {
        const double x = x0 + 8 * (k - 1) + 4 * ((y / 4) % 2);
        line(x, y, x + 4, y);
      }
  }
  if (is({"LST", "SLS"})) {
    const std::int64_t strokes = truncate(rows.e / 8);
    std::int64_t y = T + 2;
    for (; y < B - 4; y += 5) {
      line(x0, y, x0 + rows.e, y);
      for (std::int64_t k = 1; k <= strokes; ++k) {
        const double x = x0 + 8 * (k - 1) + 4 * ((y / 5) % 2);
        line(x, y, x, y + 4);
      }
    }
    line(x0, y, x0 + rows.e, y);
  }
  if (is({"IGN"})) {
    const std::int64_t crosses = truncate(rows.e / 12) + 1;
    for (std::int64_t y = T + 2; y < B - 1; y += 6)
      for (std::int64_t k = 1; k <= crosses; ++k) {
        const double x = x0 + 12 * (k - 1) + 6 * ((y / 6) % 2);
        if (x0 + rows.e <= x + 5) continue;
        line(x, y, x + 5, y);
        line(x + 2.5, y - 2.5, x + 2.5, y + 2.5);
      }
  }
  if (is({"MIS"})) {
    line(x0, top, x0 + e, bottom);
    line(x0 + e, top, x0, bottom);
  }
}
}  // namespace

void drawpaneldata(const Tstratchart& chart, Tcanvas& canvas, int g, int startx) {
  Tpaneldraw(chart, canvas, g, startx).draw();
}

void TextOutA(Tcanvas& canvas, Tstratexport* exporter, double x, double y, double angle, const QString& text) {
  canvas.savestate();
  canvas.setmatrix(QTransform().translate(x, y).rotate(angle) * canvas.matrix());
  canvas.filltext(QRectF(0, 0, canvas.textwidth(text), canvas.textheight(text)), text, Ttextalign::leading,
                  Ttextalign::leading, 1);
  canvas.restorestate();
  if (exporter) exporter->rotatedtext(x, y, angle, canvas.fillcolor, text);
}

}  // namespace vemra
