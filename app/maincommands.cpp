// The commands of the main window's own menu entries.

#include <platform/help.h>

#include <kit/commands.h>

#include "mainUnit.h"

namespace vemra {

// Binds handler names to methods of the main window. A name must match the menu table's handler
// exactly, since an entry with no registered command stays disabled. The lambdas capture nothing
// and read the global mainForm when a command runs, so the window need not exist at registration
// but must exist by the first use.
void registermaincommands() {
  registercommand(QStringLiteral("MenuNewClick"), [] { mainForm->MenuNewClick(); });
  registercommand(QStringLiteral("MenuOpenClick"), [] { mainForm->MenuOpenClick(); });
  registercommand(QStringLiteral("MenuSaveClick"), [] { mainForm->MenuSaveClick(); });
  registercommand(QStringLiteral("MenuSaveAsClick"), [] { mainForm->MenuSaveAsClick(); });
  // Closing the window, rather than ending the application directly, sends it a close event, so
  // TmainForm::closeEvent runs and can still refuse.
  registercommand(QStringLiteral("MenuExitClick"), [] { mainForm->close(); });
  // Undo and redo are bound to methods with plain names, so here the handler name cannot be
  // derived from the method.
  registercommand(QStringLiteral("MenuItemUndoClick"), [] { mainForm->undo(); });
  registercommand(QStringLiteral("MenuItemRedoClick"), [] { mainForm->redo(); });
  registercommand(QStringLiteral("MenuItemCutClick"), [] { mainForm->MenuItemCutClick(); });
  registercommand(QStringLiteral("MenuItemCopyClick"), [] { mainForm->MenuItemCopyClick(); });
  registercommand(QStringLiteral("MenuItemPasteClick"), [] { mainForm->MenuItemPasteClick(); });
  registercommand(QStringLiteral("MenuItemSelallClick"), [] { mainForm->MenuItemSelallClick(); });
  registercommand(QStringLiteral("MenuItemFindClick"), [] { mainForm->MenuItemFindClick(); });
  registercommand(QStringLiteral("MenuItemReplaceClick"), [] { mainForm->MenuItemReplaceClick(); });
  // Sheet commands of the Edit menu, "Rearrange" and "Transform".
  const std::pair<const char*, void (TmainForm::*)()> sheetcommands[] = {
      {"MenuItemFillClick", &TmainForm::MenuItemFillClick},
      {"MenuItemInsertrowsClick", &TmainForm::MenuItemInsertrowsClick},
      {"MenuItemInsertcolsClick", &TmainForm::MenuItemInsertcolsClick},
      {"MenuItemRemoveClick", &TmainForm::MenuItemRemoveClick},
      {"MenuItemTransposeClick", &TmainForm::MenuItemTransposeClick},
      {"sortascMenuItemClick", &TmainForm::sortascMenuItemClick},
      {"MenuItemSortdescClick", &TmainForm::MenuItemSortdescClick},
      {"MenuItemGroupcolMultiClick", &TmainForm::MenuItemGroupcolMultiClick},
      {"MenuItemGrouprowMultivarClick", &TmainForm::MenuItemGrouprowMultivarClick},
      {"MenuItemStackGroupsClick", &TmainForm::MenuItemStackGroupsClick},
      {"MenuItemValuePairsClick", &TmainForm::MenuItemValuePairsClick},
      {"MenuItemNomtoContingClick", &TmainForm::MenuItemNomtoContingClick},
      {"MenuItemLogtransClick", &TmainForm::MenuItemLogtransClick},
      {"MenuItemSubtractmeanClick", &TmainForm::MenuItemSubtractmeanClick},
      {"MenuItemRemovetrendClick", &TmainForm::MenuItemRemovetrendClick},
      {"MenuItemRankClick", &TmainForm::MenuItemRankClick},
      {"MenuItemRowpercClick", &TmainForm::MenuItemRowpercClick},
      {"MenuItemRownormalizeClick", &TmainForm::MenuItemRownormalizeClick},
      {"MenuItemBooksteinClick", &TmainForm::MenuItemBooksteinClick},
  };
  // The method pointer is copied into the lambda because command refers to an element of a local
  // array that is gone once this function returns; capturing the reference would leave it
  // dangling. The table's type also admits nothing but methods without parameters that return
  // nothing, so a method with arguments needs its own lambda as above.
  for (const auto& command : sheetcommands)
    registercommand(QString::fromLatin1(command.first), [method = command.second] { (mainForm->*method)(); });
  // Every use opens one more help window on the manual.
  registercommand(QStringLiteral("MenuItemHelp2Click"),
                  [] { showhelp(mainForm, QString::fromLatin1(manualpage)); });
}

}  // namespace vemra
