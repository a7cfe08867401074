#pragma once
// The window "Several-sample repeated measures tests": the rows of the
// selection are subjects, its columns treatments. Four tabs: the
// repeated-measures analysis of variance (repmeas.h), Tukey's pairwise
// comparisons, Friedman's test and the pairwise Wilcoxon signed-rank tests
// (friedman.h). A refused selection leaves an open window as it was; a
// selection whose analysis of variance fails (a treatment without variance,
// no error variation) shows "ANOVA failed" and an empty Tukey table beside
// the rank tests of the new selection. The tests run on a background task
// with progress and Stop; a stopped run leaves the window as it was.

#include <QStringList>
#include <QWidget>

#include <numerics/pairwise.h>
#include <numerics/records.h>

#include "friedman.h"
#include "repmeas.h"

class QComboBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TonewayrepmeasForm : public QWidget {
  Q_OBJECT

 public:
  explicit TonewayrepmeasForm(QWidget* owner = nullptr);

  // Fetches and checks the selection, shows the window and runs every test
  // on the task, then fills the tabs. Does nothing while a run is going on.
  void execute();
  // The Wilcoxon table from the pairs held, by the combo's view.
  void fillwilcox();

  Tresultarea* results;
  TmarkupText* anova_HTMLText;
  Tgrid* tukeyGrid;  // "Tukey's pairwise"
  TmarkupText* friedman_HTMLText;
  QComboBox* mannwhitCombo;
  Tgrid* wilcoxGrid;  // "Wilcoxon pairwise"
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  TmyarrayP arr;           // the accepted selection
  QStringList names;       // its treatment names
  Tpairwise wilcox;        // raw p, Bonferroni p, W and sequential Bonferroni of each pair

 private:
  void showresults(Trepmeasfailure failure, const Trepmeasanova& found, const Tfriedman& rank, Tpairwise pairs);
};

}  // namespace vemra
