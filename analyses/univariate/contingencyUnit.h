#pragma once
// The contingency table window ("Contingency table"): a table of counts
// tested for association by Pearson's chi-square with a Monte Carlo p and by
// Fisher's exact test, with Cramer's V, the contingency coefficient and six
// views of the cell residuals; or one column of sample counts tested against
// a column of expected values (contingency.h). Fisher's test runs on a
// background task on a copy of the counts; the Monte Carlo tables are drawn
// on the user-interface thread with progress. A refused selection leaves the
// counts, texts and grid of the last run.

#include <QStringList>
#include <QWidget>

#include <numerics/arrays.h>
#include <numerics/records.h>

#include "contingency.h"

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
  // test; the text and the grid follow at its hand-back. Does nothing while
  // the window is busy.
  void execute();
  // The chi-square (and, for the association test, a new Monte Carlo p)
  // written into the result text.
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
  Tfisherstate fisherstate = Tfisherstate::computing;
  double chisqorg = 0;

 private:
  // The text and the grid rebuilt: at once while Fisher's task keeps the
  // window busy (the Monte Carlo then runs without progress), else once the
  // window is idle, one rebuild for any number of requests.
  void requestrebuild();
  void rebuild();
  double montecarlop();
  void showfailures();

  bool rebuildqueued_ = false;
  QStringList failures_;  // the messages of the tests of this run, not yet shown
};

}  // namespace vemra
