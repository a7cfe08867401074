#pragma once
// The several-sample tests window ("Several-sample tests"): two or more
// samples (data columns, or one column split by its group columns) compared
// by one-way analysis of variance with its companion tests (oneway.h), the
// Kruskal-Wallis test with pairwise Mann-Whitney and Dunn tests (kruskal.h),
// and plots of the analysis' residuals with a Shapiro-Wilk test. The
// analysis of variance runs on a background task, its permutation test and
// Bayes factor showing their progress; the rest follows on the user-interface
// thread. A selection of fewer than two samples is refused, and a stopped run
// ends, leaving the window as it was; a new run whose analysis of variance
// refuses a sample shows "ANOVA failed" beside the rank tests of the new
// samples.

#include <QStringList>
#include <QWidget>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "kruskal.h"
#include "oneway.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class Thistogramcontrols;
class TmarkupText;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class TanovaForm : public QWidget {
  Q_OBJECT

 public:
  explicit TanovaForm(QWidget* owner = nullptr);
  ~TanovaForm() override;

  // Takes the samples of the selection, runs every test (the analysis of
  // variance on the task), fills the tabs and shows the window. Does nothing
  // while a run is going on.
  void execute();
  // Rebuilds and renders the residual plot; the graph's plotcallback.
  void columnsplot();
  // The grids from the results held, by their combo boxes.
  void filleffects();
  void filltukey();
  void fillmannwhit();
  void filldunns();

  Tresultarea* results;
  TmarkupText* anova_HTMLText;
  Tgrid* effectGrid;  // "Effects"
  QComboBox* tukeyCombo;  // Tukey's algorithm
  Tgrid* tukeyGrid;  // "Tukey's pairwise"
  TpaintBox* residualBox;
  QComboBox* plotTypeCombo;  // "Plot type"
  Thistogramcontrols* histogram;
  QLabel* WLabel;
  QLabel* pLabel;
  QPushButton* graphsetButton;
  TmarkupText* kruskal_HTMLText;
  QComboBox* mannwhitCombo;
  Tgrid* mannwhitGrid;  // "Mann-Whitney pairwise"
  QComboBox* dunnsCombo;
  Tgrid* dunnsGrid;  // "Dunn's post hoc"
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  // The samples of the last accepted selection and their results: the
  // analysis of variance only when anovaOK.
  TcolumnsP columns;
  QStringList names;
  bool anovaOK = false;
  Tonewayanova result;
  Tkruskal ranks;
  grcontextP grc;

 private:
  QWidget* residualpage();
  void showsamples(const Tsamplevalues& samples, bool ok, Tonewayanova found);
  void showanova();
  void showanovafailure();
};

}  // namespace vemra
