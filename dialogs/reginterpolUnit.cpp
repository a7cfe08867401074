/*
 * Lets the user pick a method and a new point count or spacing, then replaces the selected block
 * by the resampled series. execute() validates the selection and stores arr, series and sheet
 * together, since series refers to rows of arr. Each Apply button turns its own box into a pair of
 * count and spacing, and compute() takes both from there: method check, resampling, finiteness
 * check, writing. Refusals at any stage return before the sheet is changed.
 */
#include "reginterpolUnit.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

#include <kit/document.h>
#include <kit/sheetwriter.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/dialogs.h>
#include <platform/grid.h>
#include <platform/numberbox.h>

#include "sheetdialog.h"

namespace vemra {

TreginterpolForm::TreginterpolForm(QWidget* owner)
    : QWidget(owner),
      nLabel(new QLabel),
      dtLabel(new QLabel),
      nearestRadio(new QRadioButton(QStringLiteral("Nearest"))),
      linearRadio(new QRadioButton(QStringLiteral("Linear"))),
      quadRadio(new QRadioButton(QStringLiteral("Quadratic"))),
      sincRadio(new QRadioButton(QStringLiteral("Antialiasing"))),
      nNumber(new QSpinBox),
      nButton(new QPushButton(QStringLiteral("Apply"))),
      dtNumber(new Tnumberbox),
      dtButton(new QPushButton(QStringLiteral("Apply"))),
      closeButton(new QPushButton(QStringLiteral("Close"))) {
  initsheetdialog(this, QStringLiteral("Regular interpolation"));
  linearRadio->setChecked(true);
  // The box admits 1, which nButtonClick() refuses.
  nNumber->setRange(1, maxpoints);
  dtNumber->setDecimals(3);
  // Zero can be entered too; pointsofspacing() refuses it.
  dtNumber->setRange(0, maxpoints);

  auto* info = new QGridLayout;
  info->addWidget(new QLabel(QStringLiteral("N:")), 0, 0);
  info->addWidget(nLabel, 0, 1);
  info->addWidget(new QLabel(QStringLiteral("Mean spacing:")), 1, 0);
  info->addWidget(dtLabel, 1, 1);
  auto* group = new QGroupBox(QStringLiteral("Interpolation method"));
  auto* radios = new QVBoxLayout(group);
  // Adding the buttons to the group's layout makes them children of the group box, which is what
  // makes them mutually exclusive.
  for (QRadioButton* radio : {nearestRadio, linearRadio, quadRadio, sincRadio}) radios->addWidget(radio);
  auto* apply = new QGridLayout;
  apply->addWidget(new QLabel(QStringLiteral("New N:")), 0, 0);
  apply->addWidget(nNumber, 0, 1);
  apply->addWidget(nButton, 0, 2);
  apply->addWidget(new QLabel(QStringLiteral("New spacing:")), 1, 0);
  apply->addWidget(dtNumber, 1, 1);
  apply->addWidget(dtButton, 1, 2);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(closeButton);
  // The labels, boxes and buttons placed so far without a parent become children of the window
  // once their layouts are added here.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(info);
  layout->addWidget(group);
  layout->addLayout(apply);
  layout->addLayout(bottom);

  connect(nButton, &QPushButton::clicked, this, &TreginterpolForm::nButtonClick);
  connect(dtButton, &QPushButton::clicked, this, &TreginterpolForm::dtButtonClick);
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

void TreginterpolForm::execute() {
  TmyarrayP fresh = fetcharray();
  // Missing cells are filled before the sort, because both the ordering and the interpolation
  // expect a number in each cell.
  if (!fresh || !imputerecord(*fresh)) return dropunshown(this);
  if (fresh->numcolumns < 2) {
    dialogs().showerror(QStringLiteral("Need at least two selected columns"));
    return dropunshown(this);
  }
  // The order is built in a local: the members change only after the last refusal, so arr and
  // series stay a matching pair.
  Tseriesorder order = seriesorder(fresh->arr);
  if (const QString refusal = seriesrefusal(order); !refusal.isEmpty()) {
    dialogs().showerror(refusal);
    return dropunshown(this);
  }
  arr = std::move(fresh);
  series = std::move(order);
  sheet = document().currentsheet();
  nLabel->setText(QString::number(series.M));
  nNumber->setValue(series.M);
  // The box takes the mean spacing as shown: 4 significant digits.
  const QString shown = generalfloattext(series.meandt(), 4, 0, localedecimalseparator());
  dtLabel->setText(shown);
  double rounded = 0;
  texttofloat(shown, localedecimalseparator(), rounded);
  // A spacing rounded up can yield one point fewer than the series has: 4 points from 0 to 2
  // average 0.6667, 2 / 0.6667 is just below 3, and pointsofspacing() returns 3.
  dtNumber->setValue(rounded);
  show();
}

Tinterpolation TreginterpolForm::method() const {
  if (nearestRadio->isChecked()) return Tinterpolation::nearest;
  if (quadRadio->isChecked()) return Tinterpolation::quadratic;
  if (sincRadio->isChecked()) return Tinterpolation::antialiasing;
  // Linear needs no test of its own, being the one button left.
  return Tinterpolation::linear;
}

void TreginterpolForm::nButtonClick() {
  if (!arr) return;
  const std::int32_t newM = nNumber->value();
  // A single point would make spacingofpoints() divide by zero.
  if (newM < 2) {
    dialogs().showerror(QStringLiteral("The new N must be at least 2"));
    return;
  }
  compute(newM, spacingofpoints(series, newM));
}

void TreginterpolForm::dtButtonClick() {
  if (!arr) return;
  QString refusal;
  // A spacing wider than the range is accepted and gives one point: range 4 at spacing 5 truncates
  // to 0, plus 1, so just the first position is written.
  const std::int32_t newM = pointsofspacing(series, dtNumber->value(), refusal);
  if (!refusal.isEmpty()) {
    dialogs().showerror(refusal);
    return;
  }
  compute(newM, dtNumber->value());
}

void TreginterpolForm::compute(std::int32_t newM, double newdt) {
  // Checked here and not in execute(), since the method can be changed while the window is open.
  if (const QString refusal = methodrefusal(series, method()); !refusal.isEmpty()) {
    dialogs().showerror(refusal);
    return;
  }
  const Treginterpol r = reginterpolate(arr->arr, series, newM, newdt, method());
  const std::int32_t M = arr->numrows, N = arr->numcolumns;
  // Tested before the writer exists, so a refusal leaves the sheet as it was. The last position
  // stands for all of them: each is the previous one plus newdt, so an infinity or NaN would carry
  // through to the end.
  if (!isfinitematrix(r.values, newM, N, 2) || !std::isfinite(r.positions[newM])) {
    dialogs().showerror(nonfiniterefusal());
    return;
  }
  {
    Tsheetwriter w(document(), sheet);
    // The old block is emptied first. With 10 rows and a new count of 6, rows 7 to 10 get no new
    // values and stay blank.
    for (std::int32_t i = 1; i <= M; ++i)
      for (std::int32_t l = 1; l <= N; ++l) w.settext(*arr, i, l, QString());
    // Points past the record rows go to the rows after the last one; the
    // sheet grows to hold them, with one spare empty row.
    const auto gridrow = [&](std::int32_t j) { return j <= M ? arr->gridrows[j] : arr->gridrows[M] + (j - M); };
    // If the tenth and last record row is grid row 14, a new count of 13 ends at 14 + 3 = 17.
    const int last = gridrow(newM), rows = w.grid()->rowcount();
    if (last >= rows) {
      // Rows count from 0: with 16 rows and last = 17 the grid grows to 19, rows 16 and 17 are set
      // up as new rows, and 18 is the spare one.
      w.setrowcount(last + 2);
      for (int row = rows; row <= last; ++row) w.setnewrow(row);
    }
    // Rows already present below the block are overwritten in the selected columns when the series
    // grows into them.
    for (std::int32_t j = 1; j <= newM; ++j) {
      // Column 1 is written apart from the others because r.values holds nothing there.
      w.settext(arr->datacolnums[1], gridrow(j), sheetnumbertext(r.positions[j], 5, 2));
      for (std::int32_t l = 2; l <= N; ++l) w.setnumber(arr->datacolnums[l], gridrow(j), r.values[j][l]);
    }
    w.commit();
  }
  // Reached only after a write; a refusal leaves the window open for another choice.
  close();
}

}  // namespace vemra
