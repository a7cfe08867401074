/*
 * Builds a graph from copies of basket snapshots and shows it in a window of its own. execute
 * chooses one snapshot or all, frees the previous graph and calls columnsplot, which creates the
 * new one. Later the graph calls columnsplot itself, which then clears and refills the same graph.
 * A single snapshot is held by a weak pointer, so this window does not keep it alive after the
 * basket drops it.
 */
#include "basketmergeUnit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <kit/windowkit.h>
#include <graph/basketUnit.h>
#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/viewport.h>

namespace vemra {

TbasketmergeForm::TbasketmergeForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Merged basket graphics"));
  resize(540, 400);

  mergedBox = new TpaintBox(this);
  mergedBox->bitmap = QImage(392, 360, QImage::Format_ARGB32_Premultiplied);
  mergedBox->bitmap.fill(Qt::white);
  buttons = new Tstandardbuttons(this, nullptr, QString());
  buttons->helpButton->hide();
  buttons->oncopy = [this] { QGuiApplication::clipboard()->setImage(mergedBox->bitmap); };
  buttons->setgraphsettings(graphsettings(grc));

  // "Graph settings" in a panel at the paint box's right, the other buttons
  // under both.
  auto* panel = new QVBoxLayout;
  panel->addStretch();
  panel->addWidget(buttons->graphButton);
  auto* top = new QHBoxLayout;
  top->addWidget(mergedBox, 1);
  top->addLayout(panel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addWidget(buttons, 0, Qt::AlignHCenter);
}

TbasketmergeForm::~TbasketmergeForm() {
  // The paint box is a child widget and outlives this body, so it must let go of the graph before
  // that is freed.
  mergedBox->graph = nullptr;
  freegraph(grc);
}

const Tsnapshots& TbasketmergeForm::basket() const {
  static const Tsnapshots none;
  const auto* owner = qobject_cast<const TbasketForm*>(parentWidget());
  // Under any other owner, or none, the basket reads as empty; the static list keeps the returned
  // reference valid.
  return owner ? owner->basket : none;
}

void TbasketmergeForm::execute(int index) {
  mergedBox->graph = nullptr;
  freegraph(grc);
  const Tsnapshots& snapshots = basket();
  merged = index < 0;
  // An index past the end, such as 3 with three snapshots, leaves the pointer empty, and
  // columnsplot then builds nothing.
  snapshot = merged || index >= int(snapshots.size()) ? Tsnapshot() : snapshots[index];
  columnsplot();
  show();
}

void TbasketmergeForm::columnsplot() {
  // The locked pointer keeps the snapshot alive until the rebuild is done.
  const Tsnapshot single = snapshot.lock();
  if (!merged && !single) {  // deleted from the basket since it was shown
    if (grc) plot(*grc);
    mergedBox->update();
    return;
  }
  // The graph is created once per execute and reused by rebuilds, so settings that are not
  // overwritten below are not reset by making a new graph.
  if (grc)
    cleargraph(*grc);
  else
    grc = newboxgraph(*mergedBox, this, [this] { columnsplot(); });
  grcontext& g = *grc;
  if (merged) {
    for (const Tsnapshot& s : basket()) mergegraph(g, s->grobjects);
  } else {
    mergegraph(g, single->grobjects);
    g.xscalestart = single->xscalestart;
    g.yscalestart = single->yscalestart;
    g.ellipselevel = single->ellipselevel;
    g.symbolsize = single->symbolsize;
    g.xscaleend = single->xscaleend;
    g.yscaleend = single->yscaleend;
    g.penwidth = single->penwidth;
    g.xlabeltext = single->xlabeltext;
    g.ylabeltext = single->ylabeltext;
  }
  updatescale(g);
  // Only the merged view is fitted; autoscale on a single snapshot would replace the viewport just
  // copied from it.
  if (merged) autoscale(g, true, true);
  plot(g);
  mergedBox->update();
}

}  // namespace vemra
