#pragma once
// Every command of the main menu run headless, as a new user would try them
// all: on one example sheet, with every question answered No or Cancel.

#include <functional>

namespace vemra {
class Tgrid;
}

namespace vemra::test {

// Twenty rows of four numeric columns and a group column ("a", "b"), all
// selected.
void fillexamplesheet(Tgrid& sheet);

// Runs every command that is bound ("Exit" aside, which would end the
// program), in menu order, with the sheet marked changed; the dialog service
// declines every question ("New" too) and records the messages. Returns the
// number of commands that ran. aftereach, when given, runs after each
// command that ran, with the windows it opened still open.
int runeverycommand(const std::function<void()>& aftereach = {});

}  // namespace vemra::test
