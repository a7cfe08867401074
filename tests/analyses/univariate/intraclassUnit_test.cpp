/*
 * Runs the intraclass correlation command on selected data columns, first on a sound table and
 * then on three selections it must refuse. Each refusal has to arrive as an error dialog, in the
 * order of the runs, while the text of the first result stays in the window. The form pointer and
 * text saved after the first run serve for that last comparison.
 */
#include <gtest/gtest.h>

#include <analyses/univariate/intraclassUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/markuptext.h>

#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class IntraclassWindow : public test::ProgramTest {
 protected:
  void run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemIntraclassClick")));
    EXPECT_TRUE(test::finishwork(60000));
  }
  test::TdialogScope scope;
};

TEST_F(IntraclassWindow, CoefficientsThenRefusalsKeepThem) {
  // Shrout and Fleiss's six cases and four judges.
  filldata(0, QStringLiteral("j1"), {"9", "6", "8", "7", "10", "6"});
  filldata(1, QStringLiteral("j2"), {"2", "1", "4", "1", "5", "2"});
  filldata(2, QStringLiteral("j3"), {"5", "3", "6", "2", "6", "4"});
  filldata(3, QStringLiteral("j4"), {"8", "2", "8", "6", "9", "7"});
  selectdata(0, 3, 6);
  run();
  auto* form = existingform<TintraclassForm>(mainForm);
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Intraclass correlation");
  const QString text = form->anova_HTMLText->markup();
  EXPECT_TRUE(text.startsWith("<b>ANOVA table</b><br><b><ind x=\"100\">Sum of sqrs")) << text.toStdString();
  // Squared deviations from each case's own mean, summed over the six cases: 30 + 14 + 11 + 26 +
  // 17 + 14.75 = 112.75, with 6*(4 - 1) = 18 degrees of freedom.
  EXPECT_TRUE(text.contains("<b>Within cases:</b><ind x=\"100\">112.75<ind x=\"200\">18")) << text.toStdString();
  EXPECT_TRUE(text.contains("<font color=\"gcBrown\"><b>Model 2<ind x=\"80\">Individual<ind x=\"160\">ICC(2,1)</b>"
                            "<ind x=\"250\">0.2898<ind x=\"330\">[0.01879, 0.7611]</font><br>"))
      << text.toStdString();
  // A single column gives the first refusal.
  selectdata(0, 0, 6);
  run();
  // Four equal values leave no variation at all, so the error sum of squares is exactly 0.
  filldata(4, QStringLiteral("same"), {"3", "3"});
  filldata(5, QStringLiteral("same2"), {"3", "3"});
  selectdata(4, 5, 2);
  run();
  // Raters that differ by the same amounts on every case, up to rounding.
  filldata(4, QStringLiteral("r1"), {"15.3", "14.9"});
  // r1 exceeds r2 by 1.0 and r3 by 2.7 in both cases, so cases and raters explain everything. In
  // doubles a tiny remainder can survive, and it must count as zero rather than become a divisor.
  filldata(5, QStringLiteral("r2"), {"14.3", "13.9"});
  filldata(6, QStringLiteral("r3"), {"12.6", "12.2"});
  selectdata(4, 6, 2);
  run();
  const QString zeroerror = QStringLiteral("Zero error sum-of-squares, can not continue");
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"At least 2 rows and 2 columns required", zeroerror, zeroerror}));
  EXPECT_EQ(form->anova_HTMLText->markup(), text);
}

}  // namespace
}  // namespace vemra
