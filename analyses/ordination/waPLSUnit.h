#pragma once
// The weighted-averaging partial least squares window ("WA-PLS"): the fit
// with "Components:" components, its apparent and leave-one-out errors, the
// downcore reconstructions and their bootstrap errors (wapls.h).
//
// A selection that the split refuses closes the window (fetchcalibration).
// A fit on all modern samples that fails leaves the window with its
// selection (the new one of a run from the menu) and "Components:" as the
// user set them, and no results beside the message. A run that is stopped
// leaves the selection, the results and "Components:" as they were.

#include <QWidget>

#include <functional>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "calibrationwindow.h"
#include "wapls.h"

class QSpinBox;

namespace vemra {

class Tbackgroundtask;

class TwaPLSForm : public QWidget {
  Q_OBJECT

 public:
  explicit TwaPLSForm(QWidget* owner = nullptr);
  ~TwaPLSForm() override;

  void execute();
  // The model, the errors, the bootstrap and the tables from the selection
  // held, with the components of "Components:".
  void compute();
  // False after the plot's zero-variance error, and without a fit.
  bool plot_x_vs_xhat();

  Tcalibrationframe frame;
  Tbackgroundtask* task;
  QSpinBox* ncompSpin;

  // The selection of the last accepted run and its results.
  TmyarrayP arr;
  std::int32_t ntax = 0, nmod = 0, npal = 0, ncomp = 0;
  TarrayDD y;  // [1..nmod + npal][1..ntax]
  TarrayD x;   // [1..nmod]
  Twaplsresult result;
  grcontextP grc;

  // What a run hands back: the fit and its bootstrap.
  struct Twaplsrun {
    Twaplsresult fit;
    Twaplsbootstrap boot;
  };

 private:
  enum class Tfitend { fitted, failed };
  // Fits yy and xx (of taxa columns, split into modern and downcore rows)
  // with the components of "Components:", then the bootstrap, on a
  // background task; then(end, run) follows once the window is idle again.
  // A stopped run leaves everything as it was.
  void run(const TarrayDD& yy, const TarrayD& xx, const Tcalibrationsplit& split, std::int32_t taxa,
           const std::function<void(Tfitend, Twaplsrun&)>& then);
  // The boxes of a run's end: failed after the error box when the fit on
  // all modern samples failed.
  Tfitend fitend(const Twaplsrun& ran);
  // "Components:" back to the components of the results held.
  void keepcomponents();
  // Holds the fit of a run that ended fitted or failed with the components
  // of "Components:" and shows it, or clears the results of a failed one;
  // false when nothing or no plot was shown.
  bool takefit(Tfitend end, Twaplsresult fit, const Twaplsbootstrap& boot);
  // The labels, the tables and the plot of the result held; false after the
  // plot's zero-variance error.
  bool showresults(const Twaplsbootstrap& boot);
};

}  // namespace vemra
