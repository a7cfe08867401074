/*
 * Connects the window's widgets to the propagation code and keeps the last fetched selection in
 * arr. execute() fetches a selection, stores it and calls compute(), which also runs whenever a
 * radio button or the a: box changes. compute() reads the function and a from the widgets each
 * time, so they are the only record of the settings, and it returns at once while arr is empty.
 */
#include "propagateUnit.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <kit/document.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/markuptext.h>
#include <platform/numberbox.h>

#include "propagatetext.h"

namespace vemra {

TpropagateForm::TpropagateForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Propagate errors"));
  resize(540, 308);

  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);
  auto* group = new QGroupBox(QStringLiteral("Function"));
  auto* radios = new QVBoxLayout(group);
  sumRadio = new QRadioButton(QStringLiteral("A+B+..."));
  productRadio = new QRadioButton(QStringLiteral("A*B*..."));
  ratioRadio = new QRadioButton(QStringLiteral("A/B"));
  powerRadio = new QRadioButton(QStringLiteral("A^a"));
  power2Radio = new QRadioButton(QStringLiteral("A^B"));
  // Checked before the toggled signals are connected, so setting the default cannot reach
  // compute() while resultText is still unassigned.
  sumRadio->setChecked(true);
  for (QRadioButton* r : {sumRadio, productRadio, ratioRadio, powerRadio, power2Radio}) {
    radios->addWidget(r);
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      // Changing the choice toggles two buttons, one off and one on; reacting only to the one
      // switched on computes once per change.
      if (on) compute();
    });
  }
  auto* arow = new QHBoxLayout;
  arow->addWidget(new QLabel(QStringLiteral("a:")));
  aNumber = new Tnumberbox;
  aNumber->setDecimals(4);
  aNumber->setRange(-99999, 99999);
  aNumber->setValue(1);
  arow->addWidget(aNumber, 1);
  radios->addLayout(arow);
  column->addWidget(group);
  column->addStretch();
  connect(aNumber, &QDoubleSpinBox::valueChanged, this, &TpropagateForm::compute);

  results = new Tresultarea(this);
  resultText = results->addtext(QStringLiteral("Result"), panel);
  buttons = new Tstandardbuttons(this, results, QStringLiteral("propagateerrors.html"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addWidget(buttons);
}

Tpropagatefunction TpropagateForm::function() const {
  if (productRadio->isChecked()) return propagateproduct;
  if (ratioRadio->isChecked()) return propagateratio;
  if (powerRadio->isChecked()) return propagatepower;
  if (power2Radio->isChecked()) return propagatepower2;
  return propagatesum;
}

void TpropagateForm::execute() {
  TmyarrayP fresh = fetcharray();
  if (!fresh) return;
  if (fresh->numcolumns != 2) {
    dialogs().showerror(QStringLiteral("Two columns required (values and standard devs)"));
    return;
  }
  // Stored before compute() tests the row count: a selection with too few or too many rows for the
  // current function stays held, and choosing another function tries it again.
  arr = std::move(fresh);
  compute();
  show();
}

void TpropagateForm::compute() {
  if (!arr) return;
  const Tpropagatefunction f = function();
  const QString refusal = propagaterefusal(f, arr->numrows);
  if (!refusal.isEmpty()) {
    dialogs().showerror(refusal);
    // Leaves resultText as it was, so the text of an earlier computation can still be showing
    // after the message.
    return;
  }
  resultText->setmarkup(propagatetext(propagate(*arr, f, aNumber->value()), decimalseparator()));
}

}  // namespace vemra
