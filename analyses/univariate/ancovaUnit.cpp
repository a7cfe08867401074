/*
 * Runs the covariance analysis of the selected column pairs off the window's own thread and
 * presents it as text, plot and table. execute fetches the selection and starts the task; its
 * hand-back stores the columns and the result together, then refreshes the three views from them.
 * Later redraws, from the check box or the graph's callback, go through columnsplot and reuse that
 * stored pair.
 */
#include "ancovaUnit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/plotpage.h>
#include <kit/resulttables.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "ancovaplot.h"
#include "ancovatexts.h"

namespace vemra {

TancovaForm::TancovaForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("One-way ANCOVA"));
  resize(600, 409);

  results = new Tresultarea(this);
  ancova_HTMLText = results->addtext(QStringLiteral("One-way ANCOVA"));
  ancova_HTMLText->setmarkup(QStringLiteral("Computing ..."));
  // plotpage also creates scatterBox and labelsCheck, so it must run before setdisplayonly below;
  // the bitmap is looked up when asked for, not now.
  results->addpage(plotpage(), QStringLiteral("Plot"), [this] { return scatterBox->bitmap; });
  groupGrid = results->addgrid(QStringLiteral("Groups"));
  groupGrid->setcolcount(4);
  groupGrid->setcolwidth(2, 120);  // "Adjusted mean" in full

  buttons = new Tstandardbuttons(this, results, QStringLiteral("ancova.html"));
  // grc is made by the first columnsplot, so until then the settings button does nothing.
  buttons->setgraphsettings([this] {
    if (grc) showgraphsettings(*grc);
  });
  setdisplayonly({labelsCheck});
  busy = new Tbusystate(this, {buttons->closeButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
}

TancovaForm::~TancovaForm() { freegraph(grc); }

QWidget* TancovaForm::plotpage() {
  auto* page = new QWidget;
  scatterBox = plotpaintbox(page, QSize(381, 346));
  QVBoxLayout* controls;
  // The qualifier is needed: inside the class the bare name finds this member, not the free
  // function.
  vemra::plotpage(page, scatterBox, controls);
  labelsCheck = new QCheckBox(QStringLiteral("Row labels"));
  controls->addWidget(labelsCheck);
  controls->addStretch();
  connect(labelsCheck, &QCheckBox::toggled, this, [this] { busy->whenidle([this] { columnsplot(); }); });
  return page;
}

void TancovaForm::execute() {
  std::shared_ptr<const Tcolumns> selection = fetchrowcolumns(2);
  if (!selection) return;
  // Both lambdas hold the selection by shared pointer, so the columns outlive this call, and the
  // computation itself touches no member of the form.
  task->start([selection] { return ancova(*selection); },
              [this, selection](Tancova& found) {
                if (!showrunboxes({}, found.refusal)) return;
                // Stored only after the refusal check and before drawing, since columnsplot and
                // filltable read these members.
                columns = selection;
                result = std::move(found);
                ancova_HTMLText->setmarkup(ancovatext(result));
                columnsplot();
                filltable();
                show();
              });
}

// The analysis of the held selection is held with it: drawing it again
// needs no new run.
void TancovaForm::columnsplot() {
  if (!columns) return;
  if (!grc) {
    grc = newboxgraph(*scatterBox, this, [this] { columnsplot(); });
    grc->axes = true;
  }
  ancovaplot(*grc, *columns, result, labelsCheck->isChecked());
  scatterBox->update();
}

void TancovaForm::filltable() {
  Tgrid& g = *groupGrid;
  g.beginupdate();
  // Row 0 holds the headings, so three groups take four rows. The clearing below covers that row
  // too, hence the headings are written again each time.
  g.setrowcount(result.k + 1);
  g.clearcells(0, 0, 3, result.k);
  g.setcell(1, 0, QStringLiteral("Mean"));
  g.setcell(2, 0, QStringLiteral("Adjusted mean"));
  g.setcell(3, 0, QStringLiteral("Slope"));
  for (std::int32_t k = 1; k <= result.k; ++k) {
    const Tancovagroup& group = result.groups[static_cast<std::size_t>(k - 1)];
    g.setcell(0, k, group.name);
    g.setcell(1, k, statistictext(group.meany, 5));
    g.setcell(2, k, statistictext(group.adjmean, 5));
    g.setcell(3, k, statistictext(group.slope, 5));
  }
  g.endupdate();
}

}  // namespace vemra
