/*
 * Lets the user choose one of three size-removal methods and replaces the selected measurements
 * with the result. execute() fetches the record and remembers which sheet was current;
 * computeButtonClick() passes the record's values to removesize() and writes the outcome to that
 * remembered sheet, even if another one is current by then. Until execute() has succeeded once,
 * arr is null and OK does nothing.
 */
#include "removesizedistUnit.h"

#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include <kit/document.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>

#include "removesizedist.h"
#include "sheetdialog.h"

namespace vemra {

TremovesizedistForm::TremovesizedistForm(QWidget* owner)
    : QWidget(owner),
      RadioIsoBurnaby(new QRadioButton(QStringLiteral("Isometric Burnaby"))),
      RadioAlloBurnaby(new QRadioButton(QStringLiteral("Allometric Burnaby"))),
      RadioAlloStandard(new QRadioButton(QStringLiteral("Allometric vs. standard"))),
      computeButton(new QPushButton(QStringLiteral("OK"))),
      closeButton(new QPushButton(QStringLiteral("Close"))) {
  initsheetdialog(this, QStringLiteral("Remove size from distances"));
  RadioIsoBurnaby->setChecked(true);
  auto* group = new QGroupBox(QStringLiteral("Method"), this);
  auto* radios = new QVBoxLayout(group);
  // Adding the radios to the group's layout makes the group box their parent, and sibling radio
  // buttons exclude each other, so one method is checked at a time.
  for (QRadioButton* radio : {RadioIsoBurnaby, RadioAlloBurnaby, RadioAlloStandard}) radios->addWidget(radio);
  // As designed, or as high as the style needs for the three choices.
  group->setGeometry(16, 8, 233, std::max(112, group->minimumSizeHint().height()));
  auto* panel = new QFrame(this);
  // bottom() is the last pixel row inside: a group at 8 of height 112 ends at 119, the panel
  // starts at 128 and the window becomes 175 high.
  panel->setGeometry(0, group->geometry().bottom() + 9, 265, 47);
  setFixedSize(265, panel->geometry().bottom() + 1);
  computeButton->setParent(panel);
  closeButton->setParent(panel);
  computeButton->setGeometry(48, 10, 80, 26);
  closeButton->setGeometry(140, 10, 80, 26);
  connect(computeButton, &QPushButton::clicked, this, &TremovesizedistForm::computeButtonClick);
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

void TremovesizedistForm::execute() {
  TmyarrayP fresh = fetcharray();
  // Tested on a local record, so a refused selection leaves arr and sheet of an already open
  // window as they were.
  if (!fresh || !imputerecord(*fresh)) return dropunshown(this);
  arr = std::move(fresh);
  sheet = document().currentsheet();
  show();
}

void TremovesizedistForm::computeButtonClick() {
  if (!arr) return;
  const Tsizemethod method = RadioAlloBurnaby->isChecked()    ? Tsizemethod::allometricburnaby
                             : RadioAlloStandard->isChecked() ? Tsizemethod::allometricstandard
                                                              : Tsizemethod::isometricburnaby;
  const Tsizeremoval result = removesize(arr->arr, method);
  if (result.refusal.isEmpty())
    writerecordvalues(sheet, *arr, result.values, 7, 2);
  else
    dialogs().showerror(result.refusal);
  close();
}

}  // namespace vemra
