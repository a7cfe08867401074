#pragma once
// The stratigraphic chart without its window: the chart's settings, one
// settings record per panel (what the panel's controls show), the level range
// and the redraw of the whole chart onto a canvas. The window mirrors these
// records in its controls; tests drive them directly.

#include <QByteArray>
#include <QString>

#include <vector>

#include <numerics/records.h>

namespace vemra {

class Tcanvas;
class Tstratexport;
enum class Tstratformat;

// The panel types, in the order of the Type box.
enum class Tpaneltype { line, dots, linedots, silhouette, bars, stacked, spindle, zones, lithology };
inline constexpr int panelwidthdefault = 100;

// One panel: its settings as its controls hold them, and the value range of
// the last redraw.
struct Tspanelsettings {
  QString width = QStringLiteral("100");  // "Width:" text
  QString title;                          // "Title:"
  int level = 0;                          // "Level:" column index in the set
  int datastart = 0, dataend = 0;         // "Data start:", "Data end:"
  int type = 0;                           // "Type:" (Tpaneltype)
  QString xstarttext = QStringLiteral("100"), xendtext = QStringLiteral("100");  // "X start:", "X end:"
  bool levelsleft = false, levelsright = false;  // "Levels left", "Levels right"

  int graphwidth = panelwidthdefault;  // pixels, the last 20 a gap to the next panel
  double xstart = 0, xend = 0;         // values at the drawing area's left and right edges
};

struct Tstratchart {
  int chartwidth = 60;  // leftmargin + rightmargin + every panel's graphwidth
  int chartheight = 375;
  int leftmargin = 50, rightmargin = 10, topmargin = 40, botmargin = 40;
  int maxdecimals = 0;  // decimals of the level tick labels
  int fontsize = 9;     // the font size truncated, set by every redraw
  double valmin = 0, valmax = 0, step = 0;  // level scale
  double bottomlevel = 0, toplevel = 0;
  // The top bar's settings.
  bool depth = false;  // "Levels are depths": the top level is the smallest number
  int levelticks = 11;
  QString fontname = QStringLiteral("Arial");
  double fontsizevalue = 9;

  const Tcolumns* columns = nullptr;  // the column set of the last execute; none before
  std::vector<Tspanelsettings> panels;  // left to right
  Tstratexport* exporter = nullptr;     // the SVG or PDF export open during a redraw

  // Appends a panel with the default settings and widens the chart by it.
  void addpanel();
  // Removes panel i and narrows the chart by its width.
  void removepanel(int i);
  // Sets panel i's width and the chart's.
  void setpanelwidth(int i, int width);

  // The level range of every panel's level column: in depth mode the largest
  // value as bottom and the smallest as top, in elevation mode the reverse;
  // -2147483647 / 2147483647 (in the mode's order) without any value. A panel
  // whose level column lies beyond the set is skipped.
  void bracketlevels(double& bottoml, double& topl) const;
  // Widens bottomlevel and toplevel to the bracketed range.
  void extendlevels();

  // The y pixel of level d: the top level at topmargin, the bottom level at
  // chartheight - botmargin.
  double dconvert(double d) const;
  // Whether level d is in the level range and value x in panel g's (from 1).
  bool inside(int g, double d, double x) const;
  // The level part of inside.
  bool levelinside(double d) const;
  // Level d and value x of panel g (from 1, drawing area from startx) to pixels.
  void transpoint(int g, int startx, double& d, double& x) const;

  // Redraws the chart onto the canvas: settlescales, then drawchart. Returns
  // true when some panel names a column beyond the set, drawn as a frame only.
  bool redrawchart(Tcanvas& canvas, bool resetscale);
  // Each panel's value range: with resetscale taken from its data and written
  // into xstarttext and xendtext; otherwise those texts decide. A panel that
  // names a column beyond the set keeps its range; true when there is one.
  bool settlescales(bool resetscale);
  // Draws the chart onto the canvas (chartwidth x chartheight) with the
  // panels' ranges as they stand: background, level scale, then each panel's
  // title, level axes, value axis, value ticks and data in its type, each
  // primitive also written to the open export.
  void drawchart(Tcanvas& canvas);
  // The chart as an SVG or PDF document: one redraw onto the canvas (without
  // a scale reset) with the export open. mismatch as redrawchart's result.
  QByteArray exportchart(Tcanvas& canvas, Tstratformat format, bool& mismatch);

 private:
  // Whether panel p names a column beyond the set.
  bool beyondset(const Tspanelsettings& p) const;
  // Panel g (from 1) drawn from startx.
  void redrawgraph(Tcanvas& canvas, int g, int startx);
  // A black line on the canvas and in the open export.
  void line(Tcanvas& canvas, double x1, double y1, double x2, double y2);
  void drawlevelticks(Tcanvas& canvas, const Tspanelsettings& p, int startx);
  void drawvalueticks(Tcanvas& canvas, const Tspanelsettings& p, int startx);
  // Panel p's value range from its data columns (0 to 100 without any value,
  // and for the types 5 to 8).
  void datarange(Tspanelsettings& p) const;
  // Panel p's value range from its X texts, or into them with resetscale.
  void takexrange(Tspanelsettings& p, bool resetscale) const;
};

}  // namespace vemra
