// clickmenu: main-menu commands run by their script names from a script.

#include <gtest/gtest.h>

#include <kit/commands.h>
#include <app/menutable.h>

#include "scripttesting.h"

namespace vemra {
namespace {

class ScriptMenu : public test::ScriptTest {
 protected:
  // Binds the command of a script name to another command.
  static void bind(const char* scriptname, Tcommand command) {
    for (const Tmenuentry& e : menutable())
      if (e.scriptname && QLatin1String(e.scriptname) == QLatin1String(scriptname)) {
        registercommand(QString::fromLatin1(e.handler), std::move(command));
        return;
      }
    FAIL() << "no command " << scriptname;
  }
  // Binds it to a counter of its runs.
  void count(const char* scriptname) {
    bind(scriptname, [this, name = QString::fromLatin1(scriptname)] { ran << name; });
  }
  QStringList ran;
};

TEST_F(ScriptMenu, RunsTheCommandWhoseNameEqualsTheUpperCasedText) {
  count("PRINCIPAL COMPONENTS");
  count("LOG");
  count("NEIGHBOUR JOINING");
  run("clickmenu('principal components'); clickmenu('Principal Components'); clickmenu('PRINCIPAL COMP');\n"
      "clickmenu('Log 10'); clickmenu('log'); clickmenu(' LOG'); clickmenu('LOG '); clickmenu('');\n"
      "clickmenu('Neighbour joining'); clickmenu('NEIGHBOUR  JOINING'); clickmenu('no such command');\n"
      "s := clickmenu('LOG'); textout('[' + s + ']')");
  EXPECT_EQ(ran, (QStringList{"PRINCIPAL COMPONENTS", "PRINCIPAL COMPONENTS", "LOG", "NEIGHBOUR JOINING", "LOG"}));
  EXPECT_EQ(lines(), QStringList{"[]"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// The command sees what the script wrote, recorded before it runs.
TEST_F(ScriptMenu, TheScriptsWritesAreRecordedBeforeTheCommand) {
  mainForm->undosave(false);
  const int before = mainForm->undopt1;
  QString seen;
  int states = 0;
  bind("LOG", [&] {
    seen = sheet1()->cells(firstdatacol, firstdatarow);
    states = mainForm->undopt1;
  });
  run("spreadsheet_set(1, 1, '100'); clickmenu('LOG')");
  EXPECT_EQ(seen, "100");
  EXPECT_EQ(states, before + 1);
  EXPECT_TRUE(mainForm->doundo);
}

// "EXIT" is the script's own quit: it asks nothing about the run, only about
// the script's unsaved cells, while the script waits. No goes on with the
// next statement; Yes ends the run there, without a box, and then the
// program closes.
TEST_F(ScriptMenu, ExitAsksAboutUnsavedCellsWhileTheScriptWaits) {
  mainForm->show();
  const QString script = QStringLiteral("spreadsheet_set(1, 1, 'unsaved'); clickmenu('exit'); textout('after')");
  scope.dialogs.answerno();
  EXPECT_EQ(output(script), QStringList{"after"});
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("confirm")),
            QStringList{"There are unsaved changes. Do you really want to quit?"});
  QCoreApplication::processEvents();
  EXPECT_TRUE(mainForm->isVisible());
  EXPECT_TRUE(mainForm->dirtyflag);
  scope.dialogs.clear();
  scope.dialogs.answeryes();
  EXPECT_EQ(output(script), QStringList{""});
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("confirm")).size(), 1);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  EXPECT_FALSE(scriptForm->running());
  QCoreApplication::processEvents();
  EXPECT_FALSE(mainForm->isVisible());
}

}  // namespace
}  // namespace vemra
