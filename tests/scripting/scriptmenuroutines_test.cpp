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

// "EXIT" ends the run first, without a box: the statement after it does not
// run. Then the program closes, and asks about the script's unsaved cells
// (refused here).
TEST_F(ScriptMenu, ExitStopsTheRunBeforeClosing) {
  EXPECT_EQ(output("spreadsheet_set(1, 1, 'unsaved'); clickmenu('exit'); textout('after')"), QStringList{""});
  EXPECT_TRUE(scope.dialogs.shown().empty());
  EXPECT_FALSE(scriptForm->running());
  scope.dialogs.answerno();
  QCoreApplication::processEvents();
  EXPECT_EQ(scope.dialogs.shown().size(), 1u);
  EXPECT_TRUE(mainForm->dirtyflag);
}

}  // namespace
}  // namespace vemra
