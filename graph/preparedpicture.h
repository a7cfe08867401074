#pragma once
// A large picture drawn on a run's task: the work draws into a copy of the
// window's graph and renders it into a bitmap of its own, off the interface
// thread, and the hand-back puts the drawing and its bitmap in place of the
// window's in one step, so that the interface thread neither builds the
// display list nor paints it.
//
//   task->start([picture = preparepicture(*grc), input] mutable {   // pool thread
//                 drawpicture(picture, [&](grcontext& g) { xxxplot(g, input); });
//                 return picture;
//               },
//               [this](Tpreparedpicture& p) { if (showpicture(*grc, p)) box->update(); });

#include <functional>
#include <memory>

#include <QImage>

#include "grcontext.h"

namespace vemra {

struct Tpreparedpicture {
  std::shared_ptr<grcontext> graph;  // the shown graph's settings, and the drawing made on them
  std::shared_ptr<QImage> bitmap;    // of the shown graph's bitmap's size
};

// On the interface thread, as the run starts: a copy of the shown graph's
// settings (not of its display list, which may be long to copy), cleared of
// the legend and labels of the picture shown as a window's new drawing is
// (cleargraph), and a white bitmap of its bitmap's size.
Tpreparedpicture preparepicture(const grcontext& shown);

// On the run's task: draw(graph) fills the copy's display list and renders
// it (plot) into the picture's bitmap. Under a check for a stop, the render
// pass can be stopped (graph/plot.h).
void drawpicture(Tpreparedpicture& picture, const std::function<void(grcontext&)>& draw);

// At the hand-back: the drawing goes into the shown graph (takedrawing) and
// its bitmap into the shown one; the graph's old display list is left in
// the picture. False, with nothing taken, when the shown bitmap was resized
// meanwhile (the window then draws again at the new size). The caller
// repaints the paint box.
bool showpicture(grcontext& shown, Tpreparedpicture& picture);

}  // namespace vemra
