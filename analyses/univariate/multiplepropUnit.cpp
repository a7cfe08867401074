/*
 * Takes a selection through fetching, checking and computing, and only then lets it replace the
 * held one and redraws table and plot from it. Toggling a check box redraws the plot alone from
 * the held results, with no recomputation. The graph context is created at the first draw, reused
 * by later ones and freed with the window.
 */
#include "multiplepropUnit.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include <limits>

#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/grid.h>

#include "multiplepropplot.h"

namespace vemra {

TmultiplepropForm::TmultiplepropForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Multiple proportion CIs"));
  resize(541, 409);

  proportionBox = plotpaintbox(this, QSize(381, 346));
  QVBoxLayout* controls = nullptr;
  QWidget* page = plotpage(proportionBox, controls);
  confidenceCheck = addcheck(controls, QStringLiteral("95% confidence"), true);
  fenceCheck = addcheck(controls, QStringLiteral("Connecting line"));
  flipCheck = addcheck(controls, QStringLiteral("Flip axes"));
  controls->addStretch();

  results = new Tresultarea(this);
  results->addpage(page, QStringLiteral("Plot"), [this] { return proportionBox->bitmap; });
  proportionGrid = results->addgrid(QStringLiteral("Numbers"));
  buttons = new Tstandardbuttons(this, results, QStringLiteral("multipleprop.html"));
  buttons->setgraphsettings([this] {
    if (grc) showgraphsettings(*grc);
  });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addWidget(buttons);

  for (QCheckBox* check : {confidenceCheck, fenceCheck, flipCheck})
    connect(check, &QCheckBox::toggled, this, &TmultiplepropForm::columnsplot);
}

TmultiplepropForm::~TmultiplepropForm() { freegraph(grc); }

void TmultiplepropForm::execute() {
  TmyarrayP fresh = fetcharray();
  if (!fresh) return;
  Tmultipleprop found = multipleprops(*fresh);
  // A refusal returns before the two moves, so arr and props always change together. The table and
  // the plot rely on this, as they pair the row names of arr with the rows of props.
  if (!showrunboxes(found.warnings, found.refusal)) return;
  arr = std::move(fresh);
  props = std::move(found);
  filltable();
  columnsplot();
  show();
}

void TmultiplepropForm::filltable() {
  const QString unknown = QStringLiteral("?");
  Tgrid& g = *proportionGrid;
  g.beginupdate();
  g.setcolcount(5);
  g.setrowcount(props.m + 1);
  g.clearcells(0, 0, 4, props.m);
  const char* headers[] = {"Name", "Percent", "95% CI, lower", "95% CI, upper", "N"};
  for (int c = 0; c < 5; ++c) g.setcell(c, 0, QString::fromLatin1(headers[c]));
  for (std::int32_t i = 1; i <= props.m; ++i) {
    // The name list counts from 0 and the rows from 1. value() gives an empty string where the
    // list is too short, so a row without a name is harmless.
    g.setcell(0, i, arr->rownames.value(i - 1));
    g.setcell(1, i, ismissing(props.percent[i]) ? unknown : floattostr(props.percent[i]));
    // For a row with a missing input multipleprops marks both limits missing, so the lower one
    // answers for both.
    const bool limits = !ismissing(props.lower[i]);
    g.setcell(2, i, limits ? myfloat(props.lower[i], 6, 2) : unknown);
    g.setcell(3, i, limits ? myfloat(props.upper[i], 6, 2) : unknown);
    // The largest 32-bit integer marks a missing N; multipleprops refuses it as a real size, so
    // the two can't be confused.
    g.setcell(4, i, props.n[i] == std::numeric_limits<std::int32_t>::max() ? unknown : QString::number(props.n[i]));
  }
  g.endupdate();
}

void TmultiplepropForm::columnsplot() {
  // A check box can call this before a run has been accepted, when there are no row names to draw
  // with.
  if (!arr) return;
  if (!grc) grc = newboxgraph(*proportionBox, this);
  Tmultiplepropplotoptions o;
  o.confidence = confidenceCheck->isChecked();
  o.fence = fenceCheck->isChecked();
  o.flip = flipCheck->isChecked();
  multiplepropplot(*grc, props, arr->rownames, o);
  proportionBox->update();
}

}  // namespace vemra
