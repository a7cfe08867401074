/*
 * Drives six permutation test windows through the same two scenarios, each written as a table of
 * cases that pair a menu command with the design it needs. A case fills the sheet first and then
 * opens the window, because opening already computes from the selection. The first scenario counts
 * the questions a "Mixed" run asks and checks that they come before the window turns busy. The
 * second stops a run from inside the event loop and compares the window's text and data with what
 * they were before the run.
 */
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include <analyses/multivariate_tests/anosimUnit.h>
#include <analyses/multivariate_tests/permanovaUnit.h>
#include <analyses/multivariate_tests/permdispUnit.h>
#include <analyses/multivariate_tests/twowayanosimNorepUnit.h>
#include <analyses/multivariate_tests/twowayanosimUnit.h>
#include <analyses/multivariate_tests/twowaypermanovaUnit.h>
#include <kit/distancecombo.h>
#include <kit/windowkit.h>
#include <platform/markuptext.h>

#include "multitestwindow.h"

namespace vemra {
namespace {

class PermutationWindows : public test::MultitestWindow {
 protected:
  enum class Tdata { twelve, crossed, unreplicated };
  void fill(Tdata data) {
    using test::levellabels;
    switch (data) {
      case Tdata::twelve: filltwelve(); break;
      case Tdata::crossed:
        filltwofactor("A", levellabels(test::crossedA, "a"), "B", levellabels(test::crossedB, "b"),
                      test::crossedrows());
        break;
      case Tdata::unreplicated:
        filltwofactor("A", levellabels(test::unreplicatedA, "a"), "B", levellabels(test::unreplicatedB, "b"),
                      test::unreplicatedrows());
        break;
    }
  }
};

// Every permutation test window asks "Mixed" for each matrix its run builds
// (the main test and each pair, each level of the other factor, or the one
// matrix), owned by the window and all before the run starts, so that the
// computation never opens a dialog.
TEST_F(PermutationWindows, MixedIsAskedBeforeTheRun) {
  struct Tcase {
    std::function<Tpermutationwindow*()> open;
    Tdata data;
    // Number of questions expected, written as a sum of its parts: 1 + 3 is the main test and
    // three pairs, 2 + 3 the levels of the two factors in the 3 x 2 design, and 3 + 4 the same for
    // the design without replication.
    int asked;
  };
  const Tcase cases[] = {
      {[this] { return open<TanosimForm>("MenuItemOneANOSIMClick"); }, Tdata::twelve, 1 + 3},
      {[this] { return open<TpermanovaForm>("MenuItemOnePermanovaClick"); }, Tdata::twelve, 1 + 3},
      {[this] { return open<TpermdispForm>("MenuItemPermdispClick"); }, Tdata::twelve, 1},
      {[this] { return open<TtwowayanosimForm>("MenuItemTwoANOSIMClick"); }, Tdata::crossed, 2 + 3},
      {[this] { return open<TtwowayanosimNorepForm>("MenuItemtwowayANOSIMnorepClick"); }, Tdata::unreplicated, 3 + 4},
      {[this] { return open<TtwowaypermanovaForm>("MenuItemTwoPermanovaClick"); }, Tdata::crossed, 1},
  };
  for (const Tcase& c : cases) {
    fill(c.data);
    Tpermutationwindow* form = c.open();
    ASSERT_TRUE(form);
    const std::string caption = form->windowTitle().toStdString();
    // A small N keeps the run short, yet 20 exceeds the largest count expected (3 + 4 = 7), so a
    // question asked once per permutation would break the size check.
    form->nNumber->setValue(20);
    form->corrCombo->setCurrentIndex(distanceposition(Tdistanceitem::mixed));
    {
      // The watch calls back into form, so its block ends before form->close().
      test::TbusywatchDialogs watch([form] { return form->busy->processing(); });
      // Exactly as many answers are queued as questions are expected: a missing question leaves an
      // answer unused, and an extra one shows in the number asked.
      for (int k = 0; k < c.asked; ++k) watch.answerchoice({0, 0, 0, 0});
      press(form->recomputeButton);
      const std::vector<Tchoicequestion> asked = watch.choicequestions();
      EXPECT_EQ(asked.size(), static_cast<std::size_t>(c.asked)) << caption;
      for (const Tchoicequestion& q : asked) EXPECT_EQ(q.owner, form) << caption;
      EXPECT_EQ(watch.whilebusy, 0) << caption;
      EXPECT_EQ(watch.unusedanswers(), 0) << caption;
      EXPECT_TRUE(watch.errors().isEmpty()) << caption;
    }
    form->close();
  }
}

// The tests run on the background task: while one runs the event loop
// turns, the window is busy and ignores a new selection, and "Stop" pressed
// from the event loop ends the run, the window keeping the summary it showed
// before, with no message.
TEST_F(PermutationWindows, StopFromTheEventLoopKeepsTheSummary) {
  struct Tcase {
    const char* command;
    std::function<Tpermutationwindow*()> open;
    Tdata data;
  };
  const Tcase cases[] = {
      {"MenuItemOneANOSIMClick", [this] { return open<TanosimForm>("MenuItemOneANOSIMClick"); }, Tdata::twelve},
      {"MenuItemOnePermanovaClick", [this] { return open<TpermanovaForm>("MenuItemOnePermanovaClick"); },
       Tdata::twelve},
      {"MenuItemPermdispClick", [this] { return open<TpermdispForm>("MenuItemPermdispClick"); }, Tdata::twelve},
      {"MenuItemTwoANOSIMClick", [this] { return open<TtwowayanosimForm>("MenuItemTwoANOSIMClick"); },
       Tdata::crossed},
      {"MenuItemtwowayANOSIMnorepClick",
       [this] { return open<TtwowayanosimNorepForm>("MenuItemtwowayANOSIMnorepClick"); }, Tdata::unreplicated},
      {"MenuItemTwoPermanovaClick", [this] { return open<TtwowaypermanovaForm>("MenuItemTwoPermanovaClick"); },
       Tdata::crossed},
  };
  for (const Tcase& c : cases) {
    fill(c.data);
    Tpermutationwindow* form = c.open();
    ASSERT_TRUE(form);
    const std::string caption = form->windowTitle().toStdString();
    // The largest N the box allows, so that the run is still going when the timer's function looks
    // at it.
    form->nNumber->setValue(form->nNumber->maximum());
    const QString shown = form->summaryText->markup();
    // Kept only to compare addresses; the form still owns the rows.
    const Tmyarray* held = form->arr.get();
    bool turned = false;
    // Queued before the click, but it can fire only once the event loop turns, which is during the
    // run. It captures locals by reference, so the run has to finish within this pass of the loop.
    // The flag turned is checked afterwards because expectations in a function that was never
    // called would pass unnoticed.
    QTimer::singleShot(0, form, [&] {
      turned = true;
      EXPECT_TRUE(form->busy->processing()) << caption;
      // The command itself is accepted and returns true; that it was ignored shows in the
      // unchanged address on the next line.
      EXPECT_TRUE(runcommand(QString::fromLatin1(c.command)));
      EXPECT_EQ(form->arr.get(), held) << caption;
      form->busy->stopButton->click();
    });
    form->recomputeButton->click();
    ASSERT_TRUE(test::finishwork(60000)) << caption;
    EXPECT_TRUE(turned) << caption;
    // A completed run would have written its own N here, such as 1000000 in place of 9999 for the
    // two-way ANOSIM without replication.
    EXPECT_EQ(form->summaryText->markup(), shown) << caption;
    EXPECT_TRUE(scope.dialogs.shown().empty()) << caption;
    form->close();
  }
}

}  // namespace
}  // namespace vemra
