#include "mixeddistUnit.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <platform/uithread.h>

namespace vemra {

namespace {

Tmixeddistrunner& currentrunner() {
  static Tmixeddistrunner runner;
  return runner;
}

void showmodal(TmixeddistForm& form) {
  const Tmixeddistrunner& runner = currentrunner();
  if (runner)
    runner(form);
  else
    form.exec();
}

}  // namespace

TmixeddistForm::TmixeddistForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      contCombo(new QComboBox(this)),
      ordinalCombo(new QComboBox(this)),
      nominalCombo(new QComboBox(this)),
      binaryCombo(new QComboBox(this)),
      continuousLabel(new QLabel(QStringLiteral("Continuous or unspecified variables"), this)),
      ordinalLabel(new QLabel(QStringLiteral("Ordinal variates"), this)),
      nominalLabel(new QLabel(QStringLiteral("Nominal variates"), this)),
      binaryLabel(new QLabel(QStringLiteral("Binary variates"), this)),
      closeButton(new QPushButton(QStringLiteral("Close"), this)) {
  setWindowTitle(QStringLiteral("Mixed distance/similarity"));
  setFixedSize(283, 276);
  continuousLabel->setGeometry(40, 16, 225, 15);
  ordinalLabel->setGeometry(40, 72, 120, 15);
  nominalLabel->setGeometry(40, 128, 120, 15);
  binaryLabel->setGeometry(40, 184, 120, 15);
  const struct {
    QComboBox* combo;
    Tmixedgroup group;
    int y;
  } combos[] = {{contCombo, Tmixedgroup::continuous, 32},
                {ordinalCombo, Tmixedgroup::ordinal, 88},
                {nominalCombo, Tmixedgroup::nominal, 144},
                {binaryCombo, Tmixedgroup::binary, 200}};
  for (const auto& c : combos) {
    c.combo->setGeometry(40, c.y, 201, 22);
    c.combo->addItems(mixedmeasures(c.group));
    c.combo->setCurrentIndex(0);
  }
  closeButton->setGeometry(104, 246, 74, 22);
  FormCreate();
  connect(closeButton, &QPushButton::clicked, this, &TmixeddistForm::closeButtonClick);
}

void TmixeddistForm::FormCreate() { numcont = numord = numnom = numbin = 0; }

void TmixeddistForm::closeButtonClick() { close(); }

void TmixeddistForm::counttypes(const QStringList& datatypes) {
  const Tmixedcounts counts = countmixedtypes(datatypes);
  numcont += counts.numcont;
  numord += counts.numord;
  numnom += counts.numnom;
  numbin += counts.numbin;
  contCombo->setEnabled(numcont > 0);
  ordinalCombo->setEnabled(numord > 0);
  nominalCombo->setEnabled(numnom > 0);
  binaryCombo->setEnabled(numbin > 0);
}

void TmixeddistForm::readchoice(Tmixedchoice& choice) const {
  const struct {
    QComboBox* combo;
    std::int32_t& index;
  } combos[] = {{contCombo, choice.contindex},
                {ordinalCombo, choice.ordindex},
                {nominalCombo, choice.nomindex},
                {binaryCombo, choice.binindex}};
  for (const auto& c : combos)
    if (c.combo->isEnabled()) c.index = c.combo->currentIndex();
}

Tmixeddistrunner setmixeddistrunner(Tmixeddistrunner runner) {
  return std::exchange(currentrunner(), std::move(runner));
}

Tmixedchoice choosemixed(const QStringList& datatypes, QObject* owner) {
  Tmixedchoice choice;
  onuithread([&] {
    TmixeddistForm form(qobject_cast<QWidget*>(owner));
    form.counttypes(datatypes);
    showmodal(form);
    form.readchoice(choice);
  });
  return choice;
}

}  // namespace vemra
