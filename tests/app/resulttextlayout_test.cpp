#include <QCoreApplication>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <set>

#include <app/windowkit.h>
#include <platform/markuptext.h>

#include "../support/everycommand.h"
#include "../support/programfixture.h"

namespace vemra {
namespace {

class ResultTextLayout : public test::ProgramTest {
 protected:
  test::TdialogScope scope;
  std::set<const TmarkupText*> checked;

  // Waits for the windows' computations that are still going on.
  void finishwork() {
    const auto idle = [this] {
      for (const Tbusystate* busy : mainForm->findChildren<Tbusystate*>())
        if (busy->processing()) return false;
      return true;
    };
    EXPECT_TRUE(QTest::qWaitFor(idle, 600000));
  }

  // Checks each result text of the open windows not checked before.
  void checkopentexts() {
    finishwork();
    for (TmarkupText* text : mainForm->findChildren<TmarkupText*>()) {
      if (checked.count(text) || !text->window()->isVisible()) continue;
      bringtofront(text);
      if (!text->isVisible()) continue;  // a pop-up note, shown only when asked for
      checked.insert(text);
      const QStringList faults = text->layoutfaults();
      EXPECT_TRUE(faults.isEmpty()) << text->window()->windowTitle().toStdString() << "\n"
                                    << faults.join(QLatin1Char('\n')).toStdString();
    }
  }

  // Puts the tabs holding the text in front, as a user clicking them would.
  static void bringtofront(TmarkupText* text) {
    for (QWidget* w = text->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
      if (auto* tabs = qobject_cast<QTabWidget*>(w))
        for (int i = 0; i < tabs->count(); ++i)
          if (tabs->widget(i)->isAncestorOf(text)) tabs->setCurrentIndex(i);
    QCoreApplication::processEvents();
  }
};

// Every window with a result text, run on the example sheet and shown at its
// default size: in each of its texts, each tabbed line keeps to one line and
// each of its cells starts at its column.
TEST_F(ResultTextLayout, EveryResultTextKeepsItsColumnsAtTheWindowsDefaultSize) {
  test::fillexamplesheet(*sheet1());
  // The Edit menu's commands change the sheet: each command gets it afresh.
  test::runeverycommand([this] {
    checkopentexts();
    test::fillexamplesheet(*sheet1());
  });
  EXPECT_GE(checked.size(), 30u);  // the sweep reached the windows with result texts
}

}  // namespace
}  // namespace vemra
