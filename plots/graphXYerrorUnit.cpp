/*
 * Draws groups of four columns as scatter plots with error bars. An accepted selection is stored
 * by execute and stays in place for later redraws, in which columnsplot collects the current
 * options and hands both to xyerrorplot between startgraph and endgraph. No option here depends on
 * another, so the controls need no adjusting after a new selection.
 */
#include "graphXYerrorUnit.h"

#include <QCheckBox>
#include <QVBoxLayout>


namespace vemra {

TgraphXYerrorForm::TgraphXYerrorForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this, Tframetraits(QStringLiteral("XY graph with error bars"), QSize(428, 428)),
            [this] { columnsplot(); }, setupxyerrorgraph) {
  QVBoxLayout* style = frame.addgroup(QStringLiteral("Plot style"));
  pointsCheck = frame.addoption(QStringLiteral("Points"), true, style);
  linesCheck = frame.addoption(QStringLiteral("Lines"), false, style);
  ellipseCheck = frame.addoption(QStringLiteral("95% ellipses"));
  convexCheck = frame.addoption(QStringLiteral("Convex hulls"));
  mstCheck = frame.addoption(QStringLiteral("Min. span tree"));
  labelsCheck = frame.addoption(QStringLiteral("Labels"));
  grouplabelsCheck = frame.addoption(QStringLiteral("Group labels"));
  flipCheck = frame.addoption(QStringLiteral("Flip axes"));
  frame.optionsColumn->addStretch();
}

void TgraphXYerrorForm::execute() {
  TcolumnsP fresh = fetchplotrows(xyerrorrefusal, 4);
  // Returning here leaves the old columns and their count in step with each other.
  if (!fresh) return;
  frame.newselection();
  columns = std::move(fresh);
  // Eight columns give two quadruples, the second being columns 5 to 8.
  N2 = columns->numcolumns / 4;
  columnsplot();
  frame.showwindow();
}

Txyerroroptions TgraphXYerrorForm::options() const {
  Txyerroroptions o;
  o.scatter.points = pointsCheck->isChecked();
  o.scatter.labels = labelsCheck->isChecked();
  o.scatter.hulls = convexCheck->isChecked();
  o.scatter.ellipses = ellipseCheck->isChecked();
  o.scatter.spanningtree = mstCheck->isChecked();
  o.scatter.grouplabels = grouplabelsCheck->isChecked();
  o.lines = linesCheck->isChecked();
  o.flip = flipCheck->isChecked();
  return o;
}

void TgraphXYerrorForm::columnsplot() {
  // Until the first accepted selection there are no columns to dereference, so the graph is not
  // even started.
  if (!columns) return;
  xyerrorplot(frame.startgraph(), *columns, options());
  frame.endgraph();
}

}  // namespace vemra
