/*
 * Lets the user replace a selected block by log-ratios. execute checks a new selection with
 * compositionrefusal and only then stores it in arr, together with haszero and the sheet it came
 * from. computeButtonClick works from these stored members and not from the selection of the
 * moment. zeroEditChange keeps zeroval at the last positive threshold, which the computation uses
 * when haszero is set.
 */
#include "compositionalUnit.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <kit/document.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/help.h>
#include <platform/numberbox.h>

#include "compositional.h"
#include "sheetdialog.h"

namespace vemra {

TcompositionalForm::TcompositionalForm(QWidget* owner)
    : QWidget(owner),
      alrRadio(new QRadioButton(QStringLiteral("Additive logratio (ALR)"))),
      clrRadio(new QRadioButton(QStringLiteral("Center logratio (CLR)"))),
      ilrRadio(new QRadioButton(QStringLiteral("Isometric logratio (ILR)"))),
      zeroEdit(new Tnumberbox),
      computeButton(new QPushButton(QStringLiteral("Transform"))),
      closeButton(new QPushButton(QStringLiteral("Close"))),
      helpButton(new QPushButton(QStringLiteral("Help"))) {
  initsheetdialog(this, QStringLiteral("Compositional data"));
  alrRadio->setChecked(true);
  auto* group = new QGroupBox(QStringLiteral("Transform"));
  auto* radios = new QVBoxLayout(group);
  // Sharing the group box as parent makes the radio buttons exclude one another.
  for (QRadioButton* radio : {alrRadio, clrRadio, ilrRadio}) radios->addWidget(radio);

  zeroEdit->setDecimals(5);
  zeroEdit->setRange(0, 1e9);
  zeroEdit->setValue(zeroval);
  auto* threshold = new QHBoxLayout;
  threshold->addWidget(new QLabel(QStringLiteral("Zero threshold")));
  threshold->addWidget(zeroEdit);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {computeButton, closeButton, helpButton}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(threshold);
  layout->addLayout(buttons);

  // editingFinished comes on Enter or loss of focus, so a half-typed "0.0" is not refused on the
  // way to 0.01.
  connect(zeroEdit, &QDoubleSpinBox::editingFinished, this, &TcompositionalForm::zeroEditChange);
  connect(computeButton, &QPushButton::clicked, this, &TcompositionalForm::computeButtonClick);
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
  connect(helpButton, &QPushButton::clicked, this, [this] { showhelp(this, QStringLiteral("compositional.html")); });
  bindhelpkey(this, [this] { helpButton->click(); });
}

void TcompositionalForm::execute() {
  // Held in a local until it passes, so that a refusal leaves arr, haszero and sheet together as
  // they were.
  TmyarrayP fresh = fetcharray();
  if (!fresh) return dropunshown(this);
  bool zero = false;
  const QString refusal = compositionrefusal(fresh->arr, zero);
  if (!refusal.isEmpty()) {
    dialogs().showerror(refusal);
    return dropunshown(this);
  }
  arr = std::move(fresh);
  haszero = zero;
  sheet = document().currentsheet();
  show();
}

void TcompositionalForm::zeroEditChange() {
  if (zeroEdit->value() > 0) {
    zeroval = zeroEdit->value();
    return;
  }
  dialogs().showerror(QStringLiteral("Zero threshold must be positive"));
  const QSignalBlocker blocker(zeroEdit);
  zeroEdit->setValue(zeroval);
}

void TcompositionalForm::computeButtonClick() {
  if (!arr) return;
  const Tlogratio transform = clrRadio->isChecked()   ? Tlogratio::clr
                              : ilrRadio->isChecked() ? Tlogratio::ilr
                                                      : Tlogratio::alr;
  // haszero decides whether zeros are replaced. With threshold 0.01 the row 0, 2, 8 becomes 0.01,
  // 1.998, 7.992, still summing to 10, before its logarithms are taken.
  const Tcompositional result = compositional(arr->arr, transform, zeroval, haszero);
  if (result.badrow > 0) {
    dialogs().showerror(QStringLiteral("Zero threshold too large for the sum of row ") +
                        arr->rownames[result.badrow - 1]);
    return;
  }
  // Checked before anything is written: in ALR a quotient such as 1e300 / 1e-300 overflows to
  // infinity.
  if (!isfinitematrix(result.values, arr->numrows, arr->numcolumns)) {
    dialogs().showerror(nonfiniterefusal());
    return;
  }
  writerecordvalues(sheet, *arr, result.values, 6, 2);
  close();
}

}  // namespace vemra
