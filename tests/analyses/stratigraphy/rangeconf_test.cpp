/*
 * Checks confidence intervals on a stratigraphic range, first as plain factors and bisected roots,
 * then as the text shown by the window's two tabs. In the window tests a button starts a run and
 * the result is read only after finishwork has returned, since the text is written by that run.
 * Invalid fields are reported in the tab's own text, and the dialog scope confirms that no error
 * dialog appears. The last test holds the runs back to make two requests overlap.
 */
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <analyses/stratigraphy/rangeconf.h>
#include <analyses/stratigraphy/rangeconfUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/findform.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "../../support/heldruns.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

TEST(Rangeconf, StraussSadlerFactorsAndRoots) {
  // a(C) = (1 - C)^(-1 / (H - 1)) - 1, and the roots of fx by R:
  // uniroot(fx, c(0, hi), H = H, C = C, tol = 1e-12)$root.
  const struct {
    // For H = 5 and C = 0.8 the factor is 0.2^(-1/4) - 1 = 0.4953. The upper bracket end hi
    // depends on C alone, so it has to enclose the root for H = 2, the largest listed: 148.83 lies
    // just below 150.
    double H, C, a, r, hi;
  } cases[] = {
      {5, 0.8, 0.4953487812, 0.7206917295, 7},   {5, 0.95, 1.114742527, 1.4647273, 29},
      {5, 0.99, 2.16227766, 2.707019269, 150},   {2, 0.8, 4, 6.31662479, 7},
      {2, 0.95, 19, 28.82952331, 29},            {2, 0.99, 99, 148.8325885, 150},
      {10, 0.95, 0.394950794, 0.500242798, 29},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(strausssadlerfactor(c.H, c.C), c.a, 1e-8) << c.H << " " << c.C;
    // Bisection to 5e-5 of the bracket's width halved.
    EXPECT_NEAR(rangertbis(0, c.hi, c.H, c.C), c.r, 1e-4) << c.H << " " << c.C;
  }
  // No sign change on the bracket: factor 0, the interval is the observed range.
  EXPECT_EQ(rangertbis(0, 1, 2, 0.99), 0);
}

class RangeconfWindow : public test::ProgramTest {
 protected:
  // Collects the dialogs raised during a test, so that errors can be counted instead of waiting
  // for a user.
  test::TdialogScope scope;
};

TEST_F(RangeconfWindow, ConfidenceTextsAndInvalidFields) {
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemRangeConfClick")));
  auto* form = existingform<TrangeconfForm>(mainForm);
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Confidence interval on stratigraphic range");
  // Computes with the fields as the window opens. The expected text fits occurrences at 0 and 1
  // with five horizons: 0 - 0.49535 and 1 + 0.49535, the latter shown as 1.4953.
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  const QString strauss = form->strauss_HTMLText->markup();
  EXPECT_TRUE(strauss.startsWith("<b>Oldest occurrence</b><br>80% conf: (-0.49535, 0)<br>95% conf: (")) << strauss.toStdString();
  EXPECT_TRUE(strauss.contains(")<br><br><b>Youngest occurrence</b><br>80% conf: (1, 1.4953)<br>")) << strauss.toStdString();
  // Compared only up to four decimals, because this factor comes from the bisection and its
  // further digits depend on the tolerance.
  EXPECT_TRUE(strauss.contains(")<br><br><b>Total range:</b><br>80% conf: (-0.7206")) << strauss.toStdString();
  EXPECT_TRUE(strauss.endsWith(")<br>") && !strauss.endsWith(")<br><br>"));

  form->computeButton2->click();

  ASSERT_TRUE(test::finishwork(60000));
  // Each end moves outward by the factor times the gap to its neighbouring occurrence. With gaps
  // of 1 the factor 4 gives 0 - 4 and 5 + 4.
  EXPECT_EQ(form->solow_HTMLText->markup(),
            "<b>Oldest occurrence</b><br>80% conf: (-4, 0)<br>95% conf: (-19, 0)<br>99% conf: (-99, 0)<br><br>"
            "<b>Youngest occurrence</b><br>80% conf: (5, 9)<br>95% conf: (5, 24)<br>99% conf: (5, 104)<br>");

  // H = 2 gives the Solow factors 4, 19 and 99.
  form->NEdit->setText("2");
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->strauss_HTMLText->markup().contains("80% conf: (-4, 0)<br>95% conf: (-19, 0)<br>99% conf: (-99, 0)"));

  // The first invalid field replaces its tab's text; the other tab keeps its own.
  const QString solow = form->solow_HTMLText->markup();
  // Each case spoils one field, presses the button of its tab and names the text that must show
  // the message. One horizon is refused because the exponent divides by H - 1, and 2.5 because the
  // count must be whole.
  const struct {
    QLineEdit* edit;
    const char* text;
    QPushButton* button;
    TmarkupText* result;
    const char* message;
  } invalid[] = {
      {form->NEdit, "1", form->computeButton, form->strauss_HTMLText, "Invalid value for number of horizons<br>"},
      {form->NEdit, "2.5", form->computeButton, form->strauss_HTMLText, "Invalid value for number of horizons<br>"},
      {form->x1Edit, "a", form->computeButton, form->strauss_HTMLText, "Invalid value for oldest occurrence date<br>"},
      {form->x2Edit, "", form->computeButton, form->strauss_HTMLText, "Invalid value for youngest occurrence date<br>"},
      {form->sx2Edit, "x", form->computeButton2, form->solow_HTMLText,
       "Invalid value for second oldest occurrence date<br>"},
      {form->sxnm1Edit, "x", form->computeButton2, form->solow_HTMLText,
       "Invalid value for second youngest occurrence date<br>"},
  };
  for (const auto& c : invalid) {
    const QString before = c.edit->text();
    c.edit->setText(c.text);
    c.button->click();
    ASSERT_TRUE(test::finishwork(60000));
    EXPECT_EQ(c.result->markup(), c.message);
    // Only the first tab's cases can compare the other text: it was stored above and stays valid
    // until the second button is pressed.
    if (c.result == form->strauss_HTMLText) {
      EXPECT_EQ(form->solow_HTMLText->markup(), solow);
    }
    // Restored before the next case, as only the first invalid field is reported and a leftover
    // would hide the next one.
    c.edit->setText(before);
  }
  form->x1Edit->setText("0");
  // A valid run must replace the message left by the failed ones.
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->strauss_HTMLText->markup().startsWith("<b>Oldest"));
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

// The intervals are computed on the window's task: a computation asked for
// while one goes on runs after it, with the fields as they are then.
TEST_F(RangeconfWindow, AComputationAskedForDuringARunFollowsIt) {
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemRangeConfClick")));
  auto* form = existingform<TrangeconfForm>(mainForm);
  ASSERT_TRUE(form);
  {
    // The inner block ends the hold before finishwork is called; inside it the run could not
    // finish.
    test::Theldruns held;
    form->computeButton->click();
    ASSERT_TRUE(form->busy->processing());
    EXPECT_FALSE(form->computeButton->isEnabled());
    form->NEdit->setText("2");
    // Called directly because click() does nothing on a disabled button. This request comes after
    // the edit, so its run has to read H = 2.
    form->computeButtonClick();
  }
  ASSERT_TRUE(test::finishwork(60000));
  // Had the second request been dropped, the text would still show the first run's -0.49535.
  EXPECT_TRUE(form->strauss_HTMLText->markup().contains("80% conf: (-4, 0)<br>95% conf: (-19, 0)<br>99% conf: (-99, 0)"));
  EXPECT_TRUE(form->computeButton->isEnabled());
}

}  // namespace
}  // namespace vemra
