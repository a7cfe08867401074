#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <algorithm>

#include <analyses/multivariate_tests/anosimUnit.h>
#include <graph/paintbox.h>
#include <kit/distancecombo.h>
#include <kit/resulthint.h>
#include <kit/windowkit.h>
#include <numerics/random.h>
#include <platform/copytext.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "../../support/helprecorder.h"
#include "multitestwindow.h"

namespace vemra {
namespace {

class AnosimWindow : public test::MultitestWindow {
 protected:
  TanosimForm* open() { return MultitestWindow::open<TanosimForm>("MenuItemOneANOSIMClick"); }
};

// R of the twelve rows and of their pairs as vegan gives them (anosim_test.cpp).
TEST_F(AnosimWindow, OpensWithoutComputingAndTestsOnCompute) {
  filltwelve();
  TanosimForm* form = open();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "One-way ANOSIM");
  EXPECT_EQ(shownhint(form->summaryText), QString::fromLatin1(computehint));  // nothing computed yet
  EXPECT_EQ(form->corrCombo->count(), 25);
  EXPECT_EQ(form->nNumber->minimum(), 1);
  EXPECT_EQ(form->nNumber->maximum(), 1000000);
  EXPECT_EQ(form->nNumber->value(), 9999);
  EXPECT_EQ(form->pairwiseCombo->itemText(3), "R values");

  form->nNumber->setValue(999);
  seedrandom(7);
  press(form->recomputeButton);
  const QString text = form->summaryText->markup();
  EXPECT_TRUE(text.startsWith(
      "<b>ANOSIM</b><br><br><b>Permutation <i>N</i>:</b><ind x=\"150\">999<br>"
      "<b>Mean rank within:</b><ind x=\"150\">14.5<br><b>Mean rank between:</b><ind x=\"150\">40.63<br>"
      "<b><i>R</i>:</b><ind x=\"150\">0.7917<br><b><i>p</i> (same):</b><ind x=\"150\">0.00"))
      << text.toStdString();
  EXPECT_TRUE(text.endsWith("<br>"));
  form->pairwiseCombo->setCurrentIndex(3);
  EXPECT_EQ(gridtotext(*form->pairGrid), "\tA\tB\tC\r\nA\t\t0.9688\t0.8333\r\nB\t0.9688\t\t0.5208\r\n"
                                         "C\t0.8333\t0.5208\t\r\n");
  ASSERT_TRUE(form->grc);
  EXPECT_EQ(form->grc->xlabelstringlist, (QStringList{"Between", "Group 1", "Group 2", "Group 3"}));
  EXPECT_FALSE(form->grc->grobjects.empty());
  EXPECT_EQ(form->grc->xscaleend, 5.0);

  // The same seed gives the same text and grid.
  form->pairwiseCombo->setCurrentIndex(0);
  const QString grid = gridtotext(*form->pairGrid);
  seedrandom(7);
  press(form->recomputeButton);
  EXPECT_EQ(form->summaryText->markup(), text);
  EXPECT_EQ(gridtotext(*form->pairGrid), grid);

  // "Copy" of each tab, "Help".
  QClipboard* clipboard = QGuiApplication::clipboard();
  form->results->setCurrentIndex(0);
  form->buttons->copyButton->click();
  EXPECT_EQ(clipboard->text(), htmltotext(text));
  form->results->setCurrentIndex(1);
  form->buttons->copyButton->click();
  EXPECT_EQ(clipboard->text(), grid);
  form->results->setCurrentIndex(2);
  form->buttons->copyButton->click();
  EXPECT_EQ(clipboard->image().size(), form->boxplotBox->bitmap.size());
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"anosim.html"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Each refusal keeps the window as it was, with its selection; a window not
// yet open stays closed.
TEST_F(AnosimWindow, RefusesBadSelections) {
  fillgrouped({"A", "B"}, {{1}, {2}});
  selectdata(0, 1, 1);
  const TanosimForm* refused = open();
  EXPECT_TRUE(!refused || !refused->isVisible());
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"At least 2 rows required"});

  filltwelve();
  TanosimForm* form = open();
  ASSERT_TRUE(form);
  const Tmyarray* held = form->arr.get();
  struct Tcase {
    QStringList labels;
    QString message;
  };
  const Tcase cases[] = {
      {{"A", "A", "A", "A"}, "At least 2 groups required"},
      {{"A", "A", "?", "B"}, "Group column can not contain unknown values"},
      {{"A", "A", "B", "A"}, "Each group must contain at least two rows"},
  };
  for (const Tcase& c : cases) {
    scope.dialogs.clear();
    fillgrouped(c.labels, {{1}, {2}, {3}, {4}});
    open();
    EXPECT_EQ(scope.dialogs.errors(), QStringList{c.message});
    EXPECT_EQ(form->arr.get(), held);
  }
}

