/*
 * Lets the user pick one measure for each of four column groups. choosemixed counts the columns by
 * type, fills a question and hands it to the dialog service, together with a callback that can
 * show TmixeddistForm and read its positions. The answers come back in question.chosen and are
 * copied into the result for the groups that have columns. Captions, enabled flags, positions and
 * the groups array share one order, so a change to it has to be made in all of them.
 */
#include "mixeddistUnit.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <platform/dialogs.h>

#include <iterator>

namespace vemra {

namespace {

// The captions of the four drop-downs, in the order continuous, ordinal,
// nominal, binary.
const QStringList& mixedgrouplabels() {
  static const QStringList labels{QStringLiteral("Continuous or unspecified variables"),
                                  QStringLiteral("Ordinal variates"), QStringLiteral("Nominal variates"),
                                  QStringLiteral("Binary variates")};
  return labels;
}

const QString& mixeddistcaption() {
  static const QString caption = QStringLiteral("Mixed distance/similarity");
  return caption;
}

}  // namespace

TmixeddistForm::TmixeddistForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      contCombo(new QComboBox(this)),
      ordinalCombo(new QComboBox(this)),
      nominalCombo(new QComboBox(this)),
      binaryCombo(new QComboBox(this)),
      continuousLabel(new QLabel(mixedgrouplabels().at(0), this)),
      ordinalLabel(new QLabel(mixedgrouplabels().at(1), this)),
      nominalLabel(new QLabel(mixedgrouplabels().at(2), this)),
      binaryLabel(new QLabel(mixedgrouplabels().at(3), this)),
      closeButton(new QPushButton(QStringLiteral("Close"), this)) {
  setWindowTitle(mixeddistcaption());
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
  // The lists are filled before choosemixed reads them, and position 0 is set explicitly so that a
  // group nobody touches reports its first measure.
  for (const auto& c : combos) {
    c.combo->setGeometry(40, c.y, 201, 22);
    c.combo->addItems(mixedmeasures(c.group));
    c.combo->setCurrentIndex(0);
  }
  closeButton->setGeometry(104, 246, 74, 22);
  FormCreate();
  connect(closeButton, &QPushButton::clicked, this, &TmixeddistForm::closeButtonClick);
}

// counttypes adds to these counters, so they have to start from zero.
void TmixeddistForm::FormCreate() { numcont = numord = numnom = numbin = 0; }

void TmixeddistForm::closeButtonClick() { close(); }

// The counts accumulate over calls on the same form: 2 ordinal columns and then 1 more give numord
// 3. A drop-down is enabled from the running total.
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

// A disabled drop-down still has its place in the list, so index 1 is the ordinal one whichever
// groups are empty.
std::vector<int> TmixeddistForm::positions() const {
  return {contCombo->currentIndex(), ordinalCombo->currentIndex(), nominalCombo->currentIndex(),
          binaryCombo->currentIndex()};
}

Tmixedchoice choosemixed(const QStringList& datatypes, QObject* owner) {
  const Tmixedcounts counts = countmixedtypes(datatypes);
  Tchoicequestion question;
  question.caption = mixeddistcaption();
  question.labels = mixedgrouplabels();
  question.enabled = {counts.numcont > 0, counts.numord > 0, counts.numnom > 0, counts.numbin > 0};
  question.chosen = {0, 0, 0, 0};
  question.owner = owner;
  // datatypes is captured by reference, so the callback may run only while choosemixed is running.
  // An owner that is not a widget makes qobject_cast give nullptr, and the form then has no
  // parent.
  question.showform = [&datatypes](Tchoicequestion& asked) {
    TmixeddistForm form(qobject_cast<QWidget*>(asked.owner));
    form.counttypes(datatypes);
    // The result of exec is not read: the title bar's close button and "Close" both take the
    // positions as they stand.
    form.exec();
    asked.chosen = form.positions();
  };
  dialogs().choose(question);
  // Only the drop-downs of groups with columns are read.
  Tmixedchoice choice;
  const Tmixedgroup groups[] = {Tmixedgroup::continuous, Tmixedgroup::ordinal, Tmixedgroup::nominal,
                                Tmixedgroup::binary};
  // With only ordinal and binary columns, k = 1 and k = 3 are copied; the other two keep what
  // Tmixedchoice starts with.
  for (std::size_t k = 0; k < std::size(groups); ++k)
    if (question.enabled[k]) choice.index(groups[k]) = question.chosen[k];
  return choice;
}

}  // namespace vemra
