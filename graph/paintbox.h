#pragma once
// The paint box of a plotting window: shows the window's bitmap and pans and
// zooms the graph drawn in it. Dragging with the mouse moves the drawing with
// the pointer; the wheel zooms in (away from the user) or out (neither with
// panzoom off). With
// followsize (the default) the bitmap takes the paint box's size and the graph
// is drawn again whenever the box is resized (see Trenderhold).
//
//   grc = newboxgraph(*paintbox, this, [this] { replot(); });

#include <QImage>
#include <QWidget>

#include <functional>

#include "grcontext.h"

namespace vemra {

class TpaintBox : public QWidget {
  Q_OBJECT

 public:
  explicit TpaintBox(QWidget* parent = nullptr);

  QImage bitmap;              // the window's bitmap, drawn by the render pass
  grcontext* graph = nullptr;  // the graph shown, when the window has one
  bool followsize = true;     // the bitmap follows the paint box's size
  bool panzoom = true;        // the mouse pans and the wheel zooms
  bool pan = true;            // with panzoom: dragging pans (off: the wheel alone zooms)
  std::function<void()> onclick;  // run on a press of a mouse button, before any panning
  // A line shown in the middle of the box while it shows no graph or an empty
  // one (see kit/resulthint.h).
  QString hint;

  // Shows white (and the hint) instead of the graph, which stays the window's
  // for its settings: after a refusal or failure, no picture of an earlier
  // selection stays beside the new results.
  void blank();

  // Panning state: where the drag began and the viewport at that moment.
  bool panning = false;
  double pan_xstart = 0, pan_ystart = 0;
  double pan_xscalestart = 0, pan_yscalestart = 0, pan_xscaleend = 0, pan_yscaleend = 0;

  // Holds the box's own drawing while a window settles its layout in several
  // steps (a large graph takes long to draw at every one of them) or draws
  // the graph in a run that lets the event loop in: resizes are drawn once,
  // when the hold ends, and the mouse and the wheel neither pan nor zoom.
  class Trenderhold {
   public:
    explicit Trenderhold(TpaintBox& box);
    ~Trenderhold();
    Trenderhold(const Trenderhold&) = delete;
    Trenderhold& operator=(const Trenderhold&) = delete;

   private:
    TpaintBox& box_;
  };

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // A new bitmap of the box's size with the graph drawn in it.
  void followresize();

  int holds_ = 0;
  bool resized_ = false;  // resized while held
};

// The graph a paint box shows: made on the box's bitmap for the owning
// window and installed as the box's graph, with `rebuild` as its
// plotcallback (the window's rebuild routine; none for a graph that is only
// redrawn).
grcontextP newboxgraph(TpaintBox& box, QWidget* owner, std::function<void()> rebuild = {});

}  // namespace vemra
