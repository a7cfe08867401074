#pragma once
// The help service. A window's "Help" button asks for a page name; the
// installed opener shows it (the program opens a help window on the local
// help pages; tests record the page). The base address is a folder of pages
// installed with the program, fixed at build time; the environment variable
// VEMRA_HELP_BASE overrides it. Nothing about help is kept in settings files.

#include <QString>

#include <functional>

class QWidget;

namespace vemra {

// The manual's first page, which the main window's help opens.
inline constexpr const char* manualpage = "vemra5manual.html";

using Thelpopener = std::function<void(QWidget* owner, const QString& page)>;

// Opens help on the page for the owner window.
void showhelp(QWidget* owner, const QString& page);
// F1 in the window (or any of its controls) runs help: the window's "Help"
// button (nothing while it is disabled), or the main window's manual.
void bindhelpkey(QWidget* window, std::function<void()> help);
// Installs the opener; returns the previous one.
Thelpopener sethelpopener(Thelpopener opener);

// The base address, ending with "/"; the page name is appended unchanged.
QString helpbaseaddress();

}  // namespace vemra
