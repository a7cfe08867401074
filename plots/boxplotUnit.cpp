/*
 * Offers the options of the box plot beside its graph and draws again when they change. execute
 * fetches a selection, has boxplotdata prepare it and keeps the result in data. columnsplot is the
 * common path of every redraw: it updates the controls, gathers them into Tboxplotoptions and
 * passes these with data to boxplotplot. Until a first selection has been stored it only updates
 * the controls.
 */
#include "boxplotUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <kit/plotpage.h>
#include <kit/windowkit.h>

namespace vemra {

namespace {

Tframetraits boxplottraits() {
  Tframetraits t(QStringLiteral("Box plot"), QSize(404, 375));
  t.helppage = QStringLiteral("boxplot.html");
  return t;
}

// A group box of the options column holding its controls.
QGroupBox* boxgroup(QVBoxLayout* column, const QString& caption, QVBoxLayout*& inside) {
  auto* group = new QGroupBox(caption);
  column->addWidget(group);
  // The layout goes back through the reference so that the caller can fill the box, while the
  // returned group lets it enable or disable all the contents at once.
  inside = new QVBoxLayout(group);
  return group;
}

QSlider* addtrack(QVBoxLayout* column, QLabel*& label, int low, int high, int value) {
  label = new QLabel;
  column->addWidget(label);
  auto* track = new QSlider(Qt::Horizontal);
  // The range comes first because a slider clamps its value: with Qt's default maximum of 99, a
  // starting width of 100 would become 99.
  track->setRange(low, high);
  track->setValue(value);
  column->addWidget(track);
  return track;
}

}  // namespace

TboxplotForm::TboxplotForm(QWidget* owner)
    : QWidget(owner, Qt::Window), frame(this, boxplottraits(), [this] { columnsplot(); }, setupboxplot) {
  QVBoxLayout* panel = frame.optionsColumn;
  typeComboBox = addcombo(panel, QStringLiteral("Plot type"));
  // The order must stay that of Tboxtype, since options casts the index to it; "Violin plot" at
  // index 5 is Tboxtype::violin.
  typeComboBox->addItems({QStringLiteral("Bar chart"), QStringLiteral("Box plot"), QStringLiteral("Mean and whisker"),
                          QStringLiteral("Jitter plot"), QStringLiteral("Box and jitter"),
                          QStringLiteral("Violin plot"), QStringLiteral("Violin and box")});
  typeComboBox->setCurrentIndex(1);
  QVBoxLayout* inside = nullptr;
  whiskertypeGroup = boxgroup(panel, QStringLiteral("Whisker type"), inside);
  stderrCheck = frame.addoption(QStringLiteral("Standard error"), true, inside);
  // Unlike the whisker lengths, the two whisker types do not exclude each other: with both
  // checked, both whiskers are drawn about the mean.
  stdevCheck = frame.addoption(QStringLiteral("Standard devi."), false, inside);
  whiskerlengthGroup = boxgroup(panel, QStringLiteral("Whisker length"), inside);
  onesigmaRadio = new QRadioButton(QStringLiteral("One sigma"));
  conf95Radio = new QRadioButton(QStringLiteral("95% interval"));
  onesigmaRadio->setChecked(true);
  inside->addWidget(onesigmaRadio);
  inside->addWidget(conf95Radio);
  outlierCheck = frame.addoption(QStringLiteral("Outliers"));
  notchCheck = frame.addoption(QStringLiteral("Notches"));
  quartileGroup = boxgroup(panel, QStringLiteral("Quartile method"), inside);
  roundingButton = new QRadioButton(QStringLiteral("Rounding"));
  interpolButton = new QRadioButton(QStringLiteral("Interpolation"));
  interpolButton->setChecked(true);
  inside->addWidget(roundingButton);
  inside->addWidget(interpolButton);
  jitterTrack = addtrack(panel, jitterLabel, 0, 100, 0);
  widthTrack = addtrack(panel, widthLabel, 1, 200, 100);
  wScaleCheck = frame.addoption(QStringLiteral("Width~sqrt(N)"));
  flipCheck = frame.addoption(QStringLiteral("Flip axes"));
  xposCheck = frame.addoption(QStringLiteral("First row is x pos"));
  connectCheck = frame.addoption(QStringLiteral("Connecting line"));
  // A line needs two figures, so this stays off until execute knows the number of columns.
  connectCheck->setEnabled(false);
  panel->addStretch();
  // Needs all the controls above, and gives the two slider labels their first text.
  enableoptions();

  connect(typeComboBox, &QComboBox::currentIndexChanged, this, [this] { columnsplot(); });
  for (QRadioButton* radio : {onesigmaRadio, conf95Radio, roundingButton, interpolButton})
    connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
      // A switch toggles two buttons, one off and one on; reacting only to the checked one draws
      // once instead of twice.
      if (checked) columnsplot();
    });
  for (QSlider* track : {jitterTrack, widthTrack})
    connect(track, &QSlider::valueChanged, this, [this] { columnsplot(); });
}

