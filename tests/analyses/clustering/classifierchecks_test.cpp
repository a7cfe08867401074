/*
 * Runs four classifier windows through the same selections, so that their checks, messages and
 * results stay alike. A table pairs each menu command with a way to find its window and grid. For
 * each window the refused selections come first, while it is still hidden, then one that is
 * classified, then a refused one again with the window open.
 */
#include <gtest/gtest.h>

#include <functional>

#include <analyses/clustering/decisiontreeUnit.h>
#include <analyses/clustering/knnUnit.h>
#include <analyses/clustering/naivebayesUnit.h>
#include <analyses/clustering/randomforestUnit.h>

#include "classifierwindowtesting.h"

namespace vemra {
namespace {

class ClassifierChecks : public test::ClassifierWindowTest {
 protected:
  // A classifier window: its menu command, and its window with its result
  // grid once the command has run.
  struct Tclassifierwindow {
    const char* handler;
    // Called only after the command has run, since it looks the window up at that moment.
    std::function<std::pair<QWidget*, Tgrid*>()> form;
  };
  template <class T>
  static std::pair<QWidget*, Tgrid*> formgrid(Tgrid* T::*grid) {
    T* form = existingform<T>(mainForm);
    return {form, form ? form->*grid : nullptr};
  }
  const std::vector<Tclassifierwindow> windows = {
      {"MenuItemKnnClick", [] { return formgrid(&TknnForm::knnGrid); }},
      {"MenuItemNaivebayesClick", [] { return formgrid(&TnaivebayesForm::knnGrid); }},
      {"MenuItemDecisiontreeClick", [] { return formgrid(&TdecisiontreeForm::classGrid); }},
      {"MenuItemRandomforestClick", [] { return formgrid(&TrandomforestForm::classGrid); }},
  };
};

struct Tcheckcase {
  QStringList values, groups;
  QString message;
};

// The checks of the four windows, in their order: each case fails the first
// check it meets.
TEST_F(ClassifierChecks, OneOrderOfChecksAndMessages) {
  // Several cases break more than one rule, which pins the order: the first has three rows and
  // also a single group, yet only the row count is reported. The last passes the group and "?"
  // checks but leaves two training rows.
  const std::vector<Tcheckcase> refused = {
      {{"1", "2", "3"}, {"a", "a", "a"}, "Must have at least 4 rows"},
      {{"1", "2", "3"}, {"a", "b", "?"}, "Must have at least 4 rows"},
      {{"1", "2", "3", "4"}, {"a", "a", "a", "a"}, "Must have at least two groups, and unknowns"},
      {{"1", "2", "3", "4"}, {"a", "a", "a", "?"}, "Must have at least two groups, and unknowns"},
      {{"1", "2", "3", "4"}, {"a", "b", "a", "b"}, "No rows with missing group (\"?\") to classify"},
      {{"1", "2", "3", "4"}, {"a", "b", "?", "?"}, "Too few rows in training set"},
  };
  for (const Tclassifierwindow& w : windows) {
    for (const Tcheckcase& c : refused) {
      sheet({c.values}, c.groups);
      EXPECT_TRUE(runcommand(QString::fromLatin1(w.handler)));
      EXPECT_EQ(scope.dialogs.errors(), QStringList{c.message}) << w.handler << " " << c.message.toStdString();
      EXPECT_FALSE(w.form().first->isVisible()) << w.handler;
      // The errors are compared as a whole list, so a message left here would fail the next case.
      scope.dialogs.clear();
    }
    // Three training rows are enough.
    sheet({{"1", "2", "8", "1.5"}}, {"a", "a", "b", "?"});
    EXPECT_TRUE(runcommand(QString::fromLatin1(w.handler)));
    // The classifications come from the window's background task.
    EXPECT_TRUE(test::finishwork(600000)) << w.handler;
    auto [form, grid] = w.form();
    EXPECT_TRUE(form->isVisible()) << w.handler;
    // The heading and the single "?" row.
    EXPECT_EQ(grid->rowcount(), 2) << w.handler;
    const QStringList lines = gridlines(*grid);
    ASSERT_EQ(lines.size(), 2) << w.handler;
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Row\tGroup"))) << w.handler;
    // The value 1.5 lies between the two a rows at 1 and 2, far from b at 8, so all four methods
    // should agree on a.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("r4\ta"))) << w.handler;
    // A refused selection leaves the open window as it was.
    sheet({{"1", "2", "3", "4"}}, {"a", "b", "a", "b"});
    EXPECT_TRUE(runcommand(QString::fromLatin1(w.handler)));
    EXPECT_EQ(scope.dialogs.errors().size(), 1) << w.handler;
    EXPECT_TRUE(form->isVisible()) << w.handler;
    EXPECT_EQ(gridlines(*grid), lines) << w.handler;
    scope.dialogs.clear();
    form->close();
  }
}

}  // namespace
}  // namespace vemra
