#pragma once
// The commands of menu entries that open windows of other subsystems.

namespace vemra {

// Binds them in the command registry; called once at start-up, before the
// main window builds its menus.
void registerprogramcommands();

}  // namespace vemra
