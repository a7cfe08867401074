#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <analyses/univariate/meanstab.h>
#include <analyses/univariate/twowayANOVAUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <platform/copytext.h>
#include <platform/grid.h>
#include <platform/markuptext.h>
#include <platform/print.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class TwowayWindow : public test::ProgramTest {
 protected:
  // Twelve weights by "diet" (A: six "lo", then six "hi") and a second
  // group column (B) of the given name and labels; all selected.
  void filltwoway(const QStringList& weights, const QString& bname, const QStringList& blabels) {
    filldata(0, QStringLiteral("weight"), weights);
    filldata(1, QStringLiteral("diet"), {"lo", "lo", "lo", "lo", "lo", "lo", "hi", "hi", "hi", "hi", "hi", "hi"},
             QStringLiteral("Group"));
    filldata(2, bname, blabels, QStringLiteral("Group"));
    selectdata(0, 2, 12);
  }
  // The balanced 2 x 3 layout: "diet" (A) by "site<1>" (B).
  void fillbalanced() {
    filltwoway({"4.2", "5.1", "6.3", "5.8", "7.9", "8.4", "3.1", "3.9", "6.0", "7.2", "9.5", "10.1"},
               QStringLiteral("site<1>"), {"u", "u", "v", "v", "w", "w", "u", "u", "v", "v", "w", "w"});
  }
  // Sites 1 and 2 within "lo", 3 and 4 within "hi".
  void fillnested() {
    filltwoway({"5.1", "4.8", "5.6", "6.2", "6.9", "6.4", "8.1", "7.7", "8.8", "7.0", "7.5", "6.6"},
               QStringLiteral("site"), {"s1", "s1", "s1", "s2", "s2", "s2", "s3", "s3", "s3", "s4", "s4", "s4"});
  }
  TtwowayANOVAForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemTwowayClick")));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<TtwowayANOVAForm>(mainForm);
  }
  static QString markup(TtwowayANOVAForm* form) { return form->anova_HTMLText->markup(); }

  test::TdialogScope scope;
};

