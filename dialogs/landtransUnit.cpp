/*
 * Lets the user choose a rotation and a flip, and overwrites the selected landmarks with the
 * transformed ones. execute() has to succeed first: it stores the record and the number of its
 * sheet, which computeButtonClick() uses later. The radio buttons and the angle box hold the
 * choice until then. The results are written all together or not at all, and the window closes in
 * both cases.
 */
#include "landtransUnit.h"

#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <kit/document.h>
#include <kit/sheetwriter.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/numberbox.h>

#include "landtrans.h"
#include "sheetdialog.h"

namespace vemra {

TlandtransForm::TlandtransForm(QWidget* owner)
    : QWidget(owner),
      rot0Radio(new QRadioButton(QStringLiteral("0"))),
      rotm90Radio(new QRadioButton(QStringLiteral("-90"))),
      rot90Radio(new QRadioButton(QStringLiteral("90"))),
      rot180Radio(new QRadioButton(QStringLiteral("180"))),
      rotarbRadio(new QRadioButton(QStringLiteral("Arbitrary"))),
      rotNumber(new Tnumberbox),
      flipnoneRadio(new QRadioButton(QStringLiteral("None"))),
      fliptopRadio(new QRadioButton(QStringLiteral("Top-bottom"))),
      flipleftRadio(new QRadioButton(QStringLiteral("Left-right"))),
      computeButton(new QPushButton(QStringLiteral("OK"))),
      closeButton(new QPushButton(QStringLiteral("Close"))) {
  initsheetdialog(this, QStringLiteral("Transform landmarks"));
  setFixedSize(322, 215);
  auto* rotation = new QGroupBox(QStringLiteral("Rotation (degrees)"), this);
  rotation->setGeometry(12, 8, 150, 160);
  int y = 22;
  // Qt makes radio buttons exclusive among the children of one parent. Putting the rotation and
  // flip buttons into separate boxes therefore lets one of each be checked at the same time.
  for (QRadioButton* radio : {rot0Radio, rotm90Radio, rot90Radio, rot180Radio, rotarbRadio}) {
    radio->setParent(rotation);
    radio->setGeometry(12, y, 126, 20);
    y += 22;
  }
  rotNumber->setParent(rotation);
  // After the loop y is 22 + 5 * 22 = 132, which puts the angle box right below "Arbitrary".
  rotNumber->setGeometry(30, y, 100, 24);
  rotNumber->setDecimals(1);
  rotNumber->setRange(-360, 360);
  rotNumber->setValue(0);
  auto* flip = new QGroupBox(QStringLiteral("Flip"), this);
  flip->setGeometry(172, 8, 138, 100);
  y = 22;
  for (QRadioButton* radio : {flipnoneRadio, fliptopRadio, flipleftRadio}) {
    radio->setParent(flip);
    radio->setGeometry(12, y, 118, 20);
    y += 22;
  }
  rot0Radio->setChecked(true);
  flipnoneRadio->setChecked(true);
  auto* panel = new QFrame(this);
  panel->setGeometry(0, 174, 322, 41);
  computeButton->setParent(panel);
  closeButton->setParent(panel);
  computeButton->setGeometry(70, 6, 80, 26);
  closeButton->setGeometry(172, 6, 80, 26);
  // No toggled signal has arrived yet, so this call disables the angle box for the initial choice
  // "0".
  rotarbRadioChange();
  connect(rotarbRadio, &QRadioButton::toggled, this, &TlandtransForm::rotarbRadioChange);
  connect(computeButton, &QPushButton::clicked, this, &TlandtransForm::computeButtonClick);
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

void TlandtransForm::rotarbRadioChange() { rotNumber->setEnabled(rotarbRadio->isChecked()); }

void TlandtransForm::execute() {
  // arr is replaced only when both steps succeed. The gaps must be filled here because
  // landtransform() expects no missing value.
  TmyarrayP fresh = fetcharray();
  if (!fresh || !imputerecord(*fresh)) return dropunshown(this);
  arr = std::move(fresh);
  // Kept because another sheet may be current by the time "OK" is clicked.
  sheet = document().currentsheet();
  show();
}

void TlandtransForm::computeButtonClick() {
  if (!arr) return;
  const Tlandrotation rotation = rotm90Radio->isChecked()   ? Tlandrotation::minus90
                                 : rot90Radio->isChecked()  ? Tlandrotation::plus90
                                 : rot180Radio->isChecked() ? Tlandrotation::half
                                 : rotarbRadio->isChecked() ? Tlandrotation::arbitrary
                                                            : Tlandrotation::none;
  const Tlandflip flip = fliptopRadio->isChecked()    ? Tlandflip::topbottom
                         : flipleftRadio->isChecked() ? Tlandflip::leftright
                                                      : Tlandflip::none;
  // The angle is passed for each choice, but only the arbitrary rotation uses its cosine and sine.
  const TarrayDD values = landtransform(arr->arr, rotation, rotNumber->value(), flip);
  const std::int32_t cols = arr->numcolumns / 2 * 2;  // an odd last column stays as it is
  // Tested before the writer exists, so a single result that is not finite leaves all cells as
  // they were.
  if (isfinitematrix(values, arr->numrows, cols)) {
    Tsheetwriter w(document(), sheet);
    w.setformat(7, 0);
    for (std::int32_t i = 1; i <= arr->numrows; ++i)
      for (std::int32_t j = 1; j <= cols; ++j) w.setnumber(*arr, i, j, values[i][j]);
    w.commit();
  } else {
    dialogs().showerror(nonfiniterefusal());
  }
  close();
}

}  // namespace vemra