void TboxplotForm::execute() {
  std::unique_ptr<Tboxplotdata> fresh = boxplotdata(fetchcolumns());
  // Without a selection the earlier data and graph stay as they are.
  if (!fresh) return;
  frame.newselection();
  data = std::move(fresh);
  {
    // Signals are held back while the boxes are adapted, so that unchecking one starts no redraw
    // of its own; columnsplot below draws with everything in place.
    const QSignalBlocker quietxpos(xposCheck), quietconnect(connectCheck);
    // With two group columns the positions do not come from the first row, so the option is
    // cleared as well as disabled.
    if (data->twogroupcolumns) xposCheck->setChecked(false);
    xposCheck->setEnabled(!data->twogroupcolumns);
    // Counts the drawn columns, not the selected ones: a single column split into three groups
    // gives 3 and enables the line.
    connectCheck->setEnabled(data->columns().numcolumns > 1);
  }
  columnsplot();
  frame.showwindow();
}

void TboxplotForm::enableoptions() {
  const int type = typeComboBox->currentIndex();
  // The numbers are combo box indexes: 0 and 2 draw means, 1, 4 and 6 contain a box, 3 and 4
  // contain jitter. Type 5, the plain violin, uses none of these groups. Disabled controls keep
  // their settings, which options still reads; boxplotplot ignores those that do not apply to the
  // type.
  const bool means = type == 0 || type == 2;
  const bool boxes = type == 1 || type == 4 || type == 6;
  const bool jitter = type == 3 || type == 4;
  whiskertypeGroup->setEnabled(means);
  whiskerlengthGroup->setEnabled(means);
  outlierCheck->setEnabled(boxes);
  notchCheck->setEnabled(boxes);
  quartileGroup->setEnabled(boxes);
  jitterTrack->setEnabled(jitter);
  jitterLabel->setEnabled(jitter);
  jitterLabel->setText(QStringLiteral("Jitter: %1 %").arg(jitterTrack->value()));
  widthLabel->setText(QStringLiteral("Width: %1 %").arg(widthTrack->value()));
}

Tboxplotoptions TboxplotForm::options() const {
  Tboxplotoptions o;
  o.type = static_cast<Tboxtype>(typeComboBox->currentIndex());
  o.stderror = stderrCheck->isChecked();
  o.stdev = stdevCheck->isChecked();
  o.conf95 = conf95Radio->isChecked();
  o.outliers = outlierCheck->isChecked();
  o.notches = notchCheck->isChecked();
  o.interpolation = interpolButton->isChecked();
  o.jitter = jitterTrack->value();
  o.width = widthTrack->value();
  o.sqrtwidth = wScaleCheck->isChecked();
  o.flip = flipCheck->isChecked();
  o.xpos = xposCheck->isChecked();
  o.connect = connectCheck->isChecked();
  return o;
}

void TboxplotForm::columnsplot() {
  // Comes before the test for data so that the labels follow the sliders even while there is
  // nothing to draw.
  enableoptions();
  if (!data) return;
  boxplotplot(frame.startgraph(), *data, options());
  frame.endgraph();
}

}  // namespace vemra
