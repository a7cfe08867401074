#include "loessUnit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

#include <graph/bands.h>
#include <graph/builders.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/plotpage.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/dialogs.h>
#include <platform/alphacolors.h>
#include <platform/grid.h>
#include <plots/rowattributes.h>

#include "curveplot.h"

namespace vemra {

TloessForm::TloessForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this, tabbedframetraits(QStringLiteral("LOESS smoothing"), QSize(381, 345), QStringLiteral("loess.html")),
            [this] { columnsplot(); }, bandgraphsetup) {
  resize(541, 409);
  auto* form = new QFormLayout;
  smoothEdit = new QLineEdit;
  smoothEdit->setMaximumWidth(70);
  form->addRow(QStringLiteral("Smoothing factor:"), smoothEdit);
  frame.optionsColumn->addLayout(form);
  computeButton = new QPushButton(QStringLiteral("Compute"));
  optimButton = new QPushButton(QStringLiteral("Optimize smoothing"));
  frame.optionsColumn->addWidget(computeButton);
  frame.optionsColumn->addWidget(optimButton);
  bootCheck = addcheck(frame.optionsColumn, QStringLiteral("Bootstrap"));
  pointsCheck = frame.addoption(QStringLiteral("Data points"), true);
  labelsCheck = frame.addoption(QStringLiteral("Labels"));
  flipCheck = frame.addoption(QStringLiteral("Flip axes"));
  frame.optionsColumn->addStretch();
  fitGrid = frame.results->addgrid(QStringLiteral("Numbers"));
  fitGrid->setfixedcols(1);
  busy = addframebusystate(this, frame, {smoothEdit, computeButton, optimButton, bootCheck});
  task = new Tbackgroundtask(busy);
  connect(computeButton, &QPushButton::clicked, this, [this] { compute(); });
  connect(bootCheck, &QCheckBox::toggled, this, [this] { compute(); });
  connect(optimButton, &QPushButton::clicked, this, [this] { optimize(); });
}

void TloessForm::execute() {
  Tcurvepairs pairs;
  TcolumnsP fresh = fetchplotrows(
      [&pairs](const Tcolumns& c) {
        return twocolumnpairs(c, 2, QStringLiteral("At least 2 value pairs must be given"), pairs);
      },
      allcolumns);
  if (!fresh) return;
  columns = std::move(fresh);
  nomiss = pairs.n;
  vec1 = pairs.x;
  vec1.setlength(nomiss + 1);  // the plot takes the arrays' lengths
  orgpos = pairs.rows;
  orgpos.setlength(nomiss + 1);
  loessorder(vec1, orgpos, nomiss);
  vec2.setlength(nomiss + 1);
  const Tcolumn& y = *columns->columnlist[1];
  for (std::int32_t k = 1; k <= nomiss; ++k) vec2[k] = y.vec[orgpos[k]];
  smoothfact = 0.3;
  smoothEdit->setText(floattostr(smoothfact));
  // The fit of the earlier selection does not belong to this one: the plain
  // fit shows at once, its bootstrap band once the bootstrap has run.
  Tloessfit plain = loessfit(vec1, vec2, nomiss, smoothfact);
  showfit(plain, false);
  if (bootCheck->isChecked()) bootstrap(fit);
  frame.showwindow();
}

void TloessForm::compute() {
  if (busy->processing() || !columns) return;
  double f;
  if (editnumber(smoothEdit->text(), f)) smoothfact = f;
  Tloessfit found = loessfit(vec1, vec2, nomiss, smoothfact);
  if (bootCheck->isChecked())
    bootstrap(std::move(found));
  else
    showfit(found, false);
}

void TloessForm::bootstrap(Tloessfit found) {
  task->startreporting(
      [x = vec1, y = vec2, n = nomiss, f = smoothfact, found = std::move(found)](
          const Tbackgroundtask::Treporter& reporter) mutable {
        loessbootstrap(x, y, n, f, found, [&reporter](int percent) { reporter.progress(percent); });
        return std::move(found);
      },
      [this](Tloessfit& booted) { showfit(booted, true); });
}

void TloessForm::showfit(Tloessfit& found, bool booted) {
  fit = std::move(found);
  haveboot = booted;
  columnsplot();
  fillgrid();
}

void TloessForm::optimize() {
  if (busy->processing() || !columns) return;
  if (nomiss < 5) {
    dialogs().showerror(QStringLiteral("At least 5 value pairs must be given"));
    return;
  }
  task->startreporting(
      [x = vec1, y = vec2, n = nomiss](const Tbackgroundtask::Treporter& reporter) {
        return loessoptimize(x, y, n, [&reporter](int percent) { reporter.progress(percent); });
      },
      [this](double f) {
        smoothEdit->setText(floattostr(f));
        // The fit with the factor found follows once this run has ended.
        busy->whenidle([this] { compute(); });
      });
}

void TloessForm::columnsplot() {
  if (!columns) return;
  const bool flip = flipCheck->isChecked();
  grcontext& g = frame.startgraph();
  if (pointsCheck->isChecked())
    curveplotdata(g, *columns, 1, labelsCheck->isChecked(), flip);
  else
    curveaxistitles(g, *columns, flip);
  updatescale(g);
  if (haveboot) addband(g, vec1, fit.bootlo, fit.boothi, claRed, claBlue, flip);
  addpolyline(g, vec1, fit.ys, 2, claRed, TStrokeDash::Solid, flip, -1);
  autoscale(g, true, true);
  frame.endgraph();
}

void TloessForm::fillgrid() {
  Tgrid& g = *fitGrid;
  const Tcolumn& x = *columns->columnlist[0];
  const Tcolumn& y = *columns->columnlist[1];
  const Trowattributes rows = rowattributes(*columns, x);
  g.beginupdate();
  g.setcolcount(haveboot ? 7 : 5);
  g.setrowcount(nomiss + 1);
  QStringList headers = {x.name, y.name, QStringLiteral("LOESS"), QStringLiteral("Residual")};
  if (haveboot) headers << QStringLiteral("2.5 percentile") << QStringLiteral("97.5 percentile");
  for (int c = 0; c < headers.size(); ++c) g.setcell(c + 1, 0, headers[c]);
  for (std::int32_t k = 1; k <= nomiss; ++k) {
    g.setcell(0, k, rows.names.value(orgpos[k] - 1));
    const double v[] = {vec1[k], vec2[k], fit.ys[k], fit.res[k], haveboot ? fit.bootlo[k] : 0.0,
                        haveboot ? fit.boothi[k] : 0.0};
    for (int c = 0; c < headers.size(); ++c) g.setcell(c + 1, k, floattostr(v[c]));
  }
  g.endupdate();
}

}  // namespace vemra
