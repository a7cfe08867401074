/*
 * Holds a selection both as columns and as a matrix and redraws it as the style options change. In
 * execute the new data is completed before it replaces the old, then the options are adapted to
 * it, and only then is it drawn and the window shown. Redraws go through columnsplot, which passes
 * the held data and a fresh options record to graphplot.
 */
#include "graphFormUnit.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/windowkit.h>

namespace vemra {

TgraphForm::TgraphForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this, Tframetraits(QStringLiteral("Graph"), QSize(428, 428)), [this] { columnsplot(); },
            setupgraphgraph) {
  QVBoxLayout* style = frame.addgroup(QStringLiteral("Plot style"));
  lineCheck = frame.addoption(QStringLiteral("Line"), true, style);
  pointsCheck = frame.addoption(QStringLiteral("Points"), false, style);
  silhouetteCheck = frame.addoption(QStringLiteral("Silhouette"), false, style);
  barsCheck = frame.addoption(QStringLiteral("Bars"), false, style);
  stepsCheck = frame.addoption(QStringLiteral("Steps"), false, style);
  stemsCheck = frame.addoption(QStringLiteral("Stems"), false, style);
  logCheck = frame.addoption(QStringLiteral("Log Y"));
  avgCheck = frame.addoption(QStringLiteral("3-point average"));
  // Made with addcheck and connected below by hand, because its toggle must also update "Label
  // colors" before the redraw.
  xlabelsCheck = addcheck(frame.optionsColumn, QStringLiteral("Row labels"));
  labelcolorCheck = frame.addoption(QStringLiteral("Label colors"));
  labelcolorCheck->setEnabled(false);
  flipCheck = frame.addoption(QStringLiteral("Flip axes"));
  rowsCheck = frame.addoption(QStringLiteral("Plot rows"));
  frame.optionsColumn->addStretch();
  connect(xlabelsCheck, &QCheckBox::toggled, this, [this](bool checked) {
    labelcolorCheck->setEnabled(checked);
    columnsplot();
  });
}

void TgraphForm::execute() {
  // Both fetches fill a temporary record, so a failure in either leaves the displayed data
  // untouched.
  auto fresh = std::make_unique<Tgraphdata>();
  fresh->block = fetchcolumns();
  if (!fresh->block) return;
  fresh->arr = fetcharray(true);
  if (!fresh->arr) return;
  // A lone column may yield one series per group label; split stays null if no split is made, and
  // series() then falls back to the block.
  if (fresh->block->numcolumns < 2) document().getgroups_ascolumns(fresh->block, fresh->split);
  frame.newselection();
  data = std::move(fresh);
  enableoptions();
  columnsplot();
  frame.showwindow();
}

// Reads data, so it must run after the new selection is moved in. Signals are blocked because
// unchecking "Row labels" would otherwise start a redraw halfway through the update.
void TgraphForm::enableoptions() {
  const QSignalBlocker quietrows(rowsCheck), quietlabels(xlabelsCheck);
  const bool split = data->split != nullptr;
  if (split) rowsCheck->setChecked(false);
  rowsCheck->setEnabled(!split);
  // A split into several series rules out row labels, while one with a single series still allows
  // them.
  const bool labels = !split || data->split->numcolumns <= 1;
  if (!labels) xlabelsCheck->setChecked(false);
  xlabelsCheck->setEnabled(labels);
  // Set explicitly, since the blocked toggle signal cannot do it.
  labelcolorCheck->setEnabled(xlabelsCheck->isChecked());
}

Tgraphoptions TgraphForm::options() const {
  Tgraphoptions o;
  o.line = lineCheck->isChecked();
  o.points = pointsCheck->isChecked();
  o.silhouette = silhouetteCheck->isChecked();
  o.bars = barsCheck->isChecked();
  o.steps = stepsCheck->isChecked();
  o.stems = stemsCheck->isChecked();
  o.logy = logCheck->isChecked();
  o.average = avgCheck->isChecked();
  o.rowlabels = xlabelsCheck->isChecked();
  // May still be checked while disabled; columnsgraph looks at it only when row labels are on.
  o.labelcolors = labelcolorCheck->isChecked();
  o.flip = flipCheck->isChecked();
  o.rows = rowsCheck->isChecked();
  return o;
}

void TgraphForm::columnsplot() {
  if (!data) return;
  graphplot(frame.startgraph(), *data, options());
  frame.endgraph();
}

}  // namespace vemra
