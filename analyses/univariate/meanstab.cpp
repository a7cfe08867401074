#include "meanstab.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include <graph/paintbox.h>

namespace vemra {

Tmeanstab::Tmeanstab(QWidget* owner, std::function<Tmeansgraphdata()> data, QSize size)
    : owner_(owner), data_(std::move(data)) {
  PaintBox1 = new TpaintBox(this);
  PaintBox1->bitmap = QImage(size, QImage::Format_ARGB32_Premultiplied);
  PaintBox1->bitmap.fill(Qt::white);
  PaintBox1->setMinimumSize(200, 160);
  flipCheck = new QCheckBox(QStringLiteral("Flip axes"));
  auto* order = new QGroupBox(QStringLiteral("Factor order"));
  ARadio = new QRadioButton(QStringLiteral("Factor A"), order);
  BRadio = new QRadioButton(QStringLiteral("Factor B"), order);
  ARadio->setChecked(true);
  auto* radios = new QVBoxLayout(order);
  radios->addWidget(ARadio);
  radios->addWidget(BRadio);

  auto* panel = new QWidget;
  panel->setFixedWidth(160);
  auto* controls = new QVBoxLayout(panel);
  controls->addWidget(flipCheck);
  controls->addWidget(order);
  controls->addStretch();
  auto* row = new QHBoxLayout(this);
  row->addWidget(PaintBox1, 1);
  row->addWidget(panel);

  connect(flipCheck, &QCheckBox::toggled, this, &Tmeanstab::columnsplot);
  // Selecting either radio button toggles "Factor B".
  connect(BRadio, &QRadioButton::toggled, this, &Tmeanstab::columnsplot);
}

Tmeanstab::~Tmeanstab() { freegraph(grc); }

void Tmeanstab::columnsplot() {
  const Tmeansgraphdata data = data_();
  if (!data.means) return;
  if (!grc) grc = newboxgraph(*PaintBox1, owner_, [this] { columnsplot(); });
  meansgraph(*grc, data, BRadio->isChecked(), flipCheck->isChecked());
  PaintBox1->update();
}

}  // namespace vemra
