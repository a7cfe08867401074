#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <analyses/multivariate_tests/twowaypermanovaUnit.h>
#include <kit/windowkit.h>
#include <numerics/random.h>
#include <platform/markuptext.h>

#include "../../support/helprecorder.h"
#include "multitestwindow.h"

namespace vemra {
namespace {

QStringList levelnames(const std::vector<std::int32_t>& levels, const char* prefix) {
  QStringList l;
  for (const std::int32_t v : levels) l << QString::fromLatin1(prefix) + QString::number(v);
  return l;
}

class TwowayPermanovaWindow : public test::MultitestWindow {
 protected:
  TtwowaypermanovaForm* open() { return MultitestWindow::open<TtwowaypermanovaForm>("MenuItemTwoPermanovaClick"); }
};

// The sums of squares and F of adonis2 (twowaypermanova_test.cpp) in the
// table's fixed layout; the numbers follow the locale (here a period) even
// when the document asks for a comma.
TEST_F(TwowayPermanovaWindow, TableAfterCompute) {
  filltwofactor(QStringLiteral("Site<1>"), levelnames(test::crossedA, "a"), QStringLiteral("Depth"),
                levelnames(test::crossedB, "b"), test::crossedrows());
  TtwowaypermanovaForm* form = open();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "Two-way PERMANOVA");
  EXPECT_TRUE(form->summaryText->markup().isEmpty());
  EXPECT_EQ(form->nNumber->minimum(), 1);
  EXPECT_EQ(form->recomputeButton->text(), "Compute");
  mainForm->decimalsep = 2;
  form->nNumber->setValue(999);
  seedrandom(4);
  press(form->recomputeButton);
  const QString text = form->summaryText->markup();
  const QRegularExpression expected(QStringLiteral(
      R"(^<b>Two-way PERMANOVA</b><br><br><b>Permutation <i>N</i>:</b><ind x="100">999<br><br>)"
      R"(<b>Source<ind x="100">Sum of sqrs<ind x="180">df<ind x="220">Mean square<ind x="320"><i>F</i><ind x="400"><i>p</i></b><br>)"
      R"(<b>Site&lt;1></b><ind x="100">12\.1922<ind x="180">2<ind x="220">6\.0961<ind x="320">1\.6397<ind x="400">0\.1\d+<br>)"
      R"(<b>Depth</b><ind x="100">8\.73833<ind x="180">1<ind x="220">8\.7383<ind x="320">2\.3504<ind x="400">0\.0\d+<br>)"
      R"(<b>Interaction</b><ind x="100">10\.1433<ind x="180">2<ind x="220">5\.0717<ind x="320">1\.3642<ind x="400">0\.2\d+<br>)"
      R"(<b>Residual</b><ind x="100">44\.6133<ind x="180">12<ind x="220">3\.7178<br>)"
      R"(<b>Total</b><ind x="100">75\.687<ind x="180">17<br>$)"));
  EXPECT_TRUE(expected.match(text).hasMatch()) << text.toStdString();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"permanova-twoway.html"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Empty cells: only the cells that hold rows count in the degrees of
// freedom (dune by Management and Use, twowaypermanova_test.cpp); an
// interaction left without degrees of freedom shows "N/A" for its mean
// square, F and p.
TEST_F(TwowayPermanovaWindow, EmptyCells) {
  QStringList management, use;
  for (const std::int32_t m : test::duneManagement) management << QStringList{"BF", "HF", "NM", "SF"}[m - 1];
  for (const std::int32_t u : test::duneUse) use << QStringList{"Hayfield", "Haypastu", "Pasture"}[u - 1];
  sheet1()->setcolcount(40);  // two group columns and 30 species
  filltwofactor("Management", management, "Use", use, test::dunerows());
  TtwowaypermanovaForm* form = open();
  ASSERT_TRUE(form);
  form->nNumber->setValue(99);
  press(form->recomputeButton);
  QString text = form->summaryText->markup();
  EXPECT_TRUE(text.contains(QRegularExpression(
      R"(<b>Interaction</b><ind x="100">267\.981<ind x="180">5<ind x="220">53\.596<ind x="320">0\.83023)"
      R"(<ind x="400">[01]\.?\d*<br>)"
      R"(<b>Residual</b><ind x="100">581<ind x="180">9<ind x="220">64\.556<br>)")))
      << text.toStdString();

  // 2 x 2 with the cell (y, v) empty: accepted, as one cell is replicated;
  // the interaction's sum of squares stays the remainder.
  filltwofactor("A", {"x", "x", "y", "x"}, "B", {"u", "v", "u", "u"}, {{1, 2}, {2, 1}, {3, 3}, {1.5, 2.5}});
  open();
  press(form->recomputeButton);
  text = form->summaryText->markup();
  EXPECT_TRUE(text.contains(QRegularExpression(
      R"(<b>Interaction</b><ind x="100">[^<]+<ind x="180">0<ind x="220">N/A<ind x="320">N/A<ind x="400">N/A<br>)")))
      << text.toStdString();
  EXPECT_EQ(text.count("N/A"), 3);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Cells of identical rows leave no residual: F and p are "N/A".
TEST_F(TwowayPermanovaWindow, NoResidual) {
  filltwofactor("A", {"x", "x", "x", "x", "y", "y", "y", "y"}, "B", {"u", "u", "v", "v", "u", "u", "v", "v"},
                {{1, 2}, {1, 2}, {3, 3}, {3, 3}, {4, 1}, {4, 1}, {0, 0}, {0, 0}});
  TtwowaypermanovaForm* form = open();
  press(form->recomputeButton);
  const QString text = form->summaryText->markup();
  EXPECT_TRUE(text.contains("<ind x=\"320\">N/A<ind x=\"400\">N/A<br><b>B</b>")) << text.toStdString();
  EXPECT_EQ(text.count("N/A"), 6);
}

// Each refusal keeps the window as it was, with its selection.
TEST_F(TwowayPermanovaWindow, Refusals) {
  filltwofactor("A", {"x", "x", "y", "y", "x"}, "B", {"u", "v", "u", "v", "u"}, {{1}, {2}, {3}, {5}, {8}});
  TtwowaypermanovaForm* form = open();
  ASSERT_TRUE(form);
  const Tmyarray* held = form->arr.get();
  struct Tcase {
    QStringList a, b;
    QString message;
  };
  const Tcase cases[] = {
      {{"x", "x"}, {"u", "v"}, "At least two rows required"},
      {{"x", "x", "x", "x"}, {"u", "v", "u", "v"}, "At least two levels required for each factor"},
      {{"x", "y", "?", "y", "x"}, {"u", "v", "u", "v", "u"}, "Group column can not contain unknown values"},
      {{"x", "x", "y", "y"}, {"u", "v", "u", "v"}, "No replication, not supported"},
  };
  for (const Tcase& c : cases) {
    scope.dialogs.clear();
    filltwofactor("A", c.a, "B", c.b, std::vector<std::vector<double>>(c.a.size(), {1.0}));
    open();
    EXPECT_EQ(scope.dialogs.errors(), QStringList{c.message});
    EXPECT_EQ(form->arr.get(), held);
  }
}

}  // namespace
}  // namespace vemra
