#include "normprobUnit.h"

#include <QVBoxLayout>

#include <kit/document.h>
#include <kit/windowkit.h>
#include <platform/markuptext.h>

#include "normprob.h"

namespace vemra {

TnormprobForm::TnormprobForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this, Tframetraits(QStringLiteral("Normal probability plot"), QSize(428, 402)),
            [this] { columnsplot(); }, setupnormprob) {
  correlationText = new TmarkupText;
  correlationText->setMinimumWidth(160);
  frame.optionsColumn->addWidget(correlationText, 1);
  numbersGrid = frame.results->addgrid(QStringLiteral("Numbers"));
}

void TnormprobForm::execute() {
  TcolumnsP fresh = fetchcolumns();
  if (!fresh) return;
  bool split = false;
  if (fresh->numcolumns == 1) {
    TcolumnsP groups;
    document().getgroups_ascolumns(fresh, groups);
    split = groups->numcolumns > 1;
    if (split) fresh = std::move(groups);
  }
  frame.newselection();
  columns = std::move(fresh);
  groupdata = split;
  columnsplot();
  frame.showwindow();
}

void TnormprobForm::columnsplot() {
  if (!columns) return;
  correlationText->setmarkup(normprobplot(frame.startgraph(), *numbersGrid, *columns, groupdata));
  frame.endgraph();
}

}  // namespace vemra
