#include "importsettingsUnit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vemra {

TimportsettingsForm* importsettingsForm = nullptr;

namespace {
QRadioButton* addradio(QGroupBox* box, const char* caption) {
  auto* radio = new QRadioButton(QString::fromLatin1(caption), box);
  box->layout()->addWidget(radio);
  return radio;
}
}  // namespace

TimportsettingsForm::TimportsettingsForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Form1"));
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  resize(449, 190);
  auto* rows = new QGroupBox(QStringLiteral("Rows contain"), this);
  rows->setObjectName(QStringLiteral("GroupBox1"));
  rows->setLayout(new QVBoxLayout);
  norowRadio = addradio(rows, "Only data cells");
  rownameRadio = addradio(rows, "Names, data");
  rowsymRadio = addradio(rows, "Symbols, names, data");
  rowcolorRadio = addradio(rows, "Colors, symbols, names, data");
  rownameRadio->setChecked(true);

  auto* columns = new QGroupBox(QStringLiteral("Columns contain"), this);
  columns->setObjectName(QStringLiteral("GroupBox2"));
  columns->setLayout(new QVBoxLayout);
  nocolumnRadio = addradio(columns, "Only data cells");
  columnnameRadio = addradio(columns, "Names, data");
  columntypeRadio = addradio(columns, "Types, names, data");
  columnnameRadio->setChecked(true);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* groups = new QHBoxLayout;
  groups->addWidget(rows);
  groups->addWidget(columns);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(groups);
  layout->addLayout(buttons);
}

}  // namespace vemra
