#pragma once
// The main menu as one table: every entry in menu order with its depth, its
// caption, shortcut, handler name, script name and picture. The menu bar, the
// script language's commands and the tests all read this table.

#include <QString>
#include <QStyle>

#include <span>

namespace vemra {

enum class Tmenuenabled {
  bycommand,  // enabled while its handler has a registered command
  never,      // shown disabled, runs nothing
};

inline constexpr QStyle::StandardPixmap nopicture = QStyle::SP_CustomBase;

struct Tmenuentry {
  int level;               // 0: a menu of the menu bar; 1, 2, 3: entries below it
  const char* caption;     // shown exactly as written
  const char* shortcut;    // "Ctrl+O" style, or nullptr
  const char* handler;     // the command's handler name; nullptr for menus and submenus
  const char* scriptname;  // the name a script runs the command by, or nullptr
  QStyle::StandardPixmap picture = nopicture;
  Tmenuenabled enabled = Tmenuenabled::bycommand;
  // Why the command does its work on the interface thread rather than on a
  // window's background task (a dialog, a sheet edit, a plot drawn in a
  // moment); nullptr for a command that starts its work on a task.
  const char* oninterface = nullptr;
};

// The 261 entries in menu order; an entry is a submenu when the next entry
// is one level deeper.
std::span<const Tmenuentry> menutable();

// Whether entry i opens a submenu (a menu of the bar included).
bool issubmenu(std::size_t i);

// The caption of a menu of the bar with its access key marked ("&File",
// "M&odel"): Alt and that letter open it; each letter is used once.
QString menubarcaption(const char* caption);

}  // namespace vemra
