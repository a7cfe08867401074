/*
 * Opens the count ratio window through its menu command, presses Compute on changing edits and
 * compares the markup of the result text. One form serves the whole test, so each press works on
 * what the earlier steps left in the edits. The dialog scope, a fixture member, is asked at the
 * end whether a box was shown.
 */
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <analyses/univariate/countratioUnit.h>
#include <kit/commands.h>
#include <numerics/random.h>
#include <platform/markuptext.h>

#include "../../support/programfixture.h"

namespace vemra {
namespace {

class CountratioWindow : public test::ProgramTest {
 protected:
  TcountratioForm* run() {
    // EXPECT, not ASSERT: GoogleTest's ASSERT macros need a void function, so a missing form is
    // left to the caller's ASSERT_TRUE.
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemCountRatiosClick")));
    return existingform<TcountratioForm>(mainForm);
  }
  test::TdialogScope scope;
};

// The defaults compute r = 1 of N = 150; a second press draws on; an invalid
// edit replaces the result by its message, with no message box.
TEST_F(CountratioWindow, ComputeFromTheEdits) {
  TcountratioForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "Confidence interval on count ratio");
  EXPECT_EQ(form->aEdit->text(), "50");
  EXPECT_EQ(form->cEdit->text(), "50");
  // Seeded once only, so the second press draws further numbers and its limits differ.
  seedrandom(11);
  form->computeButton->click();
  const QString first = form->p_HTMLText->markup();
  EXPECT_TRUE(first.startsWith(QStringLiteral(
      "<b><i>r</i> :</b><ind x=\"40\">1<ind x=\"150\"><b><i>N</i> :</b><ind x=\"190\">150<br><br>"
      "<b>95% CI, parametric:</b><ind x=\"210\">")));
  EXPECT_TRUE(first.contains(QStringLiteral("<br><b>95% CI, bootstrap (simple):</b><ind x=\"210\">")));
  EXPECT_TRUE(first.contains(QStringLiteral("<br><b>95% CI, bootstrap (percentile):</b><ind x=\"210\">")));
  form->computeButton->click();
  EXPECT_NE(form->p_HTMLText->markup(), first);

  form->bEdit->setText(QStringLiteral("0"));
  form->cEdit->setText(QStringLiteral("0"));
  form->computeButton->click();
  EXPECT_EQ(form->p_HTMLText->markup(), "b+c must be > 0<br>");
  // b and c are still 0, so this message also shows that a is checked before b+c.
  form->aEdit->setText(QStringLiteral("-1"));
  form->computeButton->click();
  EXPECT_EQ(form->p_HTMLText->markup(), "Invalid value for a<br>");
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

}  // namespace
}  // namespace vemra
