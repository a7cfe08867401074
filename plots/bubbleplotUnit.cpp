/*
 * Connects the option controls to the bubble drawing. An accepted selection is stored in arr by
 * execute, and columnsplot then reads the controls afresh into an options record and draws between
 * startgraph and endgraph. Later redraws reuse the stored selection without fetching it again.
 */
#include "bubbleplotUnit.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

#include <kit/windowkit.h>
#include <platform/combotrackbar.h>

#include "bubbleplot.h"

namespace vemra {

TbubbleplotForm::TbubbleplotForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this, Tframetraits(QStringLiteral("Bubble plot"), QSize(418, 418)), [this] { columnsplot(); },
            setupbubbleplot) {
  flipCheck = frame.addoption(QStringLiteral("Flip axes"));
  bubbleSizeLabel = new QLabel(QStringLiteral("Bubble size"));
  frame.optionsColumn->addWidget(bubbleSizeLabel);
  bubbleComboTrackBar = new Tcombotrackbar;
  frame.optionsColumn->addWidget(bubbleComboTrackBar);
  // The track bar is added directly to the column rather than through addoption, so its redraw is
  // connected here.
  connect(bubbleComboTrackBar, &Tcombotrackbar::valueChanged, this, [this] { columnsplot(); });
  subtractCheck = frame.addoption(QStringLiteral("Subtract minimum"));
  ellipseCheck = frame.addoption(QStringLiteral("95% ellipses"));
  mstCheck = frame.addoption(QStringLiteral("Min. span tree"));
  labelsCheck = frame.addoption(QStringLiteral("Row labels"));
  colorCheck = frame.addoption(QStringLiteral("Color map"));
  frame.optionsColumn->addStretch();
}

void TbubbleplotForm::execute() {
  TmyarrayP fresh = fetchaccepted(bubbleplotrefusal);
  // Leaving before newselection and the move keeps the previous arr intact.
  if (!fresh) return;
  frame.newselection();
  arr = std::move(fresh);
  columnsplot();
  frame.showwindow();
}

void TbubbleplotForm::columnsplot() {
  // Controls can call this before the first accepted selection, when there is nothing to draw.
  if (!arr) return;
  grcontext& g = frame.startgraph();
  // The check mark survives while disabled; bubbleplot ignores it when the colour map is on.
  subtractCheck->setEnabled(!colorCheck->isChecked());
  Tbubbleoptions o;
  o.flip = flipCheck->isChecked();
  o.size = bubbleComboTrackBar->value();
  o.subtract = subtractCheck->isChecked();
  o.ellipses = ellipseCheck->isChecked();
  o.tree = mstCheck->isChecked();
  o.labels = labelsCheck->isChecked();
  o.colormap = colorCheck->isChecked();
  bubbleplot(g, *arr, o);
  frame.endgraph();
}

}  // namespace vemra
