#pragma once
// A plotting window as the analysis windows build it: a window whose paint
// box fills it (428 x 428 pixels, plot area 268 x 268), a graph with the
// window as owner, so that it has its preferences window, and the viewport
// 0..10 on both axes. Shown off screen.

#include <QCoreApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/viewport.h>

namespace vemra::test {

class GraphPrefTest : public ::testing::Test {
 protected:
  GraphPrefTest() : window(nullptr, Qt::Window) {
    box = new TpaintBox(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    g = newgraph(&box->bitmap, box, &window);
    box->graph = g.get();
    form = g->prefForm;
    window.resize(428, 428);
    window.show();
    QCoreApplication::processEvents();
    setviewport(*g, 0, 10, 0, 10);
    plot(*g);
  }

  // Changes with every render pass of the graph (each makes a new thumbnail).
  qint64 lastrender() const { return g->thumbnail.cacheKey(); }

  QWidget window;
  TpaintBox* box;
  grcontextP g;
  TgraphprefForm* form;
};

}  // namespace vemra::test
