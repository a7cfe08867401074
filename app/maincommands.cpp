// The commands of the main window's own menu entries.

#include <platform/help.h>

#include "aboutUnit.h"
#include "commands.h"
#include "settingsUnit.h"

namespace vemra {

void registermaincommands() {
  registercommand(QStringLiteral("MenuNewClick"), [] { mainForm->MenuNewClick(); });
  registercommand(QStringLiteral("MenuOpenClick"), [] { mainForm->MenuOpenClick(); });
  registercommand(QStringLiteral("MenuSaveClick"), [] { mainForm->MenuSaveClick(); });
  registercommand(QStringLiteral("MenuSaveAsClick"), [] { mainForm->MenuSaveAsClick(); });
  registercommand(QStringLiteral("MenuExitClick"), [] { mainForm->close(); });
  registercommand(QStringLiteral("MenuItemUndoClick"), [] { mainForm->undo(); });
  registercommand(QStringLiteral("MenuItemRedoClick"), [] { mainForm->redo(); });
  registercommand(QStringLiteral("MenuItemCutClick"), [] { mainForm->MenuItemCutClick(); });
  registercommand(QStringLiteral("MenuItemCopyClick"), [] { mainForm->MenuItemCopyClick(); });
  registercommand(QStringLiteral("MenuItemPasteClick"), [] { mainForm->MenuItemPasteClick(); });
  registercommand(QStringLiteral("MenuItemSelallClick"), [] { mainForm->MenuItemSelallClick(); });
  registercommand(QStringLiteral("MenuItemFindClick"), [] { mainForm->MenuItemFindClick(); });
  registercommand(QStringLiteral("MenuItemReplaceClick"), [] { mainForm->MenuItemReplaceClick(); });
  registerwindow<TsettingsForm>(QStringLiteral("MenuItemSettingsClick"));
  // Every use opens one more help window on the manual.
  registercommand(QStringLiteral("MenuItemHelp2Click"),
                  [] { showhelp(mainForm, QStringLiteral("vemra5manual.html")); });
  registerwindow<TaboutForm>(QStringLiteral("MenuItemAboutClick"));
}

}  // namespace vemra
