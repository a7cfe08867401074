#pragma once
// The selections on which the tests that drive every command try each one
// until it starts its run: the example sheet's selections, which most
// windows accept, then the sheets of the windows that refuse all of them.

#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "everycommand.h"

namespace vemra::test {

struct Tcommandselection {
  std::string name;
  std::function<void()> put;  // puts the sheet and the selection on sheet 1
  bool example = false;       // one of the example sheet's selections
};

// In the order tried: the example sheet's five selections; a wide sheet of
// forty rows of twenty columns of scattered positive values taken as one
// column (a series), two (times and values), 7 (a size and x-y pairs or
// x-y-z triples), 8 (four x-y landmarks) or all 20 (ten x-y landmarks), for
// the landmark and outline windows and the transforms of at least 32 values;
// the example sheet with the group of its last rows unknown ("?") and a
// ladder tree of its rows in the tree collection, for the classifiers and
// the comparative methods; the example sheet with its first column empty in
// its last rows (downcore samples below modern ones), for the calibration
// windows; and nine rows of one for each combination of two factors of three
// levels, for the two-way designs without replication.
const std::vector<Tcommandselection>& commandselections();

// Answers as TproposingDialogs does, and so that the factor analysis and
// its reconstruction compute too: No (its default, every column a taxon) to
// whether the first column holds environmental data, and a transfer function
// of three taxa from tests/data to "Open transfer function" (other files
// stay declined).
class TcomputingDialogs : public TproposingDialogs {
 public:
  Tanswer confirmcancel(const QString& question, Tanswer defaultbutton) override;
  bool opendialog(Tfiledialog& dialog) override;
};

// Tries the command as a user would on the selections in turn, until one
// starts a background task (with everyexample, on every example selection
// first whatever they start): puts the selection, runs the command, presses
// the compute buttons of the windows on the screen, waits up to timeoutms
// for their runs and closes them. Whether a task started.
bool startsatask(const QString& handler, int timeoutms, bool everyexample = false);

}  // namespace vemra::test
