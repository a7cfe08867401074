/*
 * Drives the one-sample window through its command and buttons and checks the texts of its four
 * tabs. The command only takes in the selected column; a test runs when its button is clicked and
 * delivers its text later, so the checks wait for the work to finish before they read a tab. The
 * other two cases cover what must survive: a run in progress when the command comes again, and the
 * last results when a selection is refused.
 */
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <analyses/univariate/onesampleUnit.h>
#include <kit/commands.h>
#include <kit/resulthint.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/copytext.h>
#include <platform/markuptext.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class OnesampleWindow : public test::ProgramTest {
 protected:
  TonesampleForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemOnesampleClick")));
    return existingform<TonesampleForm>(mainForm);
  }
  // The four texts in the order of the tabs, so that one comparison shows which of them are
  // filled.
  QStringList texts(TonesampleForm* f) {
    return {f->t_HTMLText->markup(), f->wilcox_HTMLText->markup(), f->single_HTMLText->markup(),
            f->binom_HTMLText->markup()};
  }
  test::TdialogScope scope;
};

// execute runs no test; each "Compute" fills its own tab; Copy takes the tab
// in front; a new execute empties the texts and resets only the proportion.
TEST_F(OnesampleWindow, ComputesEachTabOnItsButton) {
  filldata(0, QStringLiteral("x"), {"1", "2", "?", "3", "4", "5"});
  selectdata(0, 0, 6);
  TonesampleForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "One-sample tests");
  EXPECT_TRUE(form->isVisible());
  // Six rows are selected, but the "?" is missing and does not count.
  EXPECT_EQ(form->N, 5);
  EXPECT_EQ(texts(form), (QStringList{"", "", "", ""}));
  EXPECT_EQ(shownhint(form->t_HTMLText), "Type the given mean and press Compute");
  EXPECT_EQ(form->binomEdit->text(), floattostr(0.5));
  QStringList captions;
  for (int i = 0; i < form->results->count(); ++i) captions << form->results->tabText(i);
  EXPECT_EQ(captions, (QStringList{"t test", "Wilcoxon test", "Single case", "Binomial prop."}));

  form->tcomputeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  // The mean 3 over its standard error sqrt(2.5 / 5) = 0.7071 gives 4.2426, the t against a given
  // mean of 0.
  EXPECT_TRUE(form->t_HTMLText->markup().contains(QStringLiteral("<ind x=\"130\">4.2426<br>")));
  EXPECT_EQ(form->wilcox_HTMLText->markup(), "");
  QCoreApplication::processEvents();
  EXPECT_EQ(shownhint(form->t_HTMLText), "");
  EXPECT_EQ(shownhint(form->wilcox_HTMLText), "Type the given median and press Compute");
  form->singleEdit->setText(QStringLiteral("10"));
  form->single_computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  form->wilcox_computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  form->binomEdit->setText(QStringLiteral("abc"));
  form->binom_computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  // An invalid number is answered in the tab's own text; the last check of this test makes sure
  // that no dialog came up for it.
  EXPECT_EQ(form->binom_HTMLText->markup(), "Invalid value for proportion<br>");

  form->results->setCurrentIndex(2);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), htmltotext(form->single_HTMLText->markup()));
  // Takes away the pages recorded so far, so that the next call returns just the one this click
  // opens.
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"onesample.html"});

  run();
  EXPECT_EQ(texts(form), (QStringList{"", "", "", ""}));
  EXPECT_EQ(form->binomEdit->text(), floattostr(0.5));
  EXPECT_EQ(form->singleEdit->text(), "10");
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// The command during a test's run raises the window and changes nothing: the
// run's text comes, of the column held.
TEST_F(OnesampleWindow, CommandDuringARunKeepsTheColumnAndTheText) {
  filldata(0, QStringLiteral("x"), {"1", "2", "3", "4", "5"});
  filldata(1, QStringLiteral("y"), {"7", "8", "9"});
  selectdata(0, 0, 5);
  TonesampleForm* form = run();
  ASSERT_TRUE(form);
  form->tcomputeButton->click();
  // The run must still be going here, or the second command would be an ordinary one and take in
  // column y.
  ASSERT_TRUE(form->busy->processing());
  selectdata(1, 1, 3);
  run();
  ASSERT_TRUE(test::finishwork(60000));
  // Column y would give 3.
  EXPECT_EQ(form->N, 5);
  EXPECT_TRUE(form->t_HTMLText->markup().contains(QStringLiteral("<ind x=\"130\">4.2426<br>")));
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Refusals keep the column and texts of the last run; a window opened on a
// refused selection stays hidden.
TEST_F(OnesampleWindow, RefusalsKeepTheLastRun) {
  filldata(0, QStringLiteral("x"), {"1", "2", "3"});
  // One value is left after the missing ones, too few for the tests.
  filldata(1, QStringLiteral("y"), {"7", "?", "?"});
  selectdata(0, 0, 3);
  TonesampleForm* form = run();
  ASSERT_TRUE(form);
  form->tcomputeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  const QString before = form->t_HTMLText->markup();
  const Tcolumns* held = form->columns.get();
  // Two refusals in a row: first both columns together, then y alone with its single value.
  selectdata(0, 1, 3);
  run();
  selectdata(1, 1, 3);
  run();
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"One column must be selected", "More than one value must be given"}));
  // The same object as before, so the refused selections did not replace the column held.
  EXPECT_EQ(form->columns.get(), held);
  EXPECT_EQ(form->N, 3);
  EXPECT_EQ(form->t_HTMLText->markup(), before);

  EXPECT_TRUE(form->close());
  QCoreApplication::processEvents();
  // The selection is still y alone, so this command is refused as well, now with the earlier
  // window closed.
  run();
  TonesampleForm* fresh = existingform<TonesampleForm>(mainForm);
  ASSERT_TRUE(fresh);
  EXPECT_FALSE(fresh->isVisible());
}

}  // namespace
}  // namespace vemra
