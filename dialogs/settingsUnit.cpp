/*
 * Shows the decimal separator and number of decimals of the document and writes each change back
 * at once, so Close has nothing left to save. The constructor builds the controls, loads the
 * current settings through FormCreate() and only then connects the handlers. The window keeps no
 * copy of the settings; the document holds them.
 */
#include "settingsUnit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <kit/document.h>

namespace vemra {

TsettingsForm::TsettingsForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      localeRadio(new QRadioButton(QStringLiteral("Use local setting"))),
      periodRadio(new QRadioButton(QStringLiteral("Period (.)"))),
      commaRadio(new QRadioButton(QStringLiteral("Comma (,)"))),
      decimalCombo(new QComboBox(this)),
      closeButton(new QPushButton(QStringLiteral("Close"), this)) {
  // Closing deletes the window, so it must be created with new, and a pointer to it must not be
  // used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Settings"));
  setFixedSize(230, 214);
  auto* separator = new QGroupBox(QStringLiteral("Decimal separator"), this);
  separator->setGeometry(16, 8, 198, 105);
  int y = 24;
  for (QRadioButton* radio : {localeRadio, periodRadio, commaRadio}) {
    // The common parent makes the three radios exclude each other.
    radio->setParent(separator);
    radio->setGeometry(12, y, 176, 22);
    y += 26;
  }
  auto* label = new QLabel(QStringLiteral("Decimals:"), this);
  label->setGeometry(24, 128, 70, 22);
  decimalCombo->setGeometry(100, 128, 80, 22);
  decimalCombo->addItems({QStringLiteral("-"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                          QStringLiteral("3"), QStringLiteral("4")});
  closeButton->setGeometry(78, 176, 74, 24);
  // Runs before the connections below, so that setting the initial state does not call the
  // handlers and write the settings back.
  FormCreate();
  connect(localeRadio, &QRadioButton::toggled, this, &TsettingsForm::localeRadioChange);
  connect(periodRadio, &QRadioButton::toggled, this, &TsettingsForm::periodRadioChange);
  connect(commaRadio, &QRadioButton::toggled, this, &TsettingsForm::commaRadioChange);
  connect(decimalCombo, &QComboBox::currentIndexChanged, this, &TsettingsForm::decimalComboChange);
  connect(closeButton, &QPushButton::clicked, this, &TsettingsForm::closeButtonClick);
}

// Shows the document's settings as they are at creation.
void TsettingsForm::FormCreate() {
  // The list starts with "-", which stands for -1, so the index is one above the setting: -1
  // selects index 0 and 2 selects index 3.
  decimalCombo->setCurrentIndex(document().sheetdecimals() + 1);
  const int separator = document().decimalsetting();
  // Any setting other than 0 and 1 is shown as the comma.
  QRadioButton* checked = separator == 0 ? localeRadio : separator == 1 ? periodRadio : commaRadio;
  checked->setChecked(true);
}

void TsettingsForm::execute() {
  show();
  raise();
}

void TsettingsForm::localeRadioChange(bool checked) {
  // toggled is also emitted by the radio being switched off; the test lets only the newly checked
  // one write its setting.
  if (checked) document().setdecimalsetting(0);
}

void TsettingsForm::periodRadioChange(bool checked) {
  if (checked) document().setdecimalsetting(1);
}

void TsettingsForm::commaRadioChange(bool checked) {
  if (checked) document().setdecimalsetting(2);
}

void TsettingsForm::decimalComboChange(int index) {
  // Reverses the shift in FormCreate(): index 0 stores -1 and index 5 stores 4. The sheets are
  // redrawn afterwards so that they show the new setting.
  document().setsheetdecimals(index - 1);
  document().redrawsheets();
}

void TsettingsForm::closeButtonClick() { close(); }

}  // namespace vemra
