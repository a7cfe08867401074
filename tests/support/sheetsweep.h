#pragma once
// The fixture of a sweep that runs commands on sheets: each run on a sheet
// put in place with the program's random numbers started afresh, watched
// for a hang, and its message boxes read once its windows have been looked
// at; the offscreen platform's notices ("This plugin does not support
// raise()"), thousands of them in a sweep, are kept out of the log so that
// the sweep's findings show.

#include <QStringList>

#include <chrono>
#include <string>

#include "awkwardsheets.h"
#include "commandsweep.h"
#include "commandwatch.h"
#include "shownruns.h"

namespace vemra::test {

class SheetSweepTest : public CommandSweepTest {
 protected:
  explicit SheetSweepTest(std::chrono::seconds bound, Tinputanswers inputs = Tinputanswers::cancelled)
      : CommandSweepTest(bound, inputs), bound_(bound), watch_(bound) {}
  void SetUp() override;
  void TearDown() override;

  // Puts the sheet in place and runs the command in the windows open now,
  // until its work has ended.
  void runonsheet(const Tmenucommand& command, const Tawkwardsheet& sheet);
  // The message boxes and questions of that run, "kind: text"; its watch
  // ends.
  QStringList runboxes();
  // The command run on the sheet in fresh windows (those of earlier runs
  // closed), and what it showed.
  Tshownrun runafresh(const Tmenucommand& command, const Tawkwardsheet& sheet);
  // runafresh, and what the windows show once their compute buttons were
  // pressed as a user trying each would (pressanalyses) as well.
  Tshownrun runpressed(const Tmenucommand& command, const Tawkwardsheet& sheet);

 private:
  std::chrono::seconds bound_;
  Tcommandwatch watch_;
};

// A text as the name of a test: its ASCII letters and digits, blanks as
// underscores, the rest left out.
std::string testidentifier(const QString& text);

}  // namespace vemra::test
