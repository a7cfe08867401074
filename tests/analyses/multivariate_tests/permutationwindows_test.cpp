#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <functional>

#include <analyses/multivariate_tests/anosimUnit.h>
#include <analyses/multivariate_tests/permanovaUnit.h>
#include <analyses/multivariate_tests/permdispUnit.h>
#include <analyses/multivariate_tests/twowayanosimNorepUnit.h>
#include <analyses/multivariate_tests/twowayanosimUnit.h>
#include <analyses/multivariate_tests/twowaypermanovaUnit.h>
#include <kit/distancecombo.h>
#include <kit/mixeddistUnit.h>
#include <kit/windowkit.h>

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
    form->nNumber->setValue(20);
    form->corrCombo->setCurrentIndex(distanceposition(Tdistanceitem::mixed));
    int asked = 0, whilebusy = 0;
    const Tmixeddistrunner previous = setmixeddistrunner([&](TmixeddistForm& dialog) {
      ++asked;
      whilebusy += form->busy->processing();
      EXPECT_EQ(dialog.parentWidget(), form) << caption;
    });
    press(form->recomputeButton);
    setmixeddistrunner(previous);
    EXPECT_EQ(asked, c.asked) << caption;
    EXPECT_EQ(whilebusy, 0) << caption;
    EXPECT_TRUE(scope.dialogs.errors().isEmpty()) << caption;
    form->close();
  }
}

}  // namespace
}  // namespace vemra
