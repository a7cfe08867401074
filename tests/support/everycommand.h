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

// Declines the questions as TdecliningDialogs does, but accepts what an input
// query proposes, so that the windows that ask before they compute do
// compute. The queries that propose nothing and ask how many of the selected
// columns form the first block ("No. of environ. vars:" of CCA, "No. of
// explanatory vars:" of RDA, "Variables in first block:" of PLS, "Number of
// dependent vars:" of the multivariate regression) are answered 2, which
// leaves two or more columns for the second block of a selection of four or
// more; the other queries that propose nothing (a value to fill the
// selection with, a group size to regroup the sheet by) stay cancelled.
class TproposingDialogs : public TdecliningDialogs {
 public:
  bool inputquery(const QString& caption, const QString& prompt, QString& value) override;
  bool inputquerymulti(const QString& caption, const QStringList& prompts, QStringList& values) override;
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

// Starts the computations of the windows on the screen as a user trying each
// would: turns on the options that compute more ("Two-way" clustering, the
// "Bootstrap", "95% bootstrap" and "95% confidence" boxes), sets each
// bootstrap's count ("Boot N:", "Bootstrap N:") to 99 where no "Two-way"
// option (which refuses a bootstrap) is beside it, and presses each compute
// button of presscompute once, its tab brought to the front; each once no
// window computes any more (waiting up to timeoutms for that).
void pressanalyses(int timeoutms);

// Runs every bound command, in menu order, with the sheet marked changed;
// the dialog service declines every question ("New" too) and records the
// messages. Returns the number of commands that ran. aftereach, when given,
// runs after each command that ran, with the windows it opened still open.
int runeverycommand(const std::function<void()>& aftereach = {});

}  // namespace vemra::test
