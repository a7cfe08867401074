#pragma once
// The scroll-box tree view of the tree windows (hierarchical clustering,
// neighbour joining): a paint box inside a scroll area whose bitmap has the
// drawing's own size (10 pixels per leaf, see dendrogramsize) and is shown
// at a zoom factor ("+" doubles it up to 1, "-" halves it).

#include <QScrollArea>
#include <QString>

#include <functional>

#include <graph/paintbox.h>

namespace vemra {

// A paint box that shows its bitmap scaled by zoom.
class Tzoompaintbox : public TpaintBox {
  Q_OBJECT

 public:
  explicit Tzoompaintbox(QWidget* parent = nullptr);
  double zoom = 1;
  // Sizes the bitmap to the drawing (white) and the box to the zoomed bitmap.
  void setdrawingsize(QSize size);
  // Fits the box to the bitmap at the current zoom.
  void applyzoom();

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class Tbusystate;
class Tstandardbuttons;
class Ttreeview;

// The parts of a tree window that treewindowframe lays out.
struct Ttreewindow {
  Ttreeview* view;
  Tstandardbuttons* buttons;  // "Copy" puts the drawing on the clipboard
  Tbusystate* busy;           // disables "Close" and the controls a computation reads
};
// Lays out a tree window: the tree view, taking the room left, beside the
// options panel, and under them the standard buttons with the progress bar.
// runoptions are the controls that a computation reads, with its button.
Ttreewindow treewindowframe(QWidget* window, QLayout* panel, const QString& helppage,
                            const QList<QWidget*>& runoptions);

class Ttreeview : public QScrollArea {
  Q_OBJECT

 public:
  explicit Ttreeview(QWidget* parent = nullptr);
  Tzoompaintbox* paintbox;  // the drawing, zoomed inside the view
  // "+": zoom := zoom * 2 while below 1; "-": zoom := zoom / 2.
  void zoomin();
  void zoomout();
  // Back to scale 1.
  void resetzoom();
  // Run when the visible part of the view changes size, also when it gets its
  // first real size as the window is shown: the window draws its tree again
  // to fit.
  std::function<void()> onresize;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace vemra
