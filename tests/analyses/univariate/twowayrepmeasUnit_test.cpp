/*
 * Drives the two-way repeated measures ANOVA from its menu command and checks what its window
 * shows. Each test writes a value column and three group columns to the sheet, selects them, runs
 * the command to its end and then reads the form. The tests cover the table of effects, the graph
 * of means with its controls and buttons, and refused selections, which must leave the earlier
 * results in place.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <analyses/univariate/meanstab.h>
#include <analyses/univariate/twowayrepmeasUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <platform/copytext.h>
#include <platform/markuptext.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class RepmeasWindow : public test::ProgramTest {
 protected:
  // A (2 levels) by B (3 levels) by 4 subjects, one row each.
  void fillrepmeas(int rows = 24) {
    const char* y[] = {"21.3", "22.8", "24.2", "23.5", "24.5", "25.1", "26",   "27.8", "18.1", "21.4", "20.2", "20.6",
                       "23.1", "24.9", "25.6", "25.9", "24.8", "26",   "28.6", "28.4", "20.2", "20.7", "22.2", "21.5"};
    QStringList values, a, b, s;
    // The subject changes fastest, then B, then A. For i = 17 the labels are a2 (17 / 12 + 1), b2
    // (17 / 4 = 4, 4 % 3 + 1) and s2 (17 % 4 + 1), with the value 26.
    for (int i = 0; i < 24; ++i) {
      values << QString::fromLatin1(y[i]);
      a << QStringLiteral("a%1").arg(i / 12 + 1);
      b << QStringLiteral("b%1").arg(i / 4 % 3 + 1);
      s << QStringLiteral("s%1").arg(i % 4 + 1);
    }
    filldata(0, QStringLiteral("time"), values);
    filldata(1, QStringLiteral("light"), a, QStringLiteral("Group"));
    filldata(2, QStringLiteral("dose"), b, QStringLiteral("Group"));
    filldata(3, QStringLiteral("subject"), s, QStringLiteral("Group"));
    // All 24 rows are written whatever the argument; it only sets how many are selected.
    selectdata(0, 3, rows);
  }
  TtwowayrepmeasForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("twowayrepmeasMenuItemClick")));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<TtwowayrepmeasForm>(mainForm);
  }

  test::TdialogScope scope;
};

// R: summary(aov(time ~ light * dose + Error(subject/(light * dose)))).
TEST_F(RepmeasWindow, TableOfEffectsAndErrorTerms) {
  fillrepmeas();
  TtwowayrepmeasForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Two-way repeated measures ANOVA");
  // Each effect is tested against its own interaction with subjects: F of A is 11.2067 / 0.383333
  // = 29.23 with 1 and 3 df. The df listed add up to 20, not 23, because the 3 df between subjects
  // have no line of their own; the sums of squares fall short of the total for the same reason.
  EXPECT_EQ(form->anova_HTMLText->markup(),
            "<b><ind x=\"100\">Sum of sqrs<ind x=\"200\">df<ind x=\"250\">Mean square<ind x=\"350\"><i>F</i>"
            "<ind x=\"450\"><i>p</i> (same)</b><br>"
            "<b>Factor A:</b><ind x=\"100\">11.2067<ind x=\"200\">1<ind x=\"250\">11.2067<ind x=\"350\">29.23"
            "<ind x=\"450\">0.0124<br>"
            "<b>Factor B:</b><ind x=\"100\">134.861<ind x=\"200\">2<ind x=\"250\">67.4304<ind x=\"350\">110.6"
            "<ind x=\"450\">1.843E-05<br>"
            "<b>A x B:</b><ind x=\"100\">0.935833<ind x=\"200\">2<ind x=\"250\">0.467917<ind x=\"350\">0.8619"
            "<ind x=\"450\">0.4688<br>"
            "<b>A x subj:</b><ind x=\"100\">1.15<ind x=\"200\">3<ind x=\"250\">0.383333<br>"
            "<b>B x subj:</b><ind x=\"100\">3.65917<ind x=\"200\">6<ind x=\"250\">0.609861<br>"
            "<b>A x B x sub:</b><ind x=\"100\">3.2575<ind x=\"200\">6<ind x=\"250\">0.542917<br>"
            "<b>Total:</b><ind x=\"100\">181.178<ind x=\"200\">23");
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// The factor order swaps the lines and the categories; "Flip axes" puts the
// categories on the vertical axis.
TEST_F(RepmeasWindow, GraphOfMeans) {
  fillrepmeas();
  TtwowayrepmeasForm* form = run();
  // The reference stays bound to the window's graph context, so the checks below see each change
  // of a control without fetching it again.
  const grcontext& g = *form->meanstab->grc;
  EXPECT_EQ(g.xlabelstringlist, (QStringList{"a1", "a2"}));
  EXPECT_EQ(g.legendstringlist, (QStringList{"b1", "b2", "b3"}));
  EXPECT_EQ(g.ylabeltext, "time");
  form->meanstab->BRadio->setChecked(true);
  EXPECT_EQ(g.xlabelstringlist, (QStringList{"b1", "b2", "b3"}));
  EXPECT_EQ(g.legendstringlist, (QStringList{"a1", "a2"}));
  form->meanstab->flipCheck->setChecked(true);
  EXPECT_TRUE(g.flipaxes);
  // The three B levels are now on the vertical axis, whose scale ends one past the last of them.
  EXPECT_EQ(g.yscaleend, 4.0);

  // The copy button follows the open tab; on this one it must give the picture of the graph, not
  // text.
  form->results->setCurrentIndex(1);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), form->meanstab->meansBox->bitmap.size());
  form->buttons->graphButton->click();
  EXPECT_TRUE(g.prefForm->isVisible());
  g.prefForm->close();
  // Takes away pages recorded earlier, so that the next call returns just the one this click
  // opens.
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"twowayrepmeas.html"});
}

TEST_F(RepmeasWindow, RefusalsKeepTheWindow) {
  fillrepmeas();
  TtwowayrepmeasForm* form = run();
  const Tmyarray* held = form->arr.get();
  const QString text = form->anova_HTMLText->markup();
  filldata(4, QStringLiteral("extra"), {"1", "2", "3", "4"});
  selectdata(0, 4, 24);  // two data columns
  run();
  // Row 25 repeats a1, b1, s1 of the first row, so one subject has two entries for the same
  // combination.
  sheet1()->setcell(firstdatacol, firstdatarow + 24, QStringLiteral("20"));
  sheet1()->setcell(firstdatacol + 1, firstdatarow + 24, QStringLiteral("a1"));
  sheet1()->setcell(firstdatacol + 2, firstdatarow + 24, QStringLiteral("b1"));
  sheet1()->setcell(firstdatacol + 3, firstdatarow + 24, QStringLiteral("s1"));
  selectdata(0, 3, 25);  // 25 rows
  run();
  // Offset 5 is the sixth row, inside the 24 selected next; the duplicate in row 25 is outside
  // them, so only the unknown label is left to refuse.
  sheet1()->setcell(firstdatacol + 3, firstdatarow + 5, QStringLiteral("?"));
  selectdata(0, 3, 24);
  run();
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"Must have at least 4 rows and exactly 4 columns (three group columns, one data)",
                         "Each subject must have exactly one entry for each combination of levels",
                         "Group column can not contain unknown values"}));
  // The same pointer shows that no refused run replaced the data the window holds.
  EXPECT_EQ(form->arr.get(), held);
  EXPECT_EQ(form->anova_HTMLText->markup(), text);

  form->close();
  QCoreApplication::processEvents();
  // The unknown subject label is still in the selection, so the window opened after the close is
  // refused and must stay hidden.
  run();
  EXPECT_FALSE(existingform<TtwowayrepmeasForm>(mainForm)->isVisible());
}

}  // namespace
}  // namespace vemra
