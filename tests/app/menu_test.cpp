/*
 * Follows a command from the static menu table to its effect. A table entry names a handler; the
 * registry binds that handler to a function or a window, and the menu bar, runcommand and script
 * names all lead to the same binding. Entries are enabled by whether their handler is bound, which
 * the bar shows after updatemenus. Probe windows count how often they are created and executed, to
 * show that a command reuses its window. Tests that bind handlers of their own unbind them at the
 * end.
 */
#include <QCoreApplication>
#include <QDir>
#include <QMenuBar>
#include <QPushButton>
#include <QUrl>
#include <gtest/gtest.h>

#include <new>

#include <set>
#include <stdexcept>

#include <dialogs/aboutUnit.h>
#include <kit/commands.h>
#include <app/menutable.h>
#include <dialogs/settingsUnit.h>
#include <kit/windowkit.h>
#include <graph/basketUnit.h>
#include <platform/help.h>
#include <scripting/scriptUnit.h>

#include "../support/everycommand.h"
#include "../support/helprecorder.h"
#include "../support/programfixture.h"

namespace vemra {
namespace {

// An entry is a submenu, a command or the one disabled line: 35 + 225 + 1 = 261. The 13 menus of
// level 0 are counted separately, not added to this split.
TEST(MenuTable, EntriesCommandsAndScriptNames) {
  const std::span<const Tmenuentry> table = menutable();
  int commands = 0, disabled = 0, submenus = 0, menus = 0;
  std::set<QString> handlers, scriptnames;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Tmenuentry& e = table[i];
    if (e.level == 0) ++menus;
    if (issubmenu(i)) {
      ++submenus;
      EXPECT_EQ(e.handler, nullptr) << e.caption;
    } else if (e.handler) {
      ++commands;
      // insert().second is false for a duplicate. Handlers must be unique because the registry is
      // keyed by them.
      EXPECT_TRUE(handlers.insert(QString::fromLatin1(e.handler)).second) << e.handler;
    } else {
      ++disabled;
      EXPECT_STREQ(e.caption, "EFA linear regression, 1 indep.");
      EXPECT_EQ(e.enabled, Tmenuenabled::never);
    }
    if (e.scriptname) {
      const QString name = QString::fromLatin1(e.scriptname);
      EXPECT_TRUE(e.handler) << e.scriptname;
      // Stored in upper case, while scripts may write the name in any case, as "log" does below.
      EXPECT_EQ(name, name.toUpper());
      EXPECT_TRUE(scriptnames.insert(name).second) << e.scriptname;
    }
  }
  EXPECT_EQ(table.size(), 261u);
  EXPECT_EQ(commands, 225);
  EXPECT_EQ(disabled, 1);
  EXPECT_EQ(submenus, 35);
  EXPECT_EQ(menus, 13);
  EXPECT_EQ(scriptnames.size(), 174u);
}

TEST(MenuTable, ShortcutsAndPictures) {
  std::map<QString, QString> shortcuts;
  // Starting from nopicture, the final comparison cannot pass merely because neither entry was
  // found.
  QStyle::StandardPixmap xygraph = nopicture, normalprob = nopicture;
  for (const Tmenuentry& e : menutable()) {
    if (e.shortcut) shortcuts[QString::fromLatin1(e.caption)] = QString::fromLatin1(e.shortcut);
    if (qstrcmp(e.caption, "XY graph") == 0) xygraph = e.picture;
    if (qstrcmp(e.caption, "Normal probability plot") == 0) normalprob = e.picture;
  }
  EXPECT_EQ(shortcuts, (std::map<QString, QString>{{"Open ...", "Ctrl+O"},
                                                   {"Save", "Ctrl+S"},
                                                   {"Exit", "Ctrl+Q"},
                                                   {"Undo", "Ctrl+Z"},
                                                   {"Cut", "Ctrl+X"},
                                                   {"Copy", "Ctrl+C"},
                                                   {"Paste", "Ctrl+V"},
                                                   {"Select all", "Ctrl+A"}}));
  EXPECT_NE(xygraph, nopicture);
  EXPECT_EQ(xygraph, normalprob);
}

// The menu bar as (depth, caption, shortcut, is a submenu, enabled) lines.
void walk(const QList<QAction*>& actions, int level, QStringList& out) {
  for (QAction* a : actions) {
    // The access-key mark is added to the bar's own captions and is taken out to match the table;
    // deeper captions are compared as they are.
    const QString caption = level == 0 ? QString(a->text()).remove(QLatin1Char('&')) : a->text();
    out.append(QStringLiteral("%1|%2|%3|%4").arg(level).arg(caption, a->shortcut().toString()).arg(a->menu() != nullptr));
    if (a->menu()) walk(a->menu()->actions(), level + 1, out);
  }
}

// Alt and the marked letter open each menu of the bar; no letter is used twice.
TEST(MenuTable, EachMenuHasItsOwnAccessKey) {
  std::set<QChar> keys;
  for (const Tmenuentry& e : menutable()) {
    if (e.level != 0) continue;
    const QString marked = menubarcaption(e.caption);
    EXPECT_EQ(QString(marked).remove(QLatin1Char('&')), QLatin1String(e.caption));
    const qsizetype at = marked.indexOf(QLatin1Char('&'));
    // The next line indexes with this position, so a caption without a mark must stop the test.
    ASSERT_GE(at, 0) << e.caption;
    EXPECT_TRUE(keys.insert(marked[at + 1].toLower()).second) << e.caption;
  }
  EXPECT_EQ(keys.size(), 13u);
}

class MainMenu : public test::ProgramTest {
 protected:
  test::TdialogScope scope;
  QAction* action(const char* caption) {
    // Actions with a menu are passed over, so a submenu of the same caption is not returned. An
    // unknown caption gives nullptr.
    for (QAction* a : mainForm->menuBar()->findChildren<QAction*>())
      if (a->text() == QLatin1String(caption) && !a->menu()) return a;
    return nullptr;
  }
};

TEST_F(MainMenu, TheMenuBarIsBuiltFromTheTable) {
  QStringList bar, expected;
  walk(mainForm->menuBar()->actions(), 0, bar);
  const std::span<const Tmenuentry> table = menutable();
  for (std::size_t i = 0; i < table.size(); ++i)
    expected.append(QStringLiteral("%1|%2|%3|%4")
                        .arg(table[i].level)
                        .arg(QString::fromLatin1(table[i].caption), QString::fromLatin1(table[i].shortcut))
                        .arg(issubmenu(i)));
  EXPECT_EQ(bar, expected);
  // The caption has two spaces, the script name further down has one.
  EXPECT_TRUE(action("Neighbour  joining"));
}

TEST_F(MainMenu, EntriesAreEnabledExactlyWhenTheirCommandIsBound) {
  QStringList enabled;
  for (const Tmenuentry& e : menutable()) {
    if (!e.handler && e.enabled != Tmenuenabled::never) continue;  // menus and submenus
    QAction* a = action(e.caption);
    ASSERT_TRUE(a) << e.caption;
    // Enabled and bound must agree both ways; the line marked never has no handler and so must be
    // disabled.
    EXPECT_EQ(a->isEnabled(), e.handler && hascommand(QString::fromLatin1(e.handler))) << e.caption;
    if (a->isEnabled()) enabled.append(a->text());
  }
  EXPECT_FALSE(action("EFA linear regression, 1 indep.")->isEnabled());
  // The comparison above would also hold with nothing bound, so some entries are required by name.
  for (const char* caption : {"New", "Open ...", "Save", "Save as ...", "Exit", "Undo", "Redo", "Settings ...",
                              "Graphics basket", "Open scripting", "Manual", "About Vemra", "Stratigraphic chart"})
    EXPECT_TRUE(enabled.contains(QLatin1String(caption))) << caption;
}

TEST_F(MainMenu, StartUpWindowsAndTheMainWindowsOwnCommands) {
  action("Graphics basket")->trigger();
  EXPECT_TRUE(basketForm->isVisible());
  action("Open scripting")->trigger();
  EXPECT_TRUE(scriptForm->isVisible());
  action("Settings ...")->trigger();
  ASSERT_TRUE(existingform<TsettingsForm>(mainForm));
  EXPECT_TRUE(existingform<TsettingsForm>(mainForm)->isVisible());
  action("About Vemra")->trigger();
  EXPECT_TRUE(existingform<TaboutForm>(mainForm)->isVisible());
  test::takehelppages();
  action("Manual")->trigger();
  // Triggering twice must open the page twice, even though the page is the same.
  action("Manual")->trigger();
  EXPECT_EQ(test::takehelppages(), (QStringList{"vemra5manual.html", "vemra5manual.html"}));
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(MainMenu, ExitAsksOnlyWithUnsavedChanges) {
  mainForm->show();
  mainForm->dirtyflag = true;
  scope.dialogs.answerno();
  // The result tells that the command ran, not that the window closed: it is true although the
  // answer was no.
  EXPECT_TRUE(runcommand(scripthandler(QStringLiteral("exit"))));
  EXPECT_TRUE(mainForm->isVisible());
  mainForm->dirtyflag = false;
  EXPECT_TRUE(runcommand(QStringLiteral("MenuExitClick")));
  EXPECT_FALSE(mainForm->isVisible());
}

// A window class standing in for an analysis window.
class TprobeForm : public QWidget {
  Q_OBJECT

 public:
  // Both counters are shared with the derived class, so a test resets those it reads before use.
  // Q_OBJECT in a .cpp file needs the menu_test.moc include at the end of it.
  explicit TprobeForm(QWidget* owner) : QWidget(owner) { ++created; }
  void execute() { ++executed; }
  static inline int created = 0, executed = 0;
};

// Its own Q_OBJECT gives it a separate meta-object, which lets Qt's child search tell it from its
// base class.
class TprobeChildForm : public TprobeForm {
  Q_OBJECT

 public:
  using TprobeForm::TprobeForm;
};

TEST_F(MainMenu, AWindowCommandByMenuHandlerAndScriptName) {
  TprobeForm::created = TprobeForm::executed = 0;
  // An entry with a script name of its own, its command taken away first (the
  // next test's start-up binds the program's commands again).
  const Tmenuentry* probe = nullptr;
  for (const Tmenuentry& e : menutable())
    if (!probe && e.handler && e.scriptname) probe = &e;
  ASSERT_NE(probe, nullptr);
  const QString handler = QString::fromLatin1(probe->handler), script = QString::fromLatin1(probe->scriptname);
  // Registering an empty function unbinds the handler.
  registercommand(handler, {});
  EXPECT_FALSE(runcommand(handler));
  // Binding a window does not create it: commandwindow stays null until the first run.
  registerwindow<TprobeForm>(handler);
  EXPECT_EQ(commandwindow(handler), nullptr);
  mainForm->updatemenus();
  QAction* entry = action(probe->caption);
  EXPECT_TRUE(entry->isEnabled());
  // Menu, handler and script name run the command once each: three executions, one window created.
  entry->trigger();
  EXPECT_TRUE(runcommand(handler));
  EXPECT_TRUE(runcommand(scripthandler(script.toLower())));
  EXPECT_EQ(TprobeForm::created, 1);
  EXPECT_EQ(commandwindow(handler), mainForm->findChild<TprobeForm*>());
  EXPECT_EQ(TprobeForm::executed, 3);
  EXPECT_EQ(mainForm->findChildren<TprobeForm*>().size(), 1);
  // Apart from case the name has to match exactly; cut short, padded, extended or empty names give
  // no handler.
  for (const QString& name : {script.chopped(1), QLatin1Char(' ') + script, script + QStringLiteral(" (X)"), QString()})
    EXPECT_EQ(scripthandler(name), "") << name.toStdString();
  EXPECT_EQ(TprobeForm::executed, 3);
  // Unbinding also ends the link to the window, though the window itself is not deleted here.
  registercommand(handler, {});
  mainForm->updatemenus();
  EXPECT_FALSE(entry->isEnabled());
  EXPECT_FALSE(runcommand(handler));
  EXPECT_EQ(commandwindow(handler), nullptr);
}

TEST_F(MainMenu, ScriptNamesThatAreNotTheCaption) {
  QStringList ran;
  const std::pair<const char*, const char*> cases[] = {{"log", "MenuItemLogtransClick"},
                                                       {"Neighbour joining", "MenuItemNeighbourJoinClick"},
                                                       {"ripleys k", "MenuItemRipleyClick"},
                                                       {"Box-Cox", "MenuItemBoxcoxClick"}};
  for (const auto& [name, handler] : cases) {
    const QString h = QString::fromLatin1(handler);
    // The function refers to the local list ran, so it is unbound in the same pass, before the
    // list goes away.
    registercommand(h, [&ran, h] { ran.append(h); });
    EXPECT_TRUE(runcommand(scripthandler(QString::fromLatin1(name)))) << name;
    registercommand(h, {});
  }
  EXPECT_EQ(ran, (QStringList{"MenuItemLogtransClick", "MenuItemNeighbourJoinClick", "MenuItemRipleyClick",
                              "MenuItemBoxcoxClick"}));
  // The caption in upper case is no name when the command has another one;
  // entries without a script name cannot be run by a script.
  EXPECT_EQ(scripthandler(QStringLiteral("LOG 10")), "");
  EXPECT_EQ(scripthandler(QStringLiteral("SETTINGS ...")), "");
  EXPECT_EQ(scripthandler(QStringLiteral("MANUAL")), "");
}

// Every command that is bound runs headless on a small sheet of numbers with
// a group column, without a crash or a hang.
TEST_F(MainMenu, EveryBoundCommandRunsOnAnExampleSheet) {
  test::fillexamplesheet(*sheet1());
  EXPECT_GT(test::runeverycommand(), 0);
  // Each window's "Help" button names a page that is installed.
  test::takehelppages();
  // isHidden is false for a button whose window is merely closed, so windows that are not on
  // screen are covered too.
  for (Tstandardbuttons* buttons : mainForm->findChildren<Tstandardbuttons*>())
    if (!buttons->helpButton->isHidden()) buttons->helpButton->click();
  const QStringList pages = test::takehelppages();
  // Guards the loop below against passing on a nearly empty list.
  EXPECT_GT(pages.size(), 100);
  const QDir folder(QUrl(helpbaseaddress()).toLocalFile());
  for (const QString& page : pages) EXPECT_TRUE(folder.exists(page)) << page.toStdString();
}

// A failure that escapes a command becomes its error box; for want of memory
// (the network plot of 100,000 rows) the box says so instead of "std::bad_alloc".
TEST_F(MainMenu, AnEscapingFailureBecomesAnErrorBox) {
  const QString handler = QStringLiteral("MenuItemMANOVAClick");
  // The text of an ordinary exception is shown as it is; bad_alloc gets a message of its own. In
  // both cases runcommand returns true.
  registercommand(handler, [] { throw std::runtime_error("Out of memory"); });
  EXPECT_TRUE(runcommand(handler));
  registercommand(handler, [] { throw std::bad_alloc(); });
  EXPECT_TRUE(runcommand(handler));
  registercommand(handler, {});
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"Out of memory", "Not enough memory for this analysis"}));
}

TEST(FindForm, OneLiveInstancePerClass) {
  QWidget owner;
  TprobeForm::created = 0;
  TprobeForm* first = findform<TprobeForm>(&owner);
  EXPECT_EQ(first->parent(), &owner);
  EXPECT_FALSE(first->isVisible());
  EXPECT_TRUE(first->isWindow());
  EXPECT_EQ(findform<TprobeForm>(&owner), first);
  EXPECT_EQ(TprobeForm::created, 1);
  // Deleting the window takes it out of its owner's children, so the next call finds none and
  // creates a second.
  delete first;
  EXPECT_NE(findform<TprobeForm>(&owner), nullptr);
  EXPECT_EQ(TprobeForm::created, 2);

  // A window of a derived class serves for its base class.
  QWidget other;
  auto* child = findform<TprobeChildForm>(&other);
  EXPECT_EQ(findform<TprobeForm>(&other), child);
  // Of two matching windows the last one is taken.
  auto* base = new TprobeForm(&other);
  EXPECT_EQ(findform<TprobeForm>(&other), base);
  // The base window is newer but does not match the derived class, so the child is still returned.
  EXPECT_EQ(findform<TprobeChildForm>(&other), child);
}

}  // namespace
}  // namespace vemra

#include "menu_test.moc"
