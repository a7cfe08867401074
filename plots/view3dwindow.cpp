#include "view3dwindow.h"

#include <QDial>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <app/mainUnit.h>
#include <app/windowkit.h>
#include <platform/viewport3d.h>

namespace vemra {

namespace {

// A caption with the label beside it that shows its control's value.
QLabel* addvaluecaption(QVBoxLayout* column, const char* caption) {
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QString::fromLatin1(caption)));
  auto* label = new QLabel;
  row->addWidget(label);
  row->addStretch();
  column->addLayout(row);
  return label;
}

}  // namespace

Tview3dwindow::Tview3dwindow(QWidget* owner, const QString& caption, int elevationlow, int elevationhigh,
                             int elevation, int azimuth)
    : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(caption);
  resize(760, 540);

  Layout1 = new QWidget(this);
  Viewport3D1 = new Tviewport3d(Layout1);
  Viewport3D1->setMinimumSize(200, 200);
  auto* panel = new QWidget(Layout1);
  auto* column = new QVBoxLayout(panel);
  aziLabel = addvaluecaption(column, "Azimuth:");
  AziDial = new QDial;
  AziDial->setRange(-180, 180);
  AziDial->setWrapping(true);
  AziDial->setNotchesVisible(true);
  AziDial->setValue(azimuth);
  aziLabel->setNum(azimuth);
  column->addWidget(AziDial);
  controls = new QVBoxLayout;
  controls->setContentsMargins(0, 0, 0, 0);
  column->addLayout(controls);
  eleTrack = addtrack("Elevation:", elevationlow, elevationhigh, elevation, eLabel);
  savejpgButton = new QPushButton(QStringLiteral("Save JPG image"));
  column->addWidget(savejpgButton);
  column->addStretch();
  auto* row = new QHBoxLayout(Layout1);
  row->addWidget(Viewport3D1, 1);
  row->addWidget(panel);

  buttons = new Tstandardbuttons(this, nullptr, QString());
  buttons->helpButton->hide();
  buttons->printlayout = Layout1;
  buttons->oncopy = [this] { Viewport3D1->copyimage(); };
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Layout1, 1);
  auto* buttonline = new QHBoxLayout;
  buttonline->addWidget(buttons);
  buttonline->addStretch();
  layout->addLayout(buttonline);

  connect(AziDial, &QDial::valueChanged, this, [this](int value) {
    aziLabel->setNum(value);
    setcamera();
  });
  connect(eleTrack, &QSlider::valueChanged, this, [this](int value) {
    setcamera();
    eLabel->setNum(value);
  });
  connect(savejpgButton, &QPushButton::clicked, Viewport3D1, &Tviewport3d::savejpgimage);
}

void Tview3dwindow::turnazimuth(int degrees) {
  int value = (AziDial->value() + degrees) % 360;  // -359..359
  if (value < -180) value += 360;
  if (value > 180) value -= 360;
  AziDial->setValue(value);
}

QSlider* Tview3dwindow::addtrack(const char* caption, int low, int high, int value, QLabel*& label) {
  label = addvaluecaption(controls, caption);
  auto* track = new QSlider(Qt::Horizontal);
  track->setRange(low, high);
  track->setValue(value);
  label->setNum(value);
  controls->addWidget(track);
  return track;
}

}  // namespace vemra
