#pragma once
// What the windows of the program show, read as a user reads them: the
// windows on the screen, their result texts and tables, and their graphs as
// drawn on a recording canvas.

#include <QRectF>
#include <QString>
#include <QStringList>

#include <set>
#include <vector>

class QLabel;
class QWidget;

namespace vemra {
class TpaintBox;
}

namespace vemra::test {

// The windows on the screen besides the main window, by class and caption.
std::vector<QWidget*> shownwindows();
// Puts every tab that holds the widget in front, as a user clicking them
// would.
void bringtofront(QWidget* widget);
// The widget a label names: the one after it in its layout (at its right in
// a grid layout's row, below it in a column), or its buddy; null for none.
QWidget* labelledwidget(QLabel* label);
// Waits until no window of the program is computing; false when one still is
// after timeoutms.
bool finishwork(int timeoutms);

// The windows a test opens. start() takes the windows the program has now
// as its own; close() waits up to timeoutms for the work of the windows
// opened since, deletes them and hides the program's own, so that the next
// run starts afresh and memory stays flat.
class Topenedwindows {
 public:
  void start();
  void close(int timeoutms) const;

 private:
  std::set<QWidget*> startup_;
};

// One table as the user reads it: where it is shown, the text of each of
// its cells, and what names each cell (the same count): in a result text a
// cell is a tabbed field of a line, named by the line's first field, the
// heading of its column and the field before it; in a grid, by its row and
// column headers; a label of the window, by the label at its left.
struct Tshowntable {
  QString where;
  QStringList cells;
  QStringList names;
};
// The result texts, the data cells of the result grids, and the labels and
// read-only fields beside them (one table for all of a window's labels),
// with their tabs brought to the front.
std::vector<Tshowntable> showntables(QWidget* window);

// A graph of a paint box as the render pass draws it at the box's size.
struct Tdrawngraph {
  QString where;
  bool drawn = false;      // the pass drew more than the white background
  bool datadrawn = false;  // something (besides the grid) shows inside the plot area
  bool message = false;    // the box shows its hint over an empty graph
  QString viewport;        // "x a to b, y c to d", or "none" for a box without a graph
  // The viewport's bounds in world units (0 for a box without a graph), and
  // whether an axis is logarithmic (its world units the powers of ten of its
  // values).
  double xstart = 0, xend = 0, ystart = 0, yend = 0;
  bool logx = false, logy = false;
  QStringList texts;       // every text drawn, in order
  // The numeric labels of each axis: the numbers drawn outside the plot
  // area in one row (a horizontal axis) or ending at one edge (a vertical
  // one), two or more each.
  std::vector<QStringList> axislabels;
  QString fingerprint;     // what it shows at any size, to compare two drawings
  // The box on the canvas of each thing drawn inside the plot area (what
  // makes datadrawn true), in drawing order: a curve that vanishes or
  // flattens shows here although the rest of the graph is drawn.
  std::vector<QRectF> datamarks;
};
// The graphs of a window's paint boxes, with their tabs brought to the front.
std::vector<Tdrawngraph> showngraphs(QWidget* window);

}  // namespace vemra::test