// R: summary(aov(weight ~ diet * site)), qf(0.95, df1, 6); names pass
// through the markup escaping.
TEST_F(TwowayWindow, BalancedFixedEffectsTable) {
  fillbalanced();
  TtwowayANOVAForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Two-way ANOVA");
  EXPECT_EQ(markup(form),
            "<b>FIXED-EFFECTS TWO-WAY ANOVA</b><br><br>"
            "<b><ind x=\"100\">Sum of sqrs<ind x=\"200\">df<ind x=\"250\">Mean square<ind x=\"350\"><i>F</i>"
            "<ind x=\"450\"><i>p</i> (same)<ind x=\"550\">Critical <i>F</i></b><br>"
            "<b>diet:</b><ind x=\"100\">0.3675<ind x=\"200\">1<ind x=\"250\">0.3675<ind x=\"350\">1.176"
            "<ind x=\"450\">0.3198<ind x=\"550\">5.987<br>"
            "<b>site&lt;1>:</b><ind x=\"100\">48.1267<ind x=\"200\">2<ind x=\"250\">24.0633<ind x=\"350\">77"
            "<ind x=\"450\">5.273E-05<ind x=\"550\">5.143<br>"
            "<b>Interaction:</b><ind x=\"100\">3.98<ind x=\"200\">2<ind x=\"250\">1.99<ind x=\"350\">6.368"
            "<ind x=\"450\">0.03284<ind x=\"550\">5.143<br>"
            "<b>Within:</b><ind x=\"100\">1.875<ind x=\"200\">6<ind x=\"250\">0.3125<br>"
            "<b>Total:</b><ind x=\"100\">54.3492<ind x=\"200\">11<br>");
  // Tukey on the levels of A (R: ptukey(1.533623, 2, 6, lower = FALSE)).
  const Tgrid& g = *form->posthocGrid;
  EXPECT_EQ(gridtotext(g), "\tlo\thi\r\nlo\t\t0.3198\r\nhi\t0.3198\t\r\n");
  EXPECT_EQ(g.cellcolor(2, 1), 0xFFFFFFFFu);
  form->posthocCombo->setCurrentIndex(2);  // "Factor B, p values"
  EXPECT_EQ(g.cells(2, 1), "0.003067");
  EXPECT_EQ(g.cellcolor(2, 1), 0xFFFAEBD7u);
  EXPECT_EQ(g.cellcolor(3, 2), 0xFFFAEBD7u);
  EXPECT_EQ(g.cellcolor(2, 2), 0xFFFFFFFFu);
  form->posthocCombo->setCurrentIndex(3);  // "Factor B, Q values"
  EXPECT_EQ(g.cells(3, 1), "17.53");
  EXPECT_EQ(g.cells(1, 3), "17.53");
  form->posthocCombo->setCurrentIndex(4);  // "Interactions", k' = 5
  ASSERT_EQ(g.rowcount(), 10);
  EXPECT_EQ(g.fixedcols(), 0);
  EXPECT_EQ(QStringList({g.cells(0, 0), g.cells(1, 0), g.cells(2, 0), g.cells(3, 0)}), (QStringList{"", "", "Q", "p"}));
  EXPECT_EQ(QStringList({g.cells(0, 4), g.cells(1, 4), g.cells(2, 4), g.cells(3, 4)}),
            (QStringList{"lo-v", "lo-w", "5.313", "0.0497"}));
  EXPECT_EQ(g.cellcolor(3, 4), 0xFFFAEBD7u);
  EXPECT_EQ(g.cellcolor(2, 4), 0xFFFFFFFFu);
  EXPECT_EQ(g.cellcolor(3, 5), 0xFFFFFFFFu);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// "Random effects" tests the main effects against the interaction and shows
// the components of variance; the graph keeps its picture until its own
// controls change.
TEST_F(TwowayWindow, RandomEffectsAndTheGraph) {
  fillbalanced();
  TtwowayANOVAForm* form = run();
  const std::vector<grobject> drawn = form->meanstab->grc->grobjects;
  EXPECT_EQ(form->meanstab->grc->legendstringlist, (QStringList{"u", "v", "w"}));
  form->anovaCombo->setCurrentIndex(1);
  ASSERT_TRUE(test::finishwork(60000));
  const QString text = markup(form);
  EXPECT_TRUE(text.startsWith("<b>RANDOM-EFFECTS TWO-WAY ANOVA</b>"));
  EXPECT_TRUE(
      text.contains("<b>diet:</b><ind x=\"100\">0.3675<ind x=\"200\">1<ind x=\"250\">0.3675"
                    "<ind x=\"350\">0.1847<ind x=\"450\">0.7093<ind x=\"550\">18.51<br>"));
  EXPECT_TRUE(
      text.endsWith("<br><b>Components of variance:</b><br><b>Var(diet):</b><ind x=\"150\">-0.270417<br>"
                    "<b>Var(site&lt;1>):</b><ind x=\"150\">5.51833<br>"
                    "<b>Var(diet x site&lt;1>):</b><ind x=\"150\">0.83875<br>"
                    "<b>Var(error):</b><ind x=\"150\">0.3125<br>"));
  EXPECT_EQ(form->meanstab->grc->grobjects.size(), drawn.size());

  form->meanstab->BRadio->setChecked(true);
  EXPECT_EQ(form->meanstab->grc->legendstringlist, (QStringList{"lo", "hi"}));
  EXPECT_EQ(form->meanstab->grc->M, 3);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// With one value removed the design is unbalanced: type II sums of squares
// and no components of variance.
TEST_F(TwowayWindow, UnbalancedTitle) {
  fillbalanced();
  selectdata(0, 2, 11);
  TtwowayANOVAForm* form = run();
  form->anovaCombo->setCurrentIndex(1);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(markup(form).startsWith("<b>RANDOM-EFFECTS TWO-WAY ANOVA (unbalanced, Model II)</b><br><br>"));
  EXPECT_TRUE(markup(form).endsWith("<br>Unbalanced design (unequal N), components of variance not available<br>"));
}

// A nested design hides the post-hoc grid; a design the data refuse stays
// chosen, with no text or grid of another design beside its message.
TEST_F(TwowayWindow, NestedDesignsAndARefusedDesign) {
  fillnested();
  TtwowayANOVAForm* form = run();  // crossed: sites missing under each diet
  ASSERT_TRUE(form);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"One or more groups are empty (not all group combinations are given)"});
  form->anovaCombo->setCurrentIndex(2);  // nothing held yet: nothing runs
  ASSERT_TRUE(test::finishwork(60000));
  run();
  EXPECT_TRUE(form->isVisible());
  const QString text = markup(form);
  EXPECT_TRUE(text.startsWith("<b>FIXED-EFFECTS NESTED ANOVA</b>"));
  EXPECT_TRUE(text.contains("<b>site(diet):</b><ind x=\"100\">4.70833<ind x=\"200\">2"));
  EXPECT_FALSE(text.contains("Interaction"));
  EXPECT_FALSE(qobject_cast<QWidget*>(form->posthocGrid->parent())->isVisibleTo(form));
  EXPECT_EQ(gridtotext(*form->posthocGrid), "");

  form->anovaCombo->setCurrentIndex(0);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors().size(), 2);
  EXPECT_EQ(form->anovaCombo->currentIndex(), 0);
  EXPECT_EQ(markup(form), "");
  EXPECT_EQ(gridtotext(*form->posthocGrid), "");
  form->posthocCombo->setCurrentIndex(1);  // nothing to show: no second message
  EXPECT_EQ(scope.dialogs.errors().size(), 2);
  form->anovaCombo->setCurrentIndex(2);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(markup(form), text);
}

