#include "efawindowkit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <platform/dialogs.h>

namespace vemra {

Tefaoptions addefaoptions(QVBoxLayout* column) {
  Tefaoptions o;
  o.modesSpin = new QSpinBox;
  o.modesSpin->setRange(4, 40);
  o.modesSpin->setValue(20);
  o.rotCheck = new QCheckBox(QStringLiteral("Invariant to rotation+start"));
  column->insertWidget(0, new QLabel(QStringLiteral("Modes:")));
  column->insertWidget(1, o.modesSpin);
  column->insertWidget(2, o.rotCheck);
  return o;
}

bool efawindowcoefficients(const Tmyarray& selection, const Tefaoptions& options, std::int32_t yieldevery,
                           Tefacoefficients& found) {
  QCoreApplication::processEvents();
  if (efaoutlines(selection.arr, selection.numrows, selection.numcolumns / 2, options.modesSpin->value(),
                  options.rotCheck->isChecked(), found, yieldevery, [] { QCoreApplication::processEvents(); }))
    return true;
  dialogs().showerror(found.refusal);
  dialogs().showerror(QStringLiteral("Error in EFA"));
  return false;
}

}  // namespace vemra
