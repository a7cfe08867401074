#pragma once
// The weighted-averaging partial least squares window ("WA-PLS"): the fit
// with "Components:" components, its apparent and leave-one-out errors, the
// downcore reconstructions and their bootstrap errors (wapls.h).
//
// A refused selection, or one whose fit on all modern samples fails, leaves
// the window's selection, results and "Components:" as they were; a new
// window then stays hidden.

#include <QWidget>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "calibrationwindow.h"
#include "wapls.h"

class QSpinBox;

namespace vemra {

class TwaPLSForm : public QWidget {
  Q_OBJECT

 public:
  explicit TwaPLSForm(QWidget* owner = nullptr);
  ~TwaPLSForm() override;

  void execute();
  // The model, the errors, the bootstrap and the tables from the selection
  // held, with the components of "Components:".
  void compute();
  // False after the plot's zero-variance error.
  bool plot_x_vs_xhat();

  Tcalibrationframe frame;
  QSpinBox* ncompSpin;

  // The selection of the last accepted run and its results.
  TmyarrayP arr;
  std::int32_t ntax = 0, nmod = 0, npal = 0, ncomp = 0;
  TarrayDD y;  // [1..nmod + npal][1..ntax]
  TarrayD x;   // [1..nmod]
  Twaplsresult result;
  grcontextP grc;

 private:
  // Fits data (its y, x and split) with p components, then the bootstrap;
  // false after the error box when the fit on all modern samples fails.
  bool run(const Tmyarray& data, const TarrayDD& yy, const TarrayD& xx, const Tcalibrationsplit& split,
           std::int32_t p, Twaplsresult& fit, Twaplsbootstrap& boot);
  // The labels, the tables and the plot of the result held; false after the
  // plot's zero-variance error.
  bool showresults(const Twaplsbootstrap& boot);
};

}  // namespace vemra
