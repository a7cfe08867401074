/*
 * Menu commands are run without a user: an example sheet gives them data, a dialog service answers
 * their questions, and the buttons of the windows they open are pressed. The proposing service
 * sends both kinds of input query through one function, which records the prompts before it
 * answers. Pressing first collects the widgets of the shown windows, then clicks them one by one,
 * waiting for running work before each click. The sweep over the menu swaps in the declining
 * service for its duration.
 */
#include "everycommand.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <algorithm>

#include <kit/commands.h>
#include <app/mainUnit.h>
#include <app/menutable.h>
#include <platform/grid.h>
#include <sheet/sheetlayout.h>

#include "awkwardsheets.h"
#include "shownresults.h"

namespace vemra::test {

// Questions are recorded as shown, then declined.
bool TdecliningDialogs::confirm(const QString& question, bool) {
  record("confirm", question);
  return false;
}

Tanswer TdecliningDialogs::confirmcancel(const QString& question, Tanswer) {
  record("confirmcancel", question);
  return Tanswer::cancel;
}

bool TdecliningDialogs::inputquery(const QString&, const QString& prompt, QString&) {
  record("input", prompt);
  return false;
}

bool TdecliningDialogs::inputquerymulti(const QString&, const QStringList& prompts, QStringList&) {
  record("input", prompts.join(QLatin1Char('|')));
  return false;
}

namespace {

// The queries for the size of the first block of the selected columns, which
// propose nothing.
const QStringList blocksizeprompts{"No. of environ. vars:", "No. of explanatory vars:", "Variables in first block:",
                                   "Number of dependent vars:"};

}  // namespace

// Goes through the query of several fields as a list of one, so that the same rules apply; value
// is left alone when the query is declined.
bool TproposingDialogs::inputquery(const QString& caption, const QString& prompt, QString& value) {
  QStringList values{value};
  if (!inputquerymulti(caption, {prompt}, values)) return false;
  value = values.front();
  return true;
}

bool TproposingDialogs::inputquerymulti(const QString&, const QStringList& prompts, QStringList& values) {
  record("input", prompts.join(QLatin1Char('|')));
  // The answers are built in a copy, so a query declined at a later field leaves the caller's
  // values as they were.
  QStringList answers = values;
  for (qsizetype i = 0; i < prompts.size(); ++i) {
    // A field without a proposed value counts as empty: a block size then becomes 2, and any other
    // prompt cancels the whole query.
    if (answers.size() <= i) answers.append(QString());
    if (answers[i].isEmpty() && blocksizeprompts.contains(prompts[i])) answers[i] = QStringLiteral("2");
    if (answers[i].isEmpty()) return false;
  }
  values = answers;
  return true;
}

void fillexamplesheet(Tgrid& sheet) {
  // The sheet grows to 9 columns and 23 rows if it is smaller, but isn't shrunk.
  sheet.setcolcount(std::max(sheet.colcount(), 9));
  sheet.setrowcount(std::max(sheet.rowcount(), 23));
  for (int r = 3; r < 23; ++r) {
    // Row 3, column 4 gives (21 + 52) % 17 = 5, plus 2, so 7; the values stay between 2 and 19.5.
    for (int c = 4; c < 8; ++c) sheet.setcell(c, r, QString::number(((r * 7 + c * 13) % 17) + 0.5 * c));
    sheet.setcell(8, r, r % 2 ? QStringLiteral("a") : QStringLiteral("b"));
  }
  sheet.setcell(8, 1, QStringLiteral("Group"));
  sheet.setselection({4, 3, 8, 22});
}

void putexample(Texampleselection selection) {
  const int rows = static_cast<int>(examplesheet().columns.front().cells.size());
  if (selection != Texampleselection::twogroups) {
    putsheet(examplesheet());
    if (selection != Texampleselection::all) {
      // The enum value serves as the number of columns: three is 3, so the selection ends two
      // columns after firstdatacol.
      const int last = firstdatacol + static_cast<int>(selection) - 1;
      mainForm->mainGrid->setselection({firstdatacol, firstdatarow, last, firstdatarow + rows - 1});
    }
    return;
  }
  Tawkwardsheet sheet = examplesheet();
  QStringList blocks;  // y y x x y y ...: each pair of the first group column's "a" and "b" twice in each block
  for (int r = 0; r < rows; ++r) blocks << (r / 2 % 2 ? QStringLiteral("x") : QStringLiteral("y"));
  sheet.columns.push_back({QStringLiteral("Block"), QStringLiteral("Group"), blocks});
  putsheet(sheet);
}

std::string examplename(const ::testing::TestParamInfo<Texampleselection>& info) {
  // In the order of the enum, whose value is the index.
  const char* const names[] = {"AllColumns", "OneColumn", "TwoColumns", "ThreeColumns", "TwoGroupColumns"};
  return names[static_cast<int>(info.param)];
}

std::vector<Tmenucommand> boundcommands() {
  std::vector<Tmenucommand> commands;
  for (const Tmenuentry& e : menutable()) {
    // The null test comes first, as entries without a handler have no name to compare.
    if (!e.handler || qstrcmp(e.handler, "MenuExitClick") == 0) continue;
    const QString handler = QString::fromLatin1(e.handler);
    if (hascommand(handler)) commands.push_back({handler, QString::fromUtf8(e.caption)});
  }
  return commands;
}

namespace {

const QStringList computecaptions{"Compute", "Recompute", "Bootstrap", "Optimize", "Optimize smoothing"};

// Clicks each button that is still there, enabled and visible once no window
// computes any more.
template <class Tbutton>
void clickeach(const std::vector<QPointer<Tbutton>>& buttons, int timeoutms, bool tabsinfront) {
  // A click may delete widgets collected earlier; their QPointer is then null and they are passed
  // over.
  for (const QPointer<Tbutton>& b : buttons) {
    finishwork(timeoutms);
    // A button on a tab at the back isn't visible and would be skipped, so its tab comes forward
    // first.
    if (b && tabsinfront) bringtofront(b);
    if (b && b->isVisible() && b->isEnabled()) b->click();
    QCoreApplication::processEvents();
  }
}

std::vector<QPointer<QPushButton>> computebuttons() {
  std::vector<QPointer<QPushButton>> buttons;
  for (QWidget* window : shownwindows())
    for (QPushButton* b : window->findChildren<QPushButton*>())
      if (computecaptions.contains(b->text())) buttons.emplace_back(b);
  return buttons;
}

// The options that start a computation of their own, and the labels of the
// fields of a bootstrap's count.
const QStringList computingoptions{"Two-way", "Bootstrap", "95% bootstrap", "95% confidence"};
const QStringList bootstrapcountlabels{"Boot N:", "Bootstrap N:"};
constexpr int pressedbootstrapcount = 99;

// Sets the bootstrap counts of a window that has no "Two-way" option.
void setbootstrapcounts(QWidget* window) {
  // All the boxes are looked through before any count is changed.
  for (QCheckBox* box : window->findChildren<QCheckBox*>())
    if (box->text() == QLatin1String("Two-way")) return;
  for (QLabel* label : window->findChildren<QLabel*>())
    if (bootstrapcountlabels.contains(label->text()))
      if (auto* count = qobject_cast<QSpinBox*>(labelledwidget(label)); count && count->isEnabled())
        count->setValue(pressedbootstrapcount);
}

}  // namespace

void presscompute(int timeoutms) { clickeach(computebuttons(), timeoutms, false); }

void pressanalyses(int timeoutms) {
  std::vector<QPointer<QCheckBox>> options;
  for (QWidget* window : shownwindows()) {
    // A click toggles, so a box that is already checked is left out, or it would be turned off.
    for (QCheckBox* box : window->findChildren<QCheckBox*>())
      if (computingoptions.contains(box->text()) && !box->isChecked()) options.emplace_back(box);
    setbootstrapcounts(window);
  }
  clickeach(options, timeoutms, true);
  // The buttons are looked up after the options have been clicked, so that those of windows
  // changed by the options are found too.
  clickeach(computebuttons(), timeoutms, true);
}

int runeverycommand(const std::function<void()>& aftereach) {
  mainForm->dirtyflag = true;  // so that "New" asks, and is declined
  TdecliningDialogs declining;
  Tdialogs* previous = setdialogs(&declining);
  int ran = 0;
  for (const Tmenucommand& command : boundcommands()) {
    SCOPED_TRACE(command.caption.toStdString());
    const bool bound = runcommand(command.handler);
    QCoreApplication::processEvents();
    // A command that didn't run is neither counted nor passed to aftereach.
    if (!bound) continue;
    ++ran;
    if (aftereach) aftereach();
  }
  // The declining service is a local object, so the earlier one must be back in place before this
  // function returns.
  setdialogs(previous);
  return ran;
}

}  // namespace vemra::test
