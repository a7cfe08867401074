/*
 * Checks the window for F and t tests from typed parameters: the focus order of its six edits, a
 * refusal, a computed result, then Copy and Help. The edits are filled through the same list that
 * states the focus order, so the values must stand in that order too. Copy is compared with the
 * plain text made from the markup on show.
 */
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <analyses/univariate/fandtUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/copytext.h>
#include <platform/markuptext.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"

namespace vemra {
namespace {

class FandtWindow : public test::ProgramTest {
 protected:
  test::TdialogScope scope;
};

// Tab order down the first sample, then up the second; messages and results
// go into the text, never into a box; Copy and Help.
TEST_F(FandtWindow, EditsComputeAndCopy) {
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemFandtClick")));
  TfandtForm* form = existingform<TfandtForm>(mainForm);
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "F and t tests from entered parameters");
  const QList<QLineEdit*> order = {form->mean1Edit, form->var1Edit, form->N1Edit,
                                   form->N2Edit,    form->var2Edit, form->mean2Edit};
  QList<QLineEdit*> chain;  // the edits in the focus chain from mean1Edit
  // The walk starts at mean1Edit itself and skips widgets that are not line edits; it stops at six
  // edits because Qt's focus chain is a ring without an end.
  for (QWidget* w = form->mean1Edit; chain.size() < order.size(); w = w->nextInFocusChain())
    if (auto* edit = qobject_cast<QLineEdit*>(w)) chain << edit;
  EXPECT_EQ(chain, order);

  form->computeButton->click();
  EXPECT_EQ(form->p_HTMLText->markup(), "Invalid value for mean 1<br>");
  // The second sample runs backwards: N 9, variance 2.25, mean 12.9. The pooled variance is
  // (11*4.5 + 8*2.25)/19 = 3.5526, so t = -2.7/sqrt(3.5526*(1/12 + 1/9)) = -3.2486.
  const QStringList values = {"10.2", "4.5", "12", "9", "2.25", "12.9"};
  for (int i = 0; i < order.size(); ++i) order[i]->setText(values[i]);
  form->computeButton->click();
  EXPECT_TRUE(form->p_HTMLText->markup().contains(QStringLiteral("<ind x=\"100\">-3.2486")));
  form->buttons->copyButton->click();
  EXPECT_EQ(QApplication::clipboard()->text(), htmltotext(form->p_HTMLText->markup()));
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"fandttest.html"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

}  // namespace
}  // namespace vemra
