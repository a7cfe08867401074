/*
 * Exercises the two-way ANOSIM windows with and without replication, from the menu command to the
 * summary text. Opening a window computes at once, so the random seed is set before the command
 * and set again before a run that must repeat it. Refusals come at two stages: a selection can be
 * turned down before the window takes it, which leaves its data pointer unchanged, or the
 * computation can stop, which leaves its text unchanged. The last test uses the window while a run
 * is still going.
 */
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <analyses/multivariate_tests/twowayanosimNorepUnit.h>
#include <analyses/multivariate_tests/twowayanosimUnit.h>
#include <kit/distancecombo.h>
#include <kit/windowkit.h>
#include <numerics/random.h>
#include <platform/markuptext.h>

#include "../../support/helprecorder.h"
#include "multitestwindow.h"

namespace vemra {
namespace {

class TwowayAnosimWindow : public test::MultitestWindow {
 protected:
  // The 3 x 2 design of multitesting.h, factor A named "Site<&>".
  void fillcrossed() {
    // The name holds markup characters on purpose: the summary must show it as text, not read it
    // as a tag.
    filltwofactor(QStringLiteral("Site<&>"), test::levellabels(test::crossedA, "a"), QStringLiteral("Depth"),
                  test::levellabels(test::crossedB, "b"), test::crossedrows());
  }
  void fillunreplicated() {
    filltwofactor(QStringLiteral("Site"), test::levellabels(test::unreplicatedA, "a"), QStringLiteral("Season"),
                  test::levellabels(test::unreplicatedB, "b"), test::unreplicatedrows());
  }
};

// R of both factors as twowayanosim_test.cpp has them from vegan.
TEST_F(TwowayAnosimWindow, ComputesOnExecuteAndRecompute) {
  fillcrossed();
  // The seed has to precede the command, as the first run draws its permutations while the window
  // opens.
  seedrandom(3);
  auto* form = open<TtwowayanosimForm>("MenuItemTwoANOSIMClick");
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Two-way ANOSIM");
  EXPECT_EQ(form->corrCombo->count(), 25);
  EXPECT_EQ(form->nNumber->minimum(), 0);
  EXPECT_EQ(form->nNumber->maximum(), 100000);
  EXPECT_EQ(form->recomputeButton->text(), "Recompute");
  const QString text = form->summaryText->markup();
  // Anchored at both ends, so the whole text is checked. R does not depend on the draws and is
  // matched to its last printed digit; p does, so only its first decimal is fixed, 0.2 for Site
  // and 0.3 for Depth. Of the characters in the name only "<" comes out escaped, as "&lt;".
  const QRegularExpression expected(QStringLiteral(
      R"(^<b>Two-way ANOSIM</b><br><br><b>Permutation <i>N</i>:</b><ind x="150">9999<br><br>)"
      R"(<b>Factor Site&lt;&></b><br><b><i>R</i>:</b><ind x="150">0\.078189<br><b><i>p</i> \(same\):</b><ind x="150">0\.2\d+<br><br>)"
      R"(<b>Factor Depth</b><br><b><i>R</i>:</b><ind x="150">0\.074074<br><b><i>p</i> \(same\):</b><ind x="150">0\.3\d+<br>$)"));
  EXPECT_TRUE(expected.match(text).hasMatch()) << text.toStdString();

  // The same seed, the same text; N = 0 gives p = 1.
  seedrandom(3);
  // Without the same seed again the run would continue the random sequence and the p values could
  // differ from the first text.
  press(form->recomputeButton);
  EXPECT_EQ(form->summaryText->markup(), text);
  form->nNumber->setValue(0);
  press(form->recomputeButton);
  EXPECT_TRUE(form->summaryText->markup().contains("(same):</b><ind x=\"150\">1<br>"));
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"two-way-anosim.html"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Refused selections leave the window with its selection; a level that
// cannot be tested stops the computation and keeps the earlier text.
TEST_F(TwowayAnosimWindow, RefusalsKeepTheWindow) {
  fillcrossed();
  auto* form = open<TtwowayanosimForm>("MenuItemTwoANOSIMClick");
  // This pointer and the text below belong to the first, valid selection; the refusals that follow
  // are measured against them.
  const Tmyarray* held = form->arr.get();
  const QString text = form->summaryText->markup();
  struct Tcase {
    QStringList a, b;
    QString message;
  };
  const Tcase cases[] = {
      {{"x", "y"}, {"u", "v"}, "At least two rows required"},
      {{"x", "x", "x", "x"}, {"u", "v", "u", "v"}, "At least 2 levels required for each factor"},
      {{"x", "y", "?", "y"}, {"u", "v", "u", "v"}, "Group column can not contain unknown values"},
      {{"x", "y", "x", "y"}, {"u", "v", "u", "?"}, "Group column can not contain unknown values"},
  };
  for (const Tcase& c : cases) {
    scope.dialogs.clear();
    // Each row gets the same values, since these refusals depend on the group columns alone.
    filltwofactor("A", c.a, "B", c.b, std::vector<std::vector<double>>(c.a.size(), {1.0, 2.0}));
    open<TtwowayanosimForm>("MenuItemTwoANOSIMClick");
    EXPECT_EQ(scope.dialogs.errors(), QStringList{c.message});
    EXPECT_EQ(form->arr.get(), held);
  }
  // Only one group column.
  scope.dialogs.clear();
  fillgrouped({"x", "y", "x", "y"}, {{1}, {2}, {3}, {4}});
  open<TtwowayanosimForm>("MenuItemTwoANOSIMClick");
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Two group columns required"});

  // All rows of level "v" share level "x": refused while computing.
  scope.dialogs.clear();
  // Level u has rows with x and y, but both rows of v have x, so within v there is no second level
  // of A to compare. Each factor still has two levels, so the selection passes the earlier checks
  // and fails only in the computation. That is why the text is compared here and not the data
  // pointer.
  filltwofactor("A", {"x", "y", "x", "y", "x", "x"}, "B", {"u", "u", "u", "u", "v", "v"},
                {{1}, {2}, {3}, {5}, {8}, {13}});
  open<TtwowayanosimForm>("MenuItemTwoANOSIMClick");
  EXPECT_EQ(scope.dialogs.errors(),
            QStringList{"Insufficient group level combinations: no row with B v has A y"});
  EXPECT_EQ(form->summaryText->markup(), text);
  EXPECT_FALSE(form->busy->processing());
}

// Without replication: the checks of its own, a text ending in an empty
// line, and "Mixed" asked once per level and factor, never inside the
// permutations.
TEST_F(TwowayAnosimWindow, WithoutReplication) {
  fillunreplicated();
  seedrandom(1);
  auto* form = open<TtwowayanosimNorepForm>("MenuItemtwowayANOSIMnorepClick");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "Two-way ANOSIM without replication");
  EXPECT_EQ(form->nNumber->minimum(), 1);
  EXPECT_EQ(form->nNumber->maximum(), 1000000);
  const QString text = form->summaryText->markup();
  EXPECT_TRUE(text.startsWith("<b>Two-way ANOSIM without replicates</b><br><br><b>Permutation <i>N</i>:</b>"
                              "<ind x=\"150\">9999<br><br><b>Factor Site</b><br><b><i>R</i>:</b>"
                              "<ind x=\"150\">0.27619<br>"))
      << text.toStdString();
  EXPECT_TRUE(text.contains("<b>Factor Season</b><br><b><i>R</i>:</b><ind x=\"150\">0<br>"));
  EXPECT_TRUE(text.endsWith("<br><br>"));

  // With N = 50 a question asked in each permutation would far exceed the seven expected, one for
  // each of the 3 + 4 levels.
  form->nNumber->setValue(50);
  form->corrCombo->setCurrentIndex(distanceposition(Tdistanceitem::mixed));
  for (int k = 0; k < 3 + 4; ++k) scope.dialogs.answerchoice({0, 0, 0, 0});
  press(form->recomputeButton);
  const std::vector<Tchoicequestion> asked = scope.dialogs.choicequestions();
  // Must stop the test on a mismatch, because back() on an empty vector is undefined.
  ASSERT_EQ(asked.size(), 3u + 4u);
  EXPECT_EQ(asked.back().owner, form);
  // The new N in the text shows that the run completed and did not leave the earlier summary with
  // 9999.
  EXPECT_TRUE(form->summaryText->markup().contains("<ind x=\"150\">50<br>"));

  const Tmyarray* held = form->arr.get();
  struct Tcase {
    QStringList a, b;
    QString message;
  };
  // The first design has only two levels of B. The second has 3 x 3 levels but eight rows, with z
  // and w never together. The third has the right nine rows, yet y with u occurs twice and z with
  // u not at all, so counting rows would not be enough to detect it.
  const Tcase cases[] = {
      {{"x", "y", "z", "x", "y", "z"}, {"u", "u", "u", "v", "v", "v"}, "At least 3 levels required for each factor"},
      {{"x", "y", "z", "x", "y", "z", "x", "y"},
       {"u", "u", "u", "v", "v", "v", "w", "w"},
       "There must be one row for each group combination"},
      {{"x", "y", "y", "x", "y", "z", "x", "y", "z"},
       {"u", "u", "u", "v", "v", "v", "w", "w", "w"},
       "There must be one row for each group combination"},
  };
  for (const Tcase& c : cases) {
    scope.dialogs.clear();
    filltwofactor("A", c.a, "B", c.b, std::vector<std::vector<double>>(c.a.size(), {1.0, 2.0}));
    open<TtwowayanosimNorepForm>("MenuItemtwowayANOSIMnorepClick");
    EXPECT_EQ(scope.dialogs.errors(), QStringList{c.message});
    EXPECT_EQ(form->arr.get(), held);
  }
}

// During the permutations "Close" and "Recompute" wait, the window refuses
// to close and a new selection is ignored.
TEST_F(TwowayAnosimWindow, BusyWhilePermuting) {
  fillcrossed();
  auto* form = open<TtwowayanosimForm>("MenuItemTwoANOSIMClick");
  form->nNumber->setValue(5000);
  const Tmyarray* held = form->arr.get();
  // A plain click returns while the run is still going, which the checks below need; press is used
  // where the result is read straight afterwards.
  form->recomputeButton->click();
  EXPECT_TRUE(form->busy->processing());
  EXPECT_FALSE(form->recomputeButton->isEnabled());
  // Returns true although the selection is ignored, so the data pointer is what shows that nothing
  // was replaced.
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemTwoANOSIMClick")));
  EXPECT_EQ(form->arr.get(), held);
  scope.dialogs.answerno();  // asked whether to stop: keep the run going
  // The answer is queued beforehand because close asks before it returns; false means the window
  // stayed open.
  EXPECT_FALSE(form->close());
  // Only once the run is over can the window close without a question, as the last line expects.
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_FALSE(form->busy->processing());
  EXPECT_TRUE(form->close());
}

}  // namespace
}  // namespace vemra
