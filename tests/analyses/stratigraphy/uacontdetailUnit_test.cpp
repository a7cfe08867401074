#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <analyses/stratigraphy/uacontdetailUnit.h>
#include <analyses/stratigraphy/unitaryUnit.h>
#include <kit/commands.h>
#include <app/mainUnit.h>
#include <kit/windowkit.h>
#include <graph/paintbox.h>
#include <platform/findform.h>
#include <platform/grid.h>
#include <platform/gridview.h>

#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class UacontdetailWindow : public test::ProgramTest {
 protected:
  test::TdialogScope scope;

  // Cliques {A, B} and {C, D}: A below C in sections S and T, D below B in
  // section U; V and W hold the cliques.
  void contradiction(const QString& firstname) {
    filldata(0, "section", {"S", "S", "T", "T", "U", "U", "V", "W"}, QStringLiteral("Group"));
    filldata(1, firstname, {"0", "1", "0", "1", "0", "0", "1", "0"});
    filldata(2, "B", {"0", "0", "0", "0", "1", "0", "1", "0"});
    filldata(3, "C", {"1", "0", "1", "0", "0", "0", "0", "1"});
    filldata(4, "D", {"0", "0", "0", "0", "0", "1", "0", "1"});
    const QStringList names = {"s1", "s2", "t1", "t2", "u1", "u2", "v", "w"};
    for (int i = 0; i < names.size(); ++i) sheet1()->setcell(namecol, firstdatarow + i, names[i]);
    selectdata(0, 4, 8);
  }

  TunitaryForm* computed() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemUAClick")));
    EXPECT_TRUE(test::finishwork(60000));
    TunitaryForm* form = existingform<TunitaryForm>(mainForm);
    if (form) form->goButton->click();
    EXPECT_TRUE(test::finishwork(60000));
    return form && form->computed ? form : nullptr;
  }

  // A mouse click on "Click" in row r of the contradictions table.
  static void clicklink(TunitaryForm* form, int r) {
    form->pageTabs->setCurrentWidget(form->cliquesTabs);
    form->cliquesTabs->setCurrentIndex(1);
    auto* view = qobject_cast<TgridView*>(form->contrasGrid->parent());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->viewindex(5, r)).center());
  }

  static QStringList gridrow(const Tgrid& g, int r) {
    QStringList cells;
    for (int c = 0; c < g.colcount(); ++c) cells << g.cells(c, r);
    return cells;
  }
};

TEST_F(UacontdetailWindow, ClickOpensTheDetailsOfItsRow) {
  contradiction(QStringLiteral("A"));
  TunitaryForm* form = computed();
  ASSERT_TRUE(form);
  ASSERT_EQ(form->contrasGrid->rowcount(), 2);
  EXPECT_EQ(form->contrasGrid->cells(5, 0), "Details");
  EXPECT_EQ(form->contrasGrid->cells(5, 1), "Click");
  // No such row: nothing opens.
  form->contrasGridCellAnchorClick(QStringLiteral("2"));
  EXPECT_FALSE(existingform<TuacontdetailForm>(mainForm));

  clicklink(form, 1);
  TuacontdetailForm* details = existingform<TuacontdetailForm>(mainForm);
  ASSERT_TRUE(details);
  EXPECT_TRUE(details->isVisible());
  EXPECT_EQ(details->windowTitle(), "Contradiction details");
  EXPECT_EQ(details->size(), QSize(581, 430));
  // Clique 2 {C, D} of sample w against clique 1 {A, B} of sample v: C
  // above A twice, D below B once.
  EXPECT_EQ(details->underclique->text(), "2: w");
  EXPECT_EQ(details->overclique->text(), "1: v");
  const Tgrid& table = *details->contGrid;
  ASSERT_EQ(table.rowcount(), 3);
  EXPECT_EQ(gridrow(table, 0), (QStringList{"2: w", "1: v", "Over/under", "Reproducibility"}));
  EXPECT_EQ(gridrow(table, 1), (QStringList{"C", "A", "over", "2"}));
  EXPECT_EQ(gridrow(table, 2), (QStringList{"D", "B", "under", "1"}));
  details->results->setCurrentIndex(1);
  EXPECT_TRUE(details->results->copytext().startsWith("2: w\t1: v\tOver/under"));
  ASSERT_TRUE(details->grc);
  EXPECT_EQ(details->graphBox->graph, details->grc.get());
  EXPECT_FALSE(details->grc->axes);
  EXPECT_EQ(details->grc->grobjects.size(), 6u);  // four labels, two arrows
  details->reproCheck->click();
  EXPECT_EQ(details->grc->grobjects.size(), 8u);  // and two counts
}

TEST_F(UacontdetailWindow, OneInstanceThatOutlivesANewRunAndTheUnitaryWindow) {
  contradiction(QStringLiteral("A"));
  TunitaryForm* form = computed();
  ASSERT_TRUE(form);
  clicklink(form, 1);
  TuacontdetailForm* details = existingform<TuacontdetailForm>(mainForm);
  ASSERT_TRUE(details);
  details->codeCheck->click();
  const QStringList before = {gridrow(*details->contGrid, 1).join(' '), gridrow(*details->contGrid, 2).join(' ')};
  const auto labels = [details] {
    QStringList texts;
    for (const grobject& o : details->grc->grobjects)
      if (o.otyp == otype::Txt) texts << o.text;
    texts.sort();
    return texts;
  };
  EXPECT_EQ(labels(), (QStringList{"A", "B", "C", "D"}));

  // A new selection with other names and a new run; the same window serves
  // the next "Click".
  contradiction(QStringLiteral("Z"));
  ASSERT_EQ(computed(), form);
  details->reproCheck->click();
  EXPECT_TRUE(labels().contains("A"));
  clicklink(form, 1);
  EXPECT_EQ(existingform<TuacontdetailForm>(mainForm), details);
  EXPECT_EQ(mainForm->findChildren<TuacontdetailForm*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
  EXPECT_TRUE(labels().contains("Z"));

  // The unitary window goes; the details stay as they were.
  form->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(existingform<TunitaryForm>(mainForm));
  details->codeCheck->click();
  details->codeCheck->click();
  EXPECT_TRUE(labels().contains("Z"));
  QStringList after = {gridrow(*details->contGrid, 1).join(' '), gridrow(*details->contGrid, 2).join(' ')};
  after.replaceInStrings("Z", "A");
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace vemra
