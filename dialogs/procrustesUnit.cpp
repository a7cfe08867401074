/*
 * Fits the selected specimens to one another and puts the result back into the sheet. execute()
 * keeps the fetched record in arr and its sheet number in sheet; the click handler later passes
 * arr, with options read from the controls, to the numeric fit, and writeprocrustes() stores the
 * outcome through one sheet writer. Without an earlier successful execute() the fit has no data
 * and returns at once. A refused fit ends in a message before a writer exists.
 */
#include "procrustesUnit.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <kit/document.h>
#include <sheet/sheetfill.h>
#include <sheet/sheetlayout.h>
#include <kit/sheetwriter.h>
#include <kit/windowkit.h>
#include <numerics/procrustes.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "sheetdialog.h"

namespace vemra {

namespace {
// The superimposed specimens over their own cells, each specimen to its own
// grid row; with the size column, a column "Size" of type "-" inserted at the
// first data column holds the centroid sizes, and the coordinates move one
// column to the right. The insertion moves every column name to its right,
// so its undo state covers the whole grid rather than the used part.
void writeprocrustes(int sheet, const Tmyarray& a, const Tprocrustes& fit, bool addsize) {
  Tsheetwriter w(document(), sheet, !addsize);
  w.setformat(7, 0);
  int shift = 0;
  if (addsize) {
    // The insertion has to come before the cell writes: they address the grid as it is after the
    // move.
    w.insertcols(firstdatacol, 1);
    setnewcolumn(w.grid(), firstdatacol, QStringLiteral("Size"));
    w.grid()->setcellcolor(firstdatacol, typerow, claAntiquewhite);
    w.grid()->setcellcolor(firstdatacol, namerow, claAntiquewhite);
    for (std::int32_t i = 1; i <= a.numrows; ++i) w.setnumber(firstdatacol, a.gridrows[i], fit.sizes[i]);
    shift = 1;
  }
  // The record was taken before the insertion, so its column numbers are the old ones: a
  // coordinate from column 5 goes to column 6 when shift is 1. Row numbers are unaffected.
  for (std::int32_t i = 1; i <= a.numrows; ++i)
    for (std::int32_t j = 1; j <= a.numcolumns; ++j)
      w.setnumber(a.datacolnums[j] + shift, a.gridrows[i], fit.coords[i][j]);
  w.commit();
}
}  // namespace

TprocrustesForm::TprocrustesForm(QWidget* owner)
    : QWidget(owner),
      Radio2D(new QRadioButton(QStringLiteral("2D"))),
      Radio3D(new QRadioButton(QStringLiteral("3D"))),
      majorCheck(new QCheckBox(QStringLiteral("Rotate to major axis"))),
      rescaleCheck(new QCheckBox(QStringLiteral("Keep size (only translate+rotate)"))),
      addsizeCheck(new QCheckBox(QStringLiteral("Add size column"))),
      mirrorCheck(new QCheckBox(QStringLiteral("Allow mirroring"))),
      computeButton(new QPushButton(QStringLiteral("OK"))),
      closeButton(new QPushButton(QStringLiteral("Close"))) {
  initsheetdialog(this, QStringLiteral("Procrustes fit"));
  setFixedSize(372, 169);
  auto* group = new QGroupBox(QStringLiteral("Dimensionality"), this);
  group->setGeometry(12, 8, 100, 76);
  // Qt makes radio buttons exclude each other among children of the same parent, so both belong to
  // the group box.
  Radio2D->setParent(group);
  Radio3D->setParent(group);
  Radio2D->setGeometry(12, 22, 80, 20);
  Radio3D->setGeometry(12, 46, 80, 20);
  Radio2D->setChecked(true);
  int y = 10;
  // The boxes land at y = 10, 36, 62 and 88; the last ends at 110, above the button panel at 124.
  for (QCheckBox* check : {majorCheck, rescaleCheck, addsizeCheck, mirrorCheck}) {
    check->setParent(this);
    check->setGeometry(126, y, 236, 22);
    y += 26;
  }
  majorCheck->setChecked(true);
  mirrorCheck->setChecked(true);
  auto* panel = new QFrame(this);
  panel->setGeometry(0, 124, 372, 45);
  computeButton->setParent(panel);
  closeButton->setParent(panel);
  computeButton->setGeometry(95, 8, 80, 26);
  closeButton->setGeometry(197, 8, 80, 26);
  // One connection covers both directions, as choosing 2D also toggles Radio3D off.
  connect(Radio3D, &QRadioButton::toggled, this, &TprocrustesForm::Radio3DChange);
  connect(computeButton, &QPushButton::clicked, this, &TprocrustesForm::computeButtonClick);
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

// Reads the button instead of a signal argument, so execute() can call it too. Going back to 2D
// leaves the mirror box ticked, whatever it was before 3D.
void TprocrustesForm::Radio3DChange() {
  if (Radio3D->isChecked()) mirrorCheck->setChecked(true);
  mirrorCheck->setEnabled(!Radio3D->isChecked());
}

void TprocrustesForm::execute() {
  TmyarrayP fresh = fetcharray();
  if (!fresh) return dropunshown(this);
  arr = std::move(fresh);
  // Remembered now because the user may switch sheets before pressing OK.
  sheet = document().currentsheet();
  Radio3DChange();
  show();
}

void TprocrustesForm::computeButtonClick() {
  procrustes();
  close();
}

void TprocrustesForm::procrustes() {
  if (!arr) return;
  Tprocrustesoptions options;
  options.dims = Radio3D->isChecked() ? 3 : 2;
  options.majoraxis = majorCheck->isChecked();
  options.keepsize = rescaleCheck->isChecked();
  options.mirror = mirrorCheck->isChecked();
  // Inside this method the plain name would find the member function; the qualifier reaches the
  // numeric one.
  const Tprocrustes fit = vemra::procrustes(arr->arr, options);
  // Warnings are shown whatever the status, so they can precede a refusal.
  for (const QString& warning : fit.warnings) dialogs().showerror(warning);
  if (fit.status == Tprocrustesstatus::ok)
    writeprocrustes(sheet, *arr, fit, addsizeCheck->isChecked());
  else if (fit.status == Tprocrustesstatus::zerosize)
    dialogs().showerror(procrustesmessage(fit.status) + arr->rownames[fit.badrow - 1]);
  else
    dialogs().showerror(procrustesmessage(fit.status));
}

}  // namespace vemra
