#pragma once
// Every command of the main menu run headless, as a new user would try them
// all: on one example sheet, with every question answered No or Cancel.

#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "scripteddialogs.h"

namespace vemra {
class Tgrid;
}

namespace vemra::test {

// Twenty rows of four numeric columns and a group column ("a", "b"), all
// selected.
void fillexamplesheet(Tgrid& sheet);

// A command of the main menu: its handler name and caption.
struct Tmenucommand {
  QString handler;
  QString caption;
};

// The commands that are bound, in menu order, "Exit" aside (it would end
// the program).
std::vector<Tmenucommand> boundcommands();

// Answers every question with No or Cancel, so that any command can run
// unattended; messages are recorded as usual.
class TdecliningDialogs : public TscriptedDialogs {
 public:
  bool confirm(const QString& question, bool yesdefault) override;
  Tanswer confirmcancel(const QString& question, Tanswer defaultbutton) override;
  bool inputquery(const QString& caption, const QString& prompt, QString& value) override;
  bool inputquerymulti(const QString& caption, const QStringList& prompts, QStringList& values) override;
  bool opendialog(Tfiledialog&) override { return false; }
  bool opendialogmulti(Tfiledialog&, QStringList&) override { return false; }
  bool savedialog(Tfiledialog&) override { return false; }
  bool folderdialog(const QString&, QString&) override { return false; }
  bool printdialog(QPrinter&) override { return false; }
  bool colordialog(QColor&) override { return false; }
  bool fontdialog(QFont&) override { return false; }
  bool execdialog(QDialog&) override { return false; }
};

// The example sheet with all its columns selected, or only its first one,
// two or three (the windows of single columns and of pairs), or with a
// second group column crossed with the first (the two-way designs).
enum class Texampleselection { all, one, two, three, twogroups };
inline constexpr Texampleselection exampleselections[] = {Texampleselection::all, Texampleselection::one,
                                                           Texampleselection::two, Texampleselection::three,
                                                           Texampleselection::twogroups};
void putexample(Texampleselection selection);
// The selection's name, for the name of a test run on it.
std::string examplename(const ::testing::TestParamInfo<Texampleselection>& info);

// Presses the enabled buttons that start a computation ("Compute",
// "Recompute", "Bootstrap", "Optimize", "Optimize smoothing") of the windows
// on the screen, each once no window computes any more (waiting up to
// timeoutms for that).
void presscompute(int timeoutms);

// Runs every bound command, in menu order, with the sheet marked changed;
// the dialog service declines every question ("New" too) and records the
// messages. Returns the number of commands that ran. aftereach, when given,
// runs after each command that ran, with the windows it opened still open.
int runeverycommand(const std::function<void()>& aftereach = {});

}  // namespace vemra::test
