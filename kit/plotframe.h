#pragma once
// The frame of every plotting window: the window's content (`printArea`, what
// "Print" prints) holds the result area with the plot page first (the paint
// box `plotBox` beside the options column `optionsColumn`) and any further tabs,
// and under it the button bar `buttonBar` with "Close", "Copy", "Print",
// "Graph settings" and, where the window has a help page, "Help". The frame
// owns the window's graph context `grc`, made on the first redraw with the
// window's first-time settings and the window's redraw routine as its
// plotcallback, so that what is set in "Graph settings" survives redraws and
// the preferences window can rebuild the plot.
//
// A window differs from another by its Tframetraits and its redraw:
//
//   TxxxForm::TxxxForm(QWidget* owner)
//       : QWidget(owner, Qt::Window),
//         frame(this, Tframetraits(QStringLiteral("Xxx"), QSize(428, 428)), [this] { columnsplot(); },
//               [](grcontext& g) { g.axes = true; }) {
//     logCheck = frame.addoption(QStringLiteral("Log Y"));
//     frame.optionsColumn->addStretch();
//     numbersGrid = frame.results->addgrid(QStringLiteral("Numbers"));  // a second tab, if any
//   }
//   void TxxxForm::execute() {
//     TcolumnsP fresh = fetchplotcolumns(xxxrefusal);
//     if (!fresh) return;                     // the window keeps what it held
//     frame.newselection();                   // the selection is accepted
//     columns = std::move(fresh);
//     columnsplot();
//     frame.showwindow();
//   }
//   void TxxxForm::columnsplot() {
//     if (!columns) return;
//     grcontext& g = frame.startgraph();
//     ... add the objects, set the viewport ...
//     frame.endgraph();
//   }
//
// The paint box pans by dragging and zooms by the wheel (unless its traits
// say no), and its bitmap follows its size; "Copy" puts the bitmap on the
// clipboard, or the grid or text of the tab in front.

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include <graph/grcontext.h>
#include <graph/preparedpicture.h>
#include <numerics/records.h>

class QCheckBox;
class QVBoxLayout;
class QWidget;

namespace vemra {

class Tbusystate;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

// What differs between the frames of the windows: the caption and the
// bitmap's size, and the rest where a window differs from the defaults.
struct Tframetraits {
  Tframetraits(const QString& windowcaption, QSize bitmapsize) : caption(windowcaption), bitmap(bitmapsize) {}
  QString caption;        // the window's caption
  QSize bitmap;           // the bitmap's size when the window is made
  bool panzoom = true;    // dragging pans and the wheel zooms
  bool newgraph = true;   // every accepted selection starts a new graph context
  bool square = false;    // the paint box's height follows its width
  QString helppage;       // the page of "Help"; empty: no "Help" button
  QString plotcaption = QStringLiteral("Graph");  // the plot's tab, shown once there are two
};

// The traits of an analysis window whose plot is one tab among others: the
// caption, bitmap size and help page, the plot tab "Plot", one graph kept for
// every new selection.
Tframetraits tabbedframetraits(const QString& caption, QSize bitmap, const QString& helppage);

class Tplotframe {
 public:
  // Builds the frame into the window (its layout is the frame's), which
  // frees itself when closed. redraw is the window's redraw routine, setup
  // its first-time settings of a new graph context.
  Tplotframe(QWidget* window, const Tframetraits& frametraits, std::function<void()> redraw,
             std::function<void(grcontext&)> setup);
  ~Tplotframe();
  Tplotframe(const Tplotframe&) = delete;
  Tplotframe& operator=(const Tplotframe&) = delete;

  const Tframetraits traits;
  QWidget* printArea;
  Tresultarea* results;
  TpaintBox* plotBox;
  QVBoxLayout* optionsColumn;
  QWidget* buttonBar;
  Tstandardbuttons* buttons;
  grcontextP grc;  // none until the first redraw

  // A check box appended to the options column (or to the given column)
  // whose every change redraws: it changes only the display (setdisplayonly).
  QCheckBox* addoption(const QString& caption, bool checked = false, QVBoxLayout* column = nullptr);
  // A group box of the options column, such as "Plot style"; its column.
  QVBoxLayout* addgroup(const QString& caption);

  // The start of a redraw: the graph context, made with the first-time
  // settings when there is none, else emptied of its objects (every setting
  // and the viewport kept) and shown again in a paint box left blank.
  grcontext& startgraph();
  // The end of a redraw: renders the graph and repaints the paint box.
  void endgraph();
  // A redraw made on a run's task (graph/preparedpicture.h), for a picture
  // too large to draw at the hand-back: the settings it starts from, the
  // graph's, or the first-time settings for a new selection where the
  // traits say so (and before the first redraw); the graph itself is left
  // as it is until the hand-back.
  Tpreparedpicture preparepicture(bool newselection);
  // At the hand-back: the picture put in as the graph (after newselection()
  // when it was drawn for a new selection) and the paint box repainted;
  // false when the paint box was resized while the run drew (a run's busy
  // bar can widen a window shown a moment before), and the window draws
  // again at its new size.
  bool showpicture(Tpreparedpicture& picture, bool newselection);
  // The window has accepted a new selection: where the traits say so, the
  // graph context is discarded (with its preferences window), so the next
  // redraw starts from the default settings.
  void newselection();
  // Moves the plot's tab behind the tabs added after it and brings the
  // first tab to the front: for windows whose plot is not their first tab.
  void plottablast();
  // Shows the window, the first time at the size that shows the bitmap as
  // it was made.
  void showwindow();
  // Gives the paint box the height (at least 1) and fits the window's
  // height to it, leaving no empty band above and below the plot: the
  // windows whose form sizes the paint box call it when resized.
  void fitpaintboxheight(int height);

 private:
  // The graph context with the first-time settings, in the paint box.
  void makegraph();

  QWidget* window_;
  std::function<void()> redraw_;
  std::function<void(grcontext&)> setup_;
  bool shown_ = false;
};

// The busy state of a frame's window: "Close" and the further controls
// disabled while busy, the progress bar at the right of the button bar; the
// window shows through the frame's showwindow while a run goes on.
Tbusystate* addframebusystate(QWidget* window, Tplotframe& frame, const QList<QWidget*>& disabled = {});

// The current selection as columns, or nullptr after the fetch's message or
// after the message that `refusal` gives for it (an empty text accepts it).
TcolumnsP fetchplotcolumns(const std::function<QString(const Tcolumns&)>& refusal);
// The same with the columns lined up row by row as fetchrowcolumns(width)
// does, before `refusal` looks at them.
TcolumnsP fetchplotrows(const std::function<QString(const Tcolumns&)>& refusal, std::int32_t width);

}  // namespace vemra
