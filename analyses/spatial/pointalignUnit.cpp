#include "pointalignUnit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

#include <kit/document.h>
#include <kit/windowkit.h>
#include <graph/builders.h>
#include <graph/lines.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <numerics/numbertext.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "pointpatternwindow.h"

namespace vemra {

TpointalignForm::TpointalignForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this, tabbedframetraits(QStringLiteral("Point alignments"), QSize(459, 414), QStringLiteral("pointalign.html")),
            [this] { columnsplot(); },
            [](grcontext& g) {
              g.axes = true;
              g.xlabels = false;
            }) {
  radiusEdit = addtypedvalue(frame.optionsColumn, QStringLiteral("Radius:"));
  alphaEdit = addtypedvalue(frame.optionsColumn, QStringLiteral("Alpha:"));
  dispersionCheck = new QCheckBox(QStringLiteral("Dispersion filter"));
  frame.optionsColumn->addWidget(dispersionCheck);
  computeButton = addcomputebutton(frame.optionsColumn);
  connect(computeButton, &QPushButton::clicked, this, [this] {
    compute();
    columnsplot();
  });
  frame.optionsColumn->addStretch();
  alignmentGrid = frame.results->addgrid(QStringLiteral("Numbers"));
}

void TpointalignForm::execute() {
  if (!takepointpattern(columns, pattern, false)) return;
  frame.newselection();
  alpha = 0.1;
  alphaEdit->setText(floattostr(alpha));
  R = pattern.rangex / 10;
  radiusEdit->setText(floattostr(R));
  compute();
  columnsplot();
  frame.showwindow();
}

void TpointalignForm::compute() {
  if (pattern.n == 0) return;
  double r = 0, a = 0;
  if (!editnumber(radiusEdit->text(), r)) {
    dialogs().showerror(QStringLiteral("Invalid value for radius"));
    return;
  }
  if (!editnumber(alphaEdit->text(), a)) {
    dialogs().showerror(QStringLiteral("Invalid value for alpha"));
    return;
  }
  R = r;
  alpha = a;
  found = pointalignments(pattern.x, pattern.y, pattern.n, R, alpha, dispersionCheck->isChecked());
  filltable();
}

void TpointalignForm::columnsplot() {
  if (pattern.n == 0) return;
  grcontext& g = frame.startgraph();
  updatescale(g);
  for (std::int32_t k = 1; k <= found.numlines; ++k) {
    const std::int32_t i = found.alignindex[k];
    const double c = R * std::cos(found.theta[k]), s = R * std::sin(found.theta[k]);
    addline(g, pattern.x[i] - c, pattern.y[i] - s, pattern.x[i] + c, pattern.y[i] + s, 0, claBlue,
            TStrokeDash::Solid, -1);
  }
  plotxy(g, pattern.x, pattern.y, claBlack, false);
  autoscale(g, true, true);
  frame.endgraph();
}

void TpointalignForm::filltable() {
  Tgrid& t = *alignmentGrid;
  t.beginupdate();
  t.setcolcount(3);
  t.setrowcount(found.numlines + 1);
  t.setcell(0, 0, QStringLiteral("x"));
  t.setcell(1, 0, QStringLiteral("y"));
  t.setcell(2, 0, QStringLiteral("Angle"));
  for (std::int32_t k = 1; k <= found.numlines; ++k) {
    const std::int32_t i = found.alignindex[k];
    double degrees = found.theta[k] * 180 / std::numbers::pi;
    if (degrees < 0) degrees += 180;
    t.setcell(0, k, myfloat(pattern.x[i], 5, 2));
    t.setcell(1, k, myfloat(pattern.y[i], 5, 2));
    t.setcell(2, k, myfloat(degrees, 5, 2));
  }
  t.endupdate();
}

}  // namespace vemra
