#include "ancovaUnit.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <kit/plotpage.h>
#include <kit/resulttables.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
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
  results->addpage(plotpage(), QStringLiteral("Plot"), [this] { return scatterBox->bitmap; });
  groupGrid = results->addgrid(QStringLiteral("Groups"));
  groupGrid->setcolcount(4);
  groupGrid->setcolwidth(2, 120);  // "Adjusted mean" in full

  buttons = new Tstandardbuttons(this, results, QStringLiteral("ancova.html"));
  buttons->setgraphsettings([this] {
    if (grc) showgraphsettings(*grc);
  });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addWidget(buttons, 0, Qt::AlignLeft);
}

TancovaForm::~TancovaForm() { freegraph(grc); }

QWidget* TancovaForm::plotpage() {
  auto* page = new QWidget;
  scatterBox = plotpaintbox(page, QSize(381, 346));
  QVBoxLayout* controls;
  vemra::plotpage(page, scatterBox, controls);
  labelsCheck = new QCheckBox(QStringLiteral("Row labels"));
  controls->addWidget(labelsCheck);
  controls->addStretch();
  connect(labelsCheck, &QCheckBox::toggled, this, &TancovaForm::columnsplot);
  return page;
}

void TancovaForm::execute() {
  TcolumnsP fresh = fetchrowcolumns(2);
  if (!fresh) return;
  Tancova found = ancova(*fresh);
  if (!found.refusal.isEmpty()) {
    dialogs().showerror(found.refusal);
    return;
  }
  columns = std::move(fresh);
  result = std::move(found);
  showresults();
  filltable();
  show();
}

// The held selection was accepted once, so analysing it again cannot fail.
void TancovaForm::columnsplot() {
  if (!columns) return;
  Tancova again = ancova(*columns);
  if (!again.refusal.isEmpty()) {
    dialogs().showerror(again.refusal);
    return;
  }
  result = std::move(again);
  showresults();
}

void TancovaForm::showresults() {
  ancova_HTMLText->setmarkup(ancovatext(result));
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
