// The script routine clickmenu: a main-menu command run by its script name.

#include "scriptUnit.h"
#include "scriptengine.h"
#include "scriptroutines.h"

namespace vemra {

using script::Tresult;
using script::Tscriptargs;
using script::Tvalue;

void registermenuroutines(script::Tscriptengine& engine) {
  // The command runs as a menu click does, inside the run; it sees the cells
  // the script wrote, recorded as one change before it, and the next
  // statement comes once the runs it began have handed back and their boxes
  // are answered (a busy window of the command is waited for first). A name
  // that names no command, or a command not built, does nothing. A stop
  // while the script waits, or a command that stopped the run ("EXIT" once
  // the user agrees to quit), ends it here, before the next statement.
  engine.registerroutine(QStringLiteral("clickmenu"), 1, Tresult::text, [](const Tscriptargs& a) {
    scriptForm->runcommand(a.text(0));
    if (scriptForm->stopping()) script::fail(QStringLiteral("Script stopped"));
    return Tvalue();
  });
}

}  // namespace vemra
