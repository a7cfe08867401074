/*
 * Runs the quadrat richness command on presence tables and checks the window's markup, the copied
 * text, the help page and the refusal of a single column. Rows are taxa and columns are quadrats.
 * The estimates of the table itself are compared with reference values, while for the bootstrap
 * replicates just the headings and labels are checked. Both tests fetch the window after the
 * command has finished.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <gtest/gtest.h>

#include <analyses/diversity/quadratUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/markuptext.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class QuadratWindow : public test::ProgramTest {
 protected:
  // GoogleTest builds a new fixture for each test, so the errors gathered here start empty every
  // time.
  test::TdialogScope scope;
};

TEST_F(QuadratWindow, TextCopyAndRefusal) {
  // Four taxa occur in one quadrat and none in exactly two, so Chao 2 is 6 + (4/5) * 4 * 3 / 2 =
  // 10.8 and Jackknife 2 is 6 + 4 * 7/5 = 11.6.
  filldata(0, "q1", {"1", "0", "0", "1", "1", "0"});
  filldata(1, "q2", {"0", "1", "0", "1", "1", "0"});
  filldata(2, "q3", {"0", "0", "1", "1", "1", "0"});
  filldata(3, "q4", {"0", "0", "0", "0", "1", "0"});
  filldata(4, "q5", {"0", "0", "0", "0", "1", "1"});
  selectdata(0, 4, 6);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemQuadratClick")) && test::finishwork(60000));
  auto* form = existingform<TquadratForm>(mainForm);
  ASSERT_TRUE(form && form->isVisible());
  const QString text = form->richnessText->markup();
  // vegan specpool: chao 10.8, chao.se 5.6892..., jack1 9.2, jack2 11.6.
  EXPECT_TRUE(text.startsWith(
      QStringLiteral(
          "<b>Original data set:<ind x=\"200\">Standard devs:</b><br><br><b>Observed S:</b><ind x=\"100\">6<br>"
          "<b>Chao 2:</b><ind x=\"100\">") +
      mainForm->myfloat(10.8, 6, 2) + "<ind x=\"200\">" + mainForm->myfloat(5.6892361005153766, 6, 2) + "<br>"))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("<b>Jackknife 2:</b><ind x=\"100\">") + mainForm->myfloat(11.6, 6, 2) +
                            "<ind x=\"200\">NA<br>"));
  EXPECT_TRUE(text.contains(QStringLiteral(
      "NA<br><br><b>Bootstrap replicates, means:<ind x=\"200\">Standard devs:</b><br><br><b>Chao 2:</b>")));
  // Once among the estimates and once among the replicates; the heading "Bootstrap replicates"
  // does not match, as it has no colon after the first word.
  EXPECT_EQ(text.count("<b>Bootstrap:</b>"), 2);
  form->buttons->copyButton->click();
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Original data set:")));
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"quadratrichness.html"});

  // A single column is refused, and the text of the five-quadrat run must stay.
  selectdata(0, 0, 6);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemQuadratClick")) && test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"At least two columns (samples) required"});
  EXPECT_EQ(form->richnessText->markup(), text);
}

// No taxon present: the Chao 2 deviation has no value and reads "NA".
TEST_F(QuadratWindow, NoTaxonPresent) {
  filldata(0, "q1", {"0", "0", "0"});
  filldata(1, "q2", {"0", "0", "0"});
  selectdata(0, 1, 3);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemQuadratClick")) && test::finishwork(60000));
  auto* form = existingform<TquadratForm>(mainForm);
  ASSERT_TRUE(form);
  const QString text = form->richnessText->markup();
  EXPECT_TRUE(text.contains(QStringLiteral("<b>Chao 2:</b><ind x=\"100\">0<ind x=\"200\">NA<br>"))) << text.toStdString();
  // Searches the whole text, so an undefined value in the replicates' part would fail here too.
  EXPECT_FALSE(text.contains(QStringLiteral("NAN")));
}

}  // namespace
}  // namespace vemra
