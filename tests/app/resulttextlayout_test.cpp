#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include <analyses/univariate/fandtUnit.h>
#include <app/commands.h>
#include <platform/markuptext.h>

#include "../support/everycommand.h"
#include "../support/programfixture.h"
#include "../support/shownresults.h"

namespace vemra {
namespace {

class ResultTextLayout : public test::ProgramTest {
 protected:
  test::TdialogScope scope;
  std::set<const TmarkupText*> checked;

  // Checks each result text of the open windows not checked before, and
  // returns those it checked.
  std::vector<const TmarkupText*> checkopentexts() {
    EXPECT_TRUE(test::finishwork(600000));
    std::vector<const TmarkupText*> found;
    for (TmarkupText* text : mainForm->findChildren<TmarkupText*>()) {
      if (checked.count(text) || !text->window()->isVisible()) continue;
      test::bringtofront(text);
      if (!text->isVisible()) continue;  // a pop-up note, shown only when asked for
      checked.insert(text);
      found.push_back(text);
      const QStringList faults = text->layoutfaults();
      EXPECT_TRUE(faults.isEmpty()) << text->window()->windowTitle().toStdString() << "\n"
                                    << faults.join(QLatin1Char('\n')).toStdString();
    }
    return found;
  }
};

// Every window with a result text, run on the example sheet and shown at its
// default size: in each of its texts, each tabbed line keeps to one line and
// each of its cells starts at its column.
TEST_F(ResultTextLayout, EveryResultTextKeepsItsColumnsAtTheWindowsDefaultSize) {
  test::fillexamplesheet(*sheet1());
  // The Edit menu's commands change the sheet: each command gets it afresh.
  test::runeverycommand([this] {
    checkopentexts();
    test::fillexamplesheet(*sheet1());
  });
  EXPECT_GE(checked.size(), 30u);  // the sweep reached the windows with result texts
}

// A window that the example sheet's whole selection does not serve: how many
// of its columns it takes (from the first numeric one), the cells that
// replace the first of them (none: the example's own), what the user types
// into the open window, and labels its result text must hold.
struct Tselectioncase {
  const char* handler;
  int columns;
  QStringList firstcolumn;
  std::function<void()> enter;
  QStringList labels;
};

// Two samples' mean, variance and size typed in, then "Compute".
void enterfandtparameters() {
  auto* form = findform<TfandtForm>(mainForm);
  const std::pair<QLineEdit*, const char*> values[] = {{form->mean1Edit, "10.32"}, {form->var1Edit, "4.187"},
                                                       {form->N1Edit, "25"},       {form->mean2Edit, "12.05"},
                                                       {form->var2Edit, "6.52"},   {form->N2Edit, "31"}};
  for (const auto& [edit, value] : values) edit->setText(QString::fromLatin1(value));
  form->computeButton->click();
}

constexpr int examplerows = 20;  // the data rows of the example sheet

// Zeros and ones in runs of several lengths.
QStringList binarycells() {
  QStringList cells;
  for (int r = 0; r < examplerows; ++r)
    cells.append(r % 3 == 1 || r % 7 == 2 ? QStringLiteral("1") : QStringLiteral("0"));
  return cells;
}

// The windows of single columns, column pairs and typed parameters, each on
// data it accepts and at its default size, keep their columns too.
TEST_F(ResultTextLayout, WindowsOfOtherSelectionsKeepTheirColumns) {
  const Tselectioncase cases[] = {
      {"MenuItemRunsClick", 1, binarycells(), {}, {"Expected runs:", "Monte Carlo p:"}},
      {"MenuItemPointeventsClick", 1, {}, {}, {"Mean waiting time:", "p (Poisson):"}},
      {"MenuItemCircTwoClick", 2, {}, {}, {"Overall R :", "Overall kappa :"}},
      {"MenuTwosampleClick", 2, {}, {}, {"Critical t value (p=0.05):", "Critical F value (p=0.05):"}},
      {"MenuItemFandtClick", 1, {}, enterfandtparameters, {"p (same var.):", "p (same mean):"}},
  };
  for (const Tselectioncase& c : cases) {
    SCOPED_TRACE(c.handler);
    test::fillexamplesheet(*sheet1());
    if (!c.firstcolumn.isEmpty()) filldata(0, QStringLiteral("Hits"), c.firstcolumn);
    selectdata(0, c.columns - 1, examplerows);
    ASSERT_TRUE(runcommand(QString::fromLatin1(c.handler)));
    QCoreApplication::processEvents();
    if (c.enter) c.enter();
    QString shown;
    for (const TmarkupText* text : checkopentexts()) shown += text->toPlainText();
    for (const QString& label : c.labels)
      EXPECT_TRUE(shown.contains(label)) << label.toStdString() << "\n" << shown.toStdString();
  }
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

}  // namespace
}  // namespace vemra
