#pragma once
// The modern analogue technique window ("Modern Analog Technique"): the
// dissimilarities of every downcore and modern sample to the modern samples
// (mat.h), the analogue reconstructions with their leave-one-out estimates,
// the distribution of the modern dissimilarities and the semivariogram of
// the environmental variable against them (semivariogram.h).
//
// "Weighting", "N analogs:", "Dist. thresh.:", "Jump level:" and "Jump
// method" act at "Recompute"; a new measure builds new matrices and a new
// threshold at once. A refused selection leaves the window's selection and
// results as they were; a new window then stays hidden. The dissimilarities,
// the reconstructions and the semivariogram's start run on the window's
// background task.
//
// Methods by file: MATUnit.cpp (frame, execute, compute, plots and tables)
// and MATsemivariogramtab.cpp (the "Semivariogram" tab).

#include <QWidget>

#include <functional>
#include <memory>

#include <graph/grcontext.h>
#include <kit/runoptions.h>
#include <kit/semivariogramtab.h>
#include <numerics/records.h>
#include <numerics/semivariogram.h>

#include "calibrationwindow.h"
#include "mat.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class TMATForm : public QWidget {
  Q_OBJECT

 public:
  explicit TMATForm(QWidget* owner = nullptr);
  ~TMATForm() override;

  void execute();
  // Reads the options and computes the estimates, the RMSEP and the
  // semivariogram's start on the run, then refreshes every tab
  // ("Recompute").
  void compute();
  // The dissimilarity matrices of the measure chosen, on a background task,
  // and the default threshold; then() follows once the window is idle again.
  void newdistance(const std::function<void()>& then = {});
  void plot();
  void plotdistances();
  void semiplot();
  void optimButtonClick();

  Tresultarea* results;
  // "Plot"
  Tcalibrationplotpage plottab;
  QComboBox* weightCombo;
  QComboBox* corrCombo;
  QLineEdit* distNumber;
  QSpinBox* NanaNumber;
  QLineEdit* jumpNumber;
  QCheckBox* jumpCheck;
  QLabel* rmsepLabel;
  QPushButton* computeButton;
  QPushButton* graphsetButton1;
  // "Dissimilarities"
  TpaintBox* distancesBox;
  QPushButton* graphsetButton2;
  // "Semivariogram"
  Tsemivariogramtab semitab;
  // "Reconstructions", "Cross validation"
  Tgrid* reconGrid;
  Tgrid* crossvalGrid;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;
  // What the runs read: the options of the estimates, the measure and the
  // semivariogram's model, parameters and bins.
  Trunoptions runoptions;

  // The selection of the last accepted execute and what is computed from it.
  TmyarrayP arr;
  std::int32_t ntax = 0, nmod = 0, npal = 0;
  TarrayDD modernarr, palarr;  // proportions, missing cells kept missing
  TarrayD env;                 // [1..nmod]
  // Modern by modern and downcore by modern, shared with the runs.
  std::shared_ptr<const TarrayDD> moddist, crossdist;
  TarrayD moddist_vec;         // sorted
  TarrayD modreconenv, palreconenv;
  Tmatoptions options;
  // The semivariogram.
  Tsemipairs pairs;
  Tsemibins bins;
  grcontextP grc1, grc2;

 private:
  // The starting model's parameters shown (part of compute's hand-back).
  void semishowstart();
  void fillrecon();
  void fillcrossval();
};

}  // namespace vemra
