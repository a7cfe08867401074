/*
 * Builds the layout choices shared by both import forms and translates the checked buttons into a
 * grid position. addlayoutgroups() creates the buttons that startcol() and firstrow() read, so it
 * has to run first; arrangeimportform() then places the groups and the two buttons.
 */
#include "importsettingsUnit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <kit/windowkit.h>

namespace vemra {

TimportsettingsForm* importsettingsForm = nullptr;

// The layout is installed on the form, which becomes the parent of buttons and groups made without
// one. The form must not have a layout already.
void arrangeimportform(QWidget* form, QHBoxLayout* groups, QPushButton* ok, QPushButton* cancel) {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(form);
  layout->addLayout(groups);
  layout->addStretch();
  layout->addLayout(buttons);
}

void Timportlayout::addlayoutgroups(QHBoxLayout* groups) {
  QGroupBox* rows = radiogroup("Rows contain", {{&norowRadio, "Only data cells"},
                                                {&rownameRadio, "Names, data"},
                                                {&rowsymRadio, "Symbols, names, data"},
                                                {&rowcolorRadio, "Colors, symbols, names, data"}});
  QGroupBox* columns = radiogroup("Columns contain", {{&nocolumnRadio, "Only data cells"},
                                                      {&columnnameRadio, "Names, data"},
                                                      {&columntypeRadio, "Types, names, data"}});
  // With these defaults startcol() gives 3 and firstrow() gives 2.
  rownameRadio->setChecked(true);
  columnnameRadio->setChecked(true);
  groups->addWidget(rows);
  groups->addWidget(columns);
}

// Each leading attribute moves the start one column left, so that data still begin in column 4: a
// line of symbol, name, data fills columns 2, 3, 4.
int Timportlayout::startcol() const {
  if (norowRadio->isChecked()) return 4;
  if (rownameRadio->isChecked()) return 3;
  return rowsymRadio->isChecked() ? 2 : 1;
}

// Data begin in row 3 in the same way: with types and names, the file's first three lines go to
// rows 1, 2 and 3.
int Timportlayout::firstrow() const {
  if (nocolumnRadio->isChecked()) return 3;
  return columnnameRadio->isChecked() ? 2 : 1;
}

// OK and Cancel only set the dialog's result; the buttons keep their state either way, so the
// caller has to look at the result before using the choices.
TimportsettingsForm::TimportsettingsForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Form1"));
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  resize(449, 190);
  auto* groups = new QHBoxLayout;
  addlayoutgroups(groups);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  arrangeimportform(this, groups, ok, cancel);
}

}  // namespace vemra