// A failed build of the main matrix shows the builder's message alone and
// keeps the results; a failed pair build
// (Mahalanobis on groups B and C, whose last column is constant there) shows
// the builder's message alone and leaves that pair empty.
TEST_F(AnosimWindow, FailedDistanceBuilds) {
  filltwelve();
  for (int r = 4; r < 12; ++r) sheet1()->setcell(firstdatacol + 4, firstdatarow + r, QStringLiteral("5"));
  TanosimForm* form = open();
  form->nNumber->setValue(99);
  form->corrCombo->setCurrentIndex(distanceposition(Tdistanceitem::mahalanobis));
  press(form->recomputeButton);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Error in Gauss - ill conditioned matrix"});
  EXPECT_FALSE(form->pairGrid->cells(2, 1).isEmpty());
  EXPECT_FALSE(form->pairGrid->cells(3, 1).isEmpty());
  EXPECT_TRUE(form->pairGrid->cells(3, 2).isEmpty());
  const QString text = form->summaryText->markup();

  scope.dialogs.clear();
  form->corrCombo->setCurrentIndex(distanceposition(Tdistanceitem::tamura));
  press(form->recomputeButton);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Matrix contains unknown sequence codes"});
  EXPECT_EQ(form->summaryText->markup(), text);
  EXPECT_FALSE(form->busy->processing());
}

// "Mixed" asks for the main matrix and for each of the three pairs' before
// the permutations start, owned by the window, and the answers are used:
// Bray-Curtis for the continuous columns gives the Bray-Curtis item's text
// and grid.
TEST_F(AnosimWindow, MixedAsksBeforeTheRunAndUsesTheAnswers) {
  filltwelve();
  TanosimForm* form = open();
  form->nNumber->setValue(99);
  form->corrCombo->setCurrentIndex(distanceposition(Tdistanceitem::braycurtis));
  seedrandom(7);
  press(form->recomputeButton);
  const QString text = form->summaryText->markup();
  const QString grid = gridtotext(*form->pairGrid);

  {
    test::TbusywatchDialogs watch([form] { return form->busy->processing(); });
    for (int k = 0; k < 1 + 3; ++k) watch.answerchoice({2, 0, 0, 0});  // Bray-Curtis
    form->corrCombo->setCurrentIndex(distanceposition(Tdistanceitem::mixed));
    seedrandom(7);
    press(form->recomputeButton);
    const std::vector<Tchoicequestion> asked = watch.choicequestions();
    EXPECT_EQ(asked.size(), 1u + 3u);
    for (const Tchoicequestion& q : asked) EXPECT_EQ(q.owner, form);
    EXPECT_EQ(watch.whilebusy, 0);
    EXPECT_EQ(watch.unusedanswers(), 0);
  }
  EXPECT_EQ(form->summaryText->markup(), text);
  EXPECT_EQ(gridtotext(*form->pairGrid), grid);
}

// During the permutations "Close", "Compute" and the test's options wait,
// the window refuses to close, a new selection is ignored and the bar moves
// every 1000.
TEST_F(AnosimWindow, BusyWhilePermuting) {
  filltwelve();
  TanosimForm* form = open();
  form->nNumber->setValue(5000);
  const Tmyarray* held = form->arr.get();
  std::vector<int> shown;
  QObject::connect(form->busy->progressbar, &QProgressBar::valueChanged, form,
                   [&shown](int value) { shown.push_back(value); });
  form->recomputeButton->click();
  EXPECT_TRUE(form->busy->processing());
  EXPECT_FALSE(form->buttons->closeButton->isEnabled());
  EXPECT_FALSE(form->recomputeButton->isEnabled());
  EXPECT_FALSE(form->corrCombo->isEnabled());
  EXPECT_FALSE(form->nNumber->isEnabled());
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemOneANOSIMClick")));
  EXPECT_EQ(form->arr.get(), held);
  scope.dialogs.answerno();  // asked whether to stop: keep the run going
  EXPECT_FALSE(form->close());
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_NE(std::find(shown.begin(), shown.end(), 19), shown.end());  // trunc(999 * 100 / 5000)
  EXPECT_FALSE(form->busy->processing());
  EXPECT_TRUE(form->buttons->closeButton->isEnabled());
  EXPECT_FALSE(form->busy->progressbar->isVisible());
  EXPECT_TRUE(form->close());
}

// The box plot options redraw the plot; a new selection draws nothing until
// "Compute".
TEST_F(AnosimWindow, BoxPlotOptions) {
  filltwelve();
  TanosimForm* form = open();
  form->nNumber->setValue(9);
  press(form->recomputeButton);
  const std::size_t drawn = form->grc->grobjects.size();
  form->roundingRadio->setChecked(true);
  EXPECT_EQ(form->grc->grobjects.size(), drawn);
  open();
  EXPECT_FALSE(form->computed);
  form->outlierCheck->setChecked(true);
  EXPECT_TRUE(form->grc->grobjects.empty());
}

}  // namespace
}  // namespace vemra
