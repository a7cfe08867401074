/*
 * Keeps the bins and range as plain numbers beside their input widgets and calls a redraw callback
 * when the user changes something. Plot code reads the stored numbers, not the texts, while the
 * check boxes hold their own state. The handlers of the bins and range return at once while
 * setvalues has the writing flag raised, so a write from the window sets all three values without
 * a redraw in between.
 */
#include "histogramcontrols.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QVBoxLayout>

#include <kit/displayonly.h>
#include <kit/plotpage.h>
#include <numerics/numbertext.h>

namespace vemra {

Thistogramcontrols::Thistogramcontrols(QVBoxLayout* column, bool curves, std::function<void()> redraw)
    : QObject(column), redraw_(std::move(redraw)) {
  column->addWidget(new QLabel(QStringLiteral("Bins:")));
  binsSpin = new QSpinBox;
  binsSpin->setRange(1, 1000);
  binsSpin->setValue(1);
  column->addWidget(binsSpin);
  column->addWidget(new QLabel(QStringLiteral("Start:")));
  startEdit = new QLineEdit;
  column->addWidget(startEdit);
  column->addWidget(new QLabel(QStringLiteral("End:")));
  endEdit = new QLineEdit;
  column->addWidget(endEdit);
  if (curves) {
    normalCheck = addcheck(column, QStringLiteral("Fit normal"));
    kernelCheck = addcheck(column, QStringLiteral("Kernel density"));
  }
  flipCheck = addcheck(column, QStringLiteral("Flip axes"));
  setdisplayonly({binsSpin, startEdit, endEdit, flipCheck});
  if (curves) setdisplayonly({normalCheck, kernelCheck});

  // Connected after the initial value is set, so that building the controls calls no redraw.
  connect(binsSpin, &QSpinBox::valueChanged, this, [this](int bins) {
    if (writing_) return;
    numbins = bins;
    redraw_();
  });
  connect(startEdit, &QLineEdit::textChanged, this, [this] { edited(startEdit, startbin); });
  connect(endEdit, &QLineEdit::textChanged, this, [this] { edited(endEdit, endbin); });
  // Without curves the first two pointers are null and are skipped.
  for (QCheckBox* box : {normalCheck, kernelCheck, flipCheck})
    if (box) connect(box, &QCheckBox::toggled, this, [this] { redraw_(); });
}

void Thistogramcontrols::edited(QLineEdit* edit, double& value) {
  if (writing_) return;
  // Parsed into a local, so that a half-typed text leaves the last good number and the picture as
  // they were.
  double typed = 0;
  if (!editnumber(edit->text(), typed)) return;
  value = typed;
  redraw_();
}

void Thistogramcontrols::setvalues(std::int32_t bins, double start, double end, const QString& starttext,
                                   const QString& endtext) {
  // The flag returns to its earlier value on every way out of the function.
  const QScopedValueRollback<bool> writing(writing_, true);
  binsSpin->setValue(bins);
  // Read back because the handler ignored the change: 0 is stored as 1, and 5000 as 1000.
  numbins = binsSpin->value();  // within the box's range
  startbin = start;
  endbin = end;
  startEdit->setText(starttext);
  endEdit->setText(endtext);
}

void Thistogramcontrols::setenabled(bool enabled, bool curves) {
  for (QWidget* w : {static_cast<QWidget*>(binsSpin), static_cast<QWidget*>(startEdit),
                     static_cast<QWidget*>(endEdit)})
    w->setEnabled(enabled);
  if (!curves) return;
  for (QCheckBox* box : {normalCheck, kernelCheck})
    if (box) box->setEnabled(enabled);
}

}  // namespace vemra
