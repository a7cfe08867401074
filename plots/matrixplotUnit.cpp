/*
 * Holds one selected matrix and redraws it in the window frame from the current check boxes.
 * execute replaces the matrix and draws it before the window is shown; columnsplot collects the
 * options anew each time and does nothing until a matrix is held.
 */
#include "matrixplotUnit.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include <kit/windowkit.h>

#include "matrixplot.h"

namespace vemra {

TmatrixplotForm::TmatrixplotForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this, Tframetraits(QStringLiteral("Matrix plot"), QSize(392, 360)), [this] { columnsplot(); },
            [this](grcontext& g) { setupmatrixplot(g, *arr); }) {
  interCheck = frame.addoption(QStringLiteral("Interpolate"));
  contoursCheck = frame.addoption(QStringLiteral("Contours"));
  xlabelsCheck = frame.addoption(QStringLiteral("Column labels"));
  ylabelsCheck = frame.addoption(QStringLiteral("Row labels"));
  frame.optionsColumn->addStretch();
}

void TmatrixplotForm::execute() {
  TmyarrayP fresh = fetcharray();
  if (!fresh) return;
  frame.newselection();
  // Must precede the drawing, because the setup callback given to the frame dereferences arr.
  arr = std::move(fresh);
  columnsplot();
  frame.showwindow();
}

void TmatrixplotForm::columnsplot() {
  if (!arr) return;
  Tmatrixoptions o;
  o.interpolate = interCheck->isChecked();
  o.contours = contoursCheck->isChecked();
  o.columnlabels = xlabelsCheck->isChecked();
  o.rowlabels = ylabelsCheck->isChecked();
  matrixplot(frame.startgraph(), *arr, o);
  frame.endgraph();
}

}  // namespace vemra
