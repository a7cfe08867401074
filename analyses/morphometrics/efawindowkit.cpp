/*
 * Builds the two option widgets, reads them into a plain value and runs the outline routine with
 * that value. Because efachoice copies the settings, the computation itself needs no access to the
 * widgets.
 */
#include "efawindowkit.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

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

Tefachoice efachoice(const Tefaoptions& options) {
  return {options.modesSpin->value(), options.rotCheck->isChecked()};
}

// Two columns make one point, so 20 columns give outlines of 10 points; an empty list signals
// success.
QStringList efawindowcoefficients(const Tmyarray& selection, const Tefachoice& choice, std::int32_t block,
                                  const std::function<void()>& check, Tefacoefficients& found) {
  if (efaoutlines(selection.arr, selection.numrows, selection.numcolumns / 2, choice.modes, choice.rotinv, found,
                  block, check))
    return {};
  return {found.refusal.isEmpty() ? QStringLiteral("Error in EFA") : found.refusal};
}

}  // namespace vemra
