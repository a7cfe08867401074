/*
 * Checks the main window just after start-up: its flags and captions, the hidden windows created
 * with it, the random stream, the question on closing and the help page. A second fixture passes
 * command-line arguments, which are read before the test body runs, so the script is already
 * loaded there but runs once events are processed.
 */
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <analyses/stratigraphy/stratchartUnit.h>
#include <app/importsettingsUnit.h>
#include <graph/basketUnit.h>
#include <numerics/random.h>
#include <platform/codeeditor.h>
#include <platform/finddialogs.h>
#include <scripting/scriptUnit.h>
#include <scripting/scriptoutputUnit.h>

#include "../support/helprecorder.h"
#include "../support/programfixture.h"

namespace vemra {
namespace {

using StartUp = test::ProgramTest;

TEST_F(StartUp, WithoutArguments) {
  EXPECT_EQ(mainForm->windowTitle(), "Untitled");
  EXPECT_FALSE(mainForm->dirtyflag);
  EXPECT_TRUE(mainForm->doundo);
  EXPECT_EQ(mainForm->decimalsep, 0);
  EXPECT_EQ(mainForm->decimalsindex, -1);
  EXPECT_EQ(mainForm->findstartcol, 4);
  EXPECT_EQ(mainForm->findstartrow, 3);
  EXPECT_TRUE(mainForm->startup_scriptname.isEmpty());
  EXPECT_EQ(mainForm->replacedialog->findhistory(), QStringList{"empty"});
  EXPECT_EQ(mainForm->currentsheet(), 1);
  EXPECT_EQ(mainForm->sheetTabs->tabText(0), "Sheet 1");
  EXPECT_EQ(mainForm->sheetTabs->tabText(1), "Sheet 2");
  // One start-up undo state per sheet.
  EXPECT_EQ(mainForm->undostatelist1.size(), 1u);
  EXPECT_EQ(mainForm->undostatelist2.size(), 1u);
  EXPECT_EQ(mainForm->undopt1, 0);
  // Last row and column index of the 102 by 30 grid: the start-up state covers the whole sheet,
  // not its empty used area.
  EXPECT_EQ(mainForm->undostatelist1[0]->maxrow, 101);
  EXPECT_EQ(mainForm->undostatelist1[0]->maxcol, 29);
  EXPECT_FALSE(mainForm->rowattributesCheck->isChecked());

  QStringList menus;
  for (QAction* a : mainForm->menuBar()->actions()) menus.append(a->text());
  EXPECT_EQ(menus, (QStringList{"&File", "&Edit", "&Transform", "&Plot", "&Univariate", "&Multivariate", "M&odel",
                                "&Diversity", "T&imeseries", "&Geometry", "&Stratigraphy", "S&cript", "&Help"}));
  // Alt and a marked letter open its menu.
  mainForm->show();
  mainForm->activateWindow();
  // Key presses for menus need an active window; without one the test stops here.
  ASSERT_TRUE(QTest::qWaitForWindowActive(mainForm));
  QTest::keyClick(mainForm, Qt::Key_O, Qt::AltModifier);
  QMenu* model = mainForm->menuBar()->actions()[6]->menu();
  EXPECT_TRUE(model->isVisible());
  model->close();
}

TEST_F(StartUp, StartUpWindowsExistHidden) {
  // The pointers are used below, so a missing window ends the test.
  ASSERT_TRUE(importsettingsForm && basketForm && stratchartForm && scriptForm && scriptoutputForm);
  EXPECT_EQ(importsettingsForm->windowTitle(), "Form1");
  EXPECT_EQ(basketForm->windowTitle(), "Graphic basket");
  EXPECT_EQ(stratchartForm->windowTitle(), "Stratigraphic chart");
  EXPECT_EQ(scriptForm->windowTitle(), "Scripting");
  EXPECT_EQ(scriptoutputForm->windowTitle(), "Script output");
  for (QWidget* w : std::initializer_list<QWidget*>{importsettingsForm, basketForm, stratchartForm,
                                                    scriptForm, scriptoutputForm})
    EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(scriptoutputForm->bitmap().size(), QSize(408, 352));
}

TEST_F(StartUp, TheRandomStreamIsSeededTheSameWay) {
  // Drawn before reseeding, this is the value start-up left next in the stream. Seed 1 with 100
  // discarded draws must give it again as draw 101.
  const double firstdraw = randomuniform();
  seedrandom(1);
  resetgauss(0);
  for (int i = 0; i < 100; ++i) randomuniform();
  EXPECT_EQ(randomuniform(), firstdraw);
}

TEST_F(StartUp, ClosingAsksOnlyWithUnsavedChanges) {
  test::TdialogScope scope;
  mainForm->show();
  EXPECT_TRUE(mainForm->close());
  EXPECT_TRUE(scope.dialogs.shown().empty());

  mainForm->show();
  mainForm->dirtyflag = true;
  // A "no" makes close() return false and leaves the window open with its changes.
  scope.dialogs.answerno();
  EXPECT_FALSE(mainForm->close());
  EXPECT_TRUE(mainForm->isVisible());
  scope.dialogs.answeryes();
  EXPECT_TRUE(mainForm->close());
  // Two questions for three closes: the first close had nothing unsaved.
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("confirm")),
            QStringList(2, QStringLiteral("There are unsaved changes. Do you really want to quit?")));
}

TEST_F(StartUp, ManualOpensItsHelpPage) {
  // Empties the record, so the comparison below sees this test's pages alone.
  test::takehelppages();
  for (QAction* menu : mainForm->menuBar()->actions())
    if (menu->text() == QLatin1String("&Help"))
      for (QAction* a : menu->menu()->actions())
        if (a->text() == QLatin1String("Manual")) a->trigger();
  EXPECT_EQ(test::takehelppages(), QStringList{"vemra5manual.html"});
}

class StartUpWithScript : public test::ProgramTest {
 protected:
  QStringList arguments() const override {
    // The script is recognised behind a data file name; the macro is a string literal joined with
    // the path.
    return {QStringLiteral("data.dat"), QStringLiteral(VEMRA_TEST_DATA "/hello.vsc")};
  }
};

TEST_F(StartUpWithScript, LoadsTheScriptAndRunsItOnceStartedUp) {
  EXPECT_EQ(mainForm->startup_scriptname, VEMRA_TEST_DATA "/hello.vsc");
  EXPECT_TRUE(scriptForm->editor()->toPlainText().contains(QLatin1String("textout")));
  // The script runs from the event loop, so its output window appears only after this call.
  QCoreApplication::processEvents();
  EXPECT_TRUE(scriptoutputForm->isVisible());
  EXPECT_EQ(scriptoutputForm->text(), "hello");
}

}  // namespace
}  // namespace vemra
