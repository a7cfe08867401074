#pragma once
// The contingency table window ("Contingency table"): a table of counts
// tested for association by Pearson's chi-square with a Monte Carlo p and by
// Fisher's exact test, with Cramer's V, the contingency coefficient and six
// views of the cell residuals; or one column of sample counts tested against
// a column of expected values (contingency.h). Both tests of a new selection
// run on one background task, Fisher's test and then the Monte Carlo tables
// with progress; "Recompute" and "Sample vs. expected" draw a new Monte Carlo
// p on the task too. The text and the grid are made at the hand-back, with
// the options as they are then. A new selection replaces the window's
// counts only once both tests are done: a refused selection, or a stopped
// run, leaves the counts, texts and grid of the last run.

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

#include <numerics/arrays.h>
#include <numerics/records.h>

#include "contingency.h"
#include "contingencytexts.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TcontingencyForm : public QWidget {
  Q_OBJECT

 public:
  explicit TcontingencyForm(QWidget* owner = nullptr);

  // Takes the counts of the selection, shows the window and starts its
  // tests; the text and the grid follow at the hand-back. Does nothing while
  // the window is busy.
  void execute();
  // The chi-square (and, for the association test, a new Monte Carlo p on
  // the task) written into the result text, and the grid filled; the text as
  // it was when refused or stopped (stopped: "Sample vs. expected" as it
  // was, too). Nothing while the window is busy.
  void columnsplot();
  // The residual grid in the view of the combo.
  void filltable();
  bool processing() const;

  Tresultarea* results;
  TmarkupText* contingency_HTMLText;
  QCheckBox* expectedCheck;  // "Sample vs. expected"
  QSpinBox* permNumber;      // "Permutation N:"
  QPushButton* computeButton;  // "Recompute"
  QComboBox* residCombo;
  Tgrid* residualGrid;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  TmyarrayP arr;  // the selection of the last accepted run
  TarrayII arrI;  // its counts, truncated
  Tcontingencyfisher fisher;
  double chisqorg = 0;

 private:
  // A new selection while its tests run: its counts and the text shown
  // before it.
  struct Tpending {
    TmyarrayP arr;
    TarrayII counts;
    QString shown;
  };
  // What the Monte Carlo test needs, taken before its run: the counts, the
  // association chi-square and the number of tables.
  struct Tmontecarloinput {
    TarrayII counts;
    std::int32_t m = 0, n = 0, reps = 0;
    double chisq = 0;
  };
  // What a run hands back: Fisher's test (of a new selection) and the Monte
  // Carlo p, -1 after its message.
  struct Tcontingencyrun {
    Tcontingencyfisher fisher;
    double montecarlop = -1;
    QString montecarlomessage;
  };
  Tmontecarloinput montecarloinput(const Tmyarray& a, const TarrayII& counts) const;
  static void runmontecarlo(const Tmontecarloinput& in, Tcontingencyrun& run,
                            const std::function<void(int)>& progress);
  // A toggle of "Sample vs. expected": the text and grid rebuilt, unless a
  // run is going on, whose hand-back reads the option as it is then.
  void requestrebuild();
  // The result text of a selection with the current options and the run's
  // p values, unless "Sample vs. expected" refuses the selection.
  enum class Ttextmade { made, refused };
  Ttextmade resulttext(const Tmyarray& a, const TarrayII& counts, const Tcontingencyrun& run, QString& markup,
                       double& chisq);
  // The text of the window's counts with a run's p values, and the grid.
  void showresult(const Tcontingencyrun& run);
  // The new selection with its tests: its text and grid.
  void accept(const Tcontingencyrun& run);
  // Sets "Sample vs. expected" back to what the text shown was made with,
  // after a stopped run.
  void restorecheck();
  void showfailures();

  std::unique_ptr<Tpending> pending_;
  bool textexpected_ = false;  // "Sample vs. expected" of the text shown
  QStringList failures_;  // the messages of the tests of this run, not yet shown
};

}  // namespace vemra
