/*
 * Drives the window for a single proportion by its menu command, its edits and its buttons. The
 * test is one sequence on one form, and the order matters: the hint must be read before the first
 * computation, and the refusal and the second run are judged by what the valid result left behind.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <analyses/univariate/proportionUnit.h>
#include <kit/commands.h>
#include <kit/persona.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/copytext.h>
#include <platform/markuptext.h>

#include "../../support/programfixture.h"

namespace vemra {
namespace {

class ProportionWindow : public test::ProgramTest {
 protected:
  // A failed command is reported without stopping this helper, so the caller has to assert the
  // returned pointer before using it.
  TproportionForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemProportionClick")));
    return existingform<TproportionForm>(mainForm);
  }
  test::TdialogScope scope;
};

// The note starts with its hint, follows a successful "Compute" and stays
// after a refused one; execute empties the text and keeps the edits.
TEST_F(ProportionWindow, ComputeTextAndNote) {
  TproportionForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "Single proportion");
  EXPECT_EQ(form->hypEdit->text(), floattostr(0.5));
  EXPECT_EQ(form->persona->oltraHTMLText->markup(), "Set values and click <i>Compute</i>");
  form->persona->click();
  EXPECT_TRUE(form->persona->oltraPopup->isVisible());
  EXPECT_EQ(form->persona->oltraPopup->size(), QSize(400, 100));
  form->persona->oltraPopup->close();

  form->obsEdit->setText(QStringLiteral("0.3"));
  form->nEdit->setText(QStringLiteral("10"));
  form->tcomputeButton->click();
  // Z is (0.3 - 0.5) / sqrt(0.5 0.5 / 10) = -1.2649.
  EXPECT_TRUE(form->p_HTMLText->markup().contains(QStringLiteral("<ind x=\"170\">-1.2649<br>")));
  const QString note = form->persona->oltraHTMLText->markup();
  EXPECT_TRUE(note.contains(QStringLiteral("is not significantly different from 0.5")));
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), htmltotext(form->p_HTMLText->markup()));

  // The two proportions stay valid, so that the sample size alone causes the refusal.
  form->nEdit->setText(QStringLiteral("1"));
  form->tcomputeButton->click();
  EXPECT_EQ(form->p_HTMLText->markup(), "Invalid value for sample size N<br>");
  EXPECT_EQ(form->persona->oltraHTMLText->markup(), note);

  run();
  EXPECT_EQ(form->p_HTMLText->markup(), "");
  EXPECT_EQ(form->obsEdit->text(), "0.3");
  // The refusal above appeared in the result text, not as a dialog.
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

}  // namespace
}  // namespace vemra
