#include "pointpatternwindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <app/mainUnit.h>
#include <numerics/numbertext.h>
#include <platform/dialogs.h>
#include <plots/plotframe.h>

namespace vemra {

TcolumnsP fetchpointpattern(Tpointpattern& pattern, bool rectangle) {
  TcolumnsP fresh = fetchplotcolumns(pointcolumnsrefusal);
  if (!fresh) return nullptr;
  Tpointpattern p = pointsfromcolumns(*fresh);
  if (rectangle && !pointrectangle(p)) {
    dialogs().showerror(QStringLiteral("Zero area"));
    return nullptr;
  }
  pattern = std::move(p);
  return fresh;
}

bool readtypednumber(const QString& text, double& value) {
  double v = 0;
  if (!texttofinite(text.trimmed(), mainForm->decimalseparator(), v) && !editnumber(text, v)) return false;
  value = v;
  return true;
}

QLineEdit* addtypedvalue(QVBoxLayout* column, const QString& caption, int width) {
  column->addWidget(new QLabel(caption));
  auto* edit = new QLineEdit;
  edit->setMaximumWidth(width);
  column->addWidget(edit);
  return edit;
}

QPushButton* addcomputebutton(QVBoxLayout* column) {
  auto* button = new QPushButton(QStringLiteral("Compute"));
  column->addWidget(button);
  return button;
}

}  // namespace vemra