// A design chosen while a run goes on is analysed after it: the window ends
// showing the design chosen last.
TEST_F(TwowayWindow, ADesignChosenDuringARunIsNotLost) {
  fillbalanced();
  TtwowayANOVAForm* form = run();
  ASSERT_TRUE(form);
  const QString fixed = markup(form);
  form->anovaCombo->setCurrentIndex(1);
  ASSERT_TRUE(form->busy->processing());
  form->anovaCombo->setCurrentIndex(0);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->anovaCombo->currentIndex(), 0);
  EXPECT_EQ(markup(form), fixed);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(TwowayWindow, RefusedSelectionsKeepTheWindow) {
  fillbalanced();
  TtwowayANOVAForm* form = run();
  const Tmyarray* held = form->arr.get();
  const QString text = markup(form);
  const QString grid = gridtotext(*form->posthocGrid);
  const QString shape = "Must have at least 4 rows and exactly 3 columns (two group columns, one data)";
  filldata(3, QStringLiteral("block"), {"x", "x", "y", "y", "x", "x", "y", "y", "x", "x", "y", "y"},
           QStringLiteral("Group"));
  selectdata(0, 3, 12);  // three group columns
  run();
  selectdata(0, 2, 3);  // three rows
  run();
  sheet1()->setcell(firstdatacol + 2, firstdatarow + 4, QStringLiteral("?"));
  selectdata(0, 2, 12);
  run();
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{shape, shape, "Group column can not contain unknown values"}));
  EXPECT_EQ(form->arr.get(), held);
  EXPECT_EQ(markup(form), text);
  EXPECT_EQ(gridtotext(*form->posthocGrid), grid);

  // A new window on a refused selection stays hidden.
  form->close();
  QCoreApplication::processEvents();
  // Two data columns and one group column.
  filldata(1, QStringLiteral("dose"), {"1", "2", "1", "2", "1", "2", "1", "2", "1", "2", "1", "2"});
  run();
  EXPECT_EQ(scope.dialogs.errors().size(), 4);
  EXPECT_FALSE(existingform<TtwowayANOVAForm>(mainForm)->isVisible());
}

TEST_F(TwowayWindow, CopyByTabHelpPrintAndGraphSettings) {
  fillbalanced();
  TtwowayANOVAForm* form = run();
  form->results->setCurrentIndex(0);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), htmltotext(markup(form)));
  form->results->setCurrentIndex(1);
  QGuiApplication::clipboard()->clear();
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), form->meanstab->meansBox->bitmap.size());
  form->results->setCurrentIndex(2);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), gridtotext(*form->posthocGrid));

  form->buttons->graphButton->click();
  ASSERT_TRUE(form->meanstab->grc->prefForm);
  EXPECT_TRUE(form->meanstab->grc->prefForm->isVisible());
  form->meanstab->grc->prefForm->close();

  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"twowayanova.html"});
  QTemporaryDir dir;
  setprinttopdf(dir.filePath(QStringLiteral("twoway.pdf")));
  form->buttons->printButton->click();
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("twoway.pdf"))));
  setprinttopdf(QDir::temp().filePath(QStringLiteral("vemra-test-print.pdf")));
}

}  // namespace
}  // namespace vemra
