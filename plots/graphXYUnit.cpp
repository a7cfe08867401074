/*
 * Draws pairs of columns as scatter plots and keeps the grouping options consistent with the
 * selection. After a selection is accepted, execute counts its pairs, adjusts "Group by columns"
 * and through it "Group legend", and then draws. Option changes redraw the held columns through
 * columnsplot, with the options read from the controls each time.
 */
#include "graphXYUnit.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include <kit/plotpage.h>

namespace vemra {

TgraphXYForm::TgraphXYForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this, Tframetraits(QStringLiteral("XY graph"), QSize(428, 428)), [this] { columnsplot(); },
            setupxygraph) {
  QVBoxLayout* style = frame.addgroup(QStringLiteral("Plot style"));
  pointsCheck = frame.addoption(QStringLiteral("Points"), true, style);
  lineCheck = frame.addoption(QStringLiteral("Line"), false, style);
  silhouetteCheck = frame.addoption(QStringLiteral("Silhouette"), false, style);
  logCheck = frame.addoption(QStringLiteral("Log Y"));
  avgCheck = frame.addoption(QStringLiteral("3-point average"));
  ellipseCheck = frame.addoption(QStringLiteral("95% ellipses"));
  convexCheck = frame.addoption(QStringLiteral("Convex hulls"));
  mstCheck = frame.addoption(QStringLiteral("Min. spanning tree"));
  labelsCheck = frame.addoption(QStringLiteral("Labels"));
  grouplabelsCheck = frame.addoption(QStringLiteral("Group labels"));
  grouplegendCheck = frame.addoption(QStringLiteral("Group legend"));
  vankrevelenCheck = frame.addoption(QStringLiteral("van Krevelen"));
  flipCheck = frame.addoption(QStringLiteral("Flip axes"));
  // Connected by hand below, because the legend option must be settled before options() reads it
  // for the redraw.
  columnCheck = addcheck(frame.optionsColumn, QStringLiteral("Group by columns"));
  columnCheck->setEnabled(false);
  frame.optionsColumn->addStretch();
  connect(columnCheck, &QCheckBox::toggled, this, [this] {
    columnCheckChange();
    columnsplot();
  });
}

void TgraphXYForm::execute() {
  TcolumnsP fresh = fetchplotrows(xygraphrefusal, 2);
  // A null result returns before any member changes, so columns and N2 continue to describe the
  // same selection.
  if (!fresh) return;
  frame.newselection();
  columns = std::move(fresh);
  // Six columns give three pairs, which makes grouping by columns available; two columns give one
  // pair, which does not.
  N2 = columns->numcolumns / 2;
  {
    // Blocked so that clearing the check does not draw before the legend option is up to date. The
    // block also silences the toggle handler, hence the direct call to columnCheckChange; the
    // scope ends before the single draw below.
    const QSignalBlocker quiet(columnCheck);
    if (N2 <= 1) columnCheck->setChecked(false);
    columnCheck->setEnabled(N2 > 1);
    columnCheckChange();
  }
  columnsplot();
  frame.showwindow();
}

// Switching to grouping by columns clears the legend check, and switching back only enables it
// again without restoring the earlier choice. The blocker keeps that clearing from causing a
// redraw of its own, as both callers draw afterwards.
void TgraphXYForm::columnCheckChange() {
  const QSignalBlocker quiet(grouplegendCheck);
  if (columnCheck->isChecked()) grouplegendCheck->setChecked(false);
  grouplegendCheck->setEnabled(!columnCheck->isChecked());
}

Txyoptions TgraphXYForm::options() const {
  Txyoptions o;
  o.scatter.points = pointsCheck->isChecked();
  o.scatter.labels = labelsCheck->isChecked();
  o.scatter.hulls = convexCheck->isChecked();
  o.scatter.ellipses = ellipseCheck->isChecked();
  o.scatter.spanningtree = mstCheck->isChecked();
  o.scatter.grouplabels = grouplabelsCheck->isChecked();
  o.scatter.grouplegend = grouplegendCheck->isChecked();
  o.line = lineCheck->isChecked();
  o.silhouette = silhouetteCheck->isChecked();
  o.logy = logCheck->isChecked();
  o.average = avgCheck->isChecked();
  o.vankrevelen = vankrevelenCheck->isChecked();
  o.flip = flipCheck->isChecked();
  o.bycolumns = columnCheck->isChecked();
  return o;
}

void TgraphXYForm::columnsplot() {
  // No selection has been accepted yet, so an option change has nothing to redraw.
  if (!columns) return;
  xygraphplot(frame.startgraph(), *columns, options());
  frame.endgraph();
}

}  // namespace vemra
