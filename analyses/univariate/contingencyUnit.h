#pragma once
// The contingency table window ("Contingency table"): a table of counts
// tested for association by Pearson's chi-square with a Monte Carlo p and by
// Fisher's exact test, with Cramer's V, the contingency coefficient and six
// views of the cell residuals; or one column of sample counts tested against
// a column of expected values (contingency.h). Fisher's test runs on a
// background task on a copy of the counts; the Monte Carlo tables are drawn
// on the user-interface thread with progress. A new selection replaces the
// window's counts only once both tests are done: a refused selection, or a
// run stopped in either test, leaves the counts, texts and grid of the last
// run.

#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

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

  // Takes the counts of the selection, shows the window and starts Fisher's
  // test; the Monte Carlo test, the text and the grid follow at its
  // hand-back. Does nothing while the window is busy.
  void execute();
  // The chi-square (and, for the association test, a new Monte Carlo p)
  // written into the result text; false, with the text as it was, when
  // refused or stopped (stopped: "Sample vs. expected" as it was, too).
  bool columnsplot();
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
  // A new selection while its tests run: its counts, Fisher's result once
  // handed back, and the text shown before it.
  struct Tpending {
    TmyarrayP arr;
    TarrayII counts;
    Tcontingencyfisher fisher;
    QString shown;
  };
  // The text and the grid rebuilt: at once (the text of the new selection,
  // Fisher's test still computing, the Monte Carlo without progress) while
  // Fisher's task keeps the window busy, else once the window is idle, one
  // rebuild for any number of requests.
  void requestrebuild();
  void rebuild();
  // The result text of a selection with the current options, unless "Sample
  // vs. expected" refuses the selection or the Monte Carlo test is stopped.
  enum class Ttextmade { made, refused, stopped };
  Ttextmade resulttext(const Tmyarray& a, const TarrayII& counts, Tfisherstate state, const Tcontingencyfisher& f,
                  QString& markup, double& chisq);
  // The Monte Carlo p of the counts with the current "Permutation N:", -1
  // after its message; nullopt when stopped.
  std::optional<double> montecarlop(const Tmyarray& a, const TarrayII& counts, double chisq);
  // The new selection with Fisher's result: its text and grid, taken only
  // when the Monte Carlo test runs to its end.
  void accept();
  // Sets "Sample vs. expected" back to what the text shown was made with,
  // after a stopped run.
  void restorecheck();
  void showfailures();

  std::unique_ptr<Tpending> pending_;
  bool textexpected_ = false;  // "Sample vs. expected" of the text shown
  bool rebuildqueued_ = false;
  QStringList failures_;  // the messages of the tests of this run, not yet shown
};

}  // namespace vemra
