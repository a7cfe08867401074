#pragma once
// The window "Several-sample repeated measures tests": the rows of the
// selection are subjects, its columns treatments. Four tabs: the
// repeated-measures analysis of variance (repmeas.h), Tukey's pairwise
// comparisons, Friedman's test and the pairwise Wilcoxon signed-rank tests
// (friedman.h). A refused selection leaves an open window as it was; a
// selection whose analysis of variance fails (a treatment without variance,
// no error variation) shows "ANOVA failed" and an empty Tukey table beside
// the rank tests of the new selection.

#include <QStringList>
#include <QWidget>

#include <numerics/pairwise.h>
#include <numerics/records.h>

class QComboBox;

namespace vemra {

class Tbusystate;
class Tgrid;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TonewayrepmeasForm : public QWidget {
  Q_OBJECT

 public:
  explicit TonewayrepmeasForm(QWidget* owner = nullptr);

  // Fetches and checks the selection, runs every test, fills the tabs and
  // shows the window. Does nothing while a run is going on.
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

  TmyarrayP arr;           // the accepted selection
  QStringList names;       // its treatment names
  Tpairwise wilcox;        // raw p, Bonferroni p, W and sequential Bonferroni of each pair
};

}  // namespace vemra
