#include <QCoreApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/symbols.h>
#include <graph/viewport.h>

namespace vemra {
namespace {

void mouse(QWidget& w, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
  QMouseEvent e(type, at, w.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(&w, &e);
}

void wheel(QWidget& w, int delta) {
  QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&w, &e);
}

TEST(PaintBox, FollowsSizePansAndZooms) {
  TpaintBox box;
  grcontextP g = newgraph(&box.bitmap, &box, nullptr);
  box.graph = g.get();
  box.resize(428, 428);
  box.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(box.bitmap.size(), QSize(428, 428));
  EXPECT_EQ(g->scalex, 268);
  EXPECT_FALSE(g->thumbnail.isNull());  // drawn on resize

  // Dragging 67 pixels right and 67 down moves the drawing with the pointer.
  mouse(box, QEvent::MouseButtonPress, QPointF(100, 100), Qt::LeftButton);
  EXPECT_TRUE(box.panning);
  mouse(box, QEvent::MouseMove, QPointF(167, 167), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(g->xscalestart, -0.25);
  EXPECT_DOUBLE_EQ(g->xscaleend, 0.75);
  EXPECT_DOUBLE_EQ(g->yscalestart, 0.25);
  EXPECT_DOUBLE_EQ(g->yscaleend, 1.25);
  mouse(box, QEvent::MouseButtonRelease, QPointF(167, 167), Qt::NoButton);
  EXPECT_FALSE(box.panning);
  mouse(box, QEvent::MouseMove, QPointF(200, 200), Qt::NoButton);
  EXPECT_DOUBLE_EQ(g->xscalestart, -0.25);

  wheel(box, 120);
  EXPECT_NEAR(g->xscaleend - g->xscalestart, 0.98, 1e-12);
  wheel(box, -120);
  EXPECT_NEAR(g->xscaleend - g->xscalestart, 0.98 * 1.02, 1e-12);

  // A plot without mouse handling keeps its viewport.
  box.panzoom = false;
  mouse(box, QEvent::MouseButtonPress, QPointF(100, 100), Qt::LeftButton);
  EXPECT_FALSE(box.panning);
  mouse(box, QEvent::MouseMove, QPointF(167, 167), Qt::LeftButton);
  wheel(box, 120);
  EXPECT_NEAR(g->xscaleend - g->xscalestart, 0.98 * 1.02, 1e-12);
}

// Whether the box, rendered as shown, has anything but white in its middle band.
bool showssomething(TpaintBox& box) {
  const QImage shown = box.grab().toImage();
  for (int x = 0; x < shown.width(); ++x)
    if (shown.pixelColor(x, shown.height() / 2) != QColor(Qt::white)) return true;
  return false;
}

TEST(PaintBox, TheHintShowsUntilTheGraphHasSomethingToDraw) {
  TpaintBox box;
  box.followsize = false;  // no render pass: what shows is the hint alone
  box.resize(300, 200);
  EXPECT_FALSE(showssomething(box));
  box.hint = QStringLiteral("Set the options and press Compute");
  EXPECT_TRUE(showssomething(box));

  grcontextP g = newgraph(&box.bitmap, &box, nullptr);
  box.graph = g.get();
  EXPECT_TRUE(showssomething(box));  // an empty graph: still waiting
  adddot(*g, 1, 1, 2, 0xFF000000u);
  EXPECT_FALSE(showssomething(box));  // the dot is not drawn (no render pass), nor the hint
}

}  // namespace
}  // namespace vemra
