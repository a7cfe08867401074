/*
 * Builds a dialog that serves for finding or for replacing: the kind given to the constructor
 * picks the captions and decides whether a second combo box exists. A click on the action button
 * reads the texts, puts them at the top of their lists and then emits action, after which the
 * owner asks the dialog for its texts and options. The combo boxes are input field and history at
 * once, so no separate list has to be kept in step.
 */
#include "finddialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vemra {

namespace {
QComboBox* historycombo(QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setEditable(true);
  // Return in the field must not add the typed text by itself: remember adds it, once and at the
  // top.
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setMinimumWidth(220);
  return combo;
}

// Puts a text at the top of a combo box's list (once) and shows it.
void remember(QComboBox* combo, const QString& text) {
  if (text.isEmpty()) return;
  // Case counts, so "GR" and "Gr" are two entries. Taking the old entry out first turns a, b, c
  // into c, a, b when c is used again.
  const int at = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (at >= 0) combo->removeItem(at);
  combo->insertItem(0, text);
  combo->setCurrentIndex(0);
}
}  // namespace

TfindDialog::TfindDialog(Tkind kind, QWidget* parent)
    : QDialog(parent),
      findCombo(historycombo(this)),
      caseCheck(new QCheckBox(QStringLiteral("Case sensitive"), this)),
      wholewordCheck(new QCheckBox(QStringLiteral("Whole word only"), this)),
      actionButton(new QPushButton(kind == find ? QStringLiteral("Find") : QStringLiteral("Replace"), this)),
      closeButton(new QPushButton(QStringLiteral("Close"), this)) {
  setWindowTitle(kind == find ? QStringLiteral("Find") : QStringLiteral("Replace"));
  setModal(false);
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Find:"), findCombo);
  if (kind == replace) {
    replaceCombo = historycombo(this);
    fields->addRow(QStringLiteral("Replace with:"), replaceCombo);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(actionButton);
  buttons->addWidget(closeButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(caseCheck);
  layout->addWidget(wholewordCheck);
  layout->addLayout(buttons);
  actionButton->setDefault(true);
  connect(actionButton, &QPushButton::clicked, this, &TfindDialog::actionButtonClick);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
}

QString TfindDialog::findtext() const { return findCombo->currentText(); }

QString TfindDialog::replacetext() const { return replaceCombo ? replaceCombo->currentText() : QString(); }

bool TfindDialog::casesensitive() const { return caseCheck->isChecked(); }

bool TfindDialog::wholeword() const { return wholewordCheck->isChecked(); }

QStringList TfindDialog::findhistory() const {
  QStringList texts;
  for (int i = 0; i < findCombo->count(); ++i) texts.append(findCombo->itemText(i));
  return texts;
}

void TfindDialog::addfindhistory(const QString& text) {
  // remember also shows the text it adds, so what stood in the field is saved here and put back
  // afterwards.
  const QString shown = findCombo->currentText();
  remember(findCombo, text);
  findCombo->setEditText(shown);
}

void TfindDialog::actionButtonClick() {
  const QString findtext = this->findtext(), replacetext = this->replacetext();
  // The lists change before the signal, so a slot that reads findhistory finds a text just used at
  // its top.
  remember(findCombo, findtext);
  if (replaceCombo) remember(replaceCombo, replacetext);
  emit action();
}

}  // namespace vemra
