#pragma once
// The program started, so that the graphics basket window exists, with
// scripted dialogs and a helper that puts small graphs into the basket.

#include <QImage>
#include <QPointF>

#include <functional>
#include <vector>

#include <graph/basketUnit.h>
#include <graph/plot.h>
#include <graph/symbols.h>
#include <graph/viewport.h>

#include "../support/programfixture.h"

namespace vemra::test {

class BasketTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    basket = basketForm;
  }

  // Puts a graph of red dots at the points into the basket under the name:
  // fitted to its points, rendered on a 300 x 300 bitmap (so that it has its
  // thumbnail), after `setup` has had its say.
  void addsnapshot(const QString& name, const std::vector<QPointF>& points,
                   const std::function<void(grcontext&)>& setup = {}) {
    QImage bitmap(300, 300, QImage::Format_ARGB32_Premultiplied);
    grcontextP g = newgraph(&bitmap, nullptr, nullptr);
    g->name = name;
    for (const QPointF& p : points) adddot(*g, p.x(), p.y(), 2, 0xFFFF0000u);
    autoscale(*g, true, true);
    if (setup) setup(*g);
    plot(*g);
    basket->add(*g);
  }

  TdialogScope scope;
  TbasketForm* basket = nullptr;
};

}  // namespace vemra::test
