#pragma once
// The weighted averaging window ("Weighted average (WA)"): optima and
// tolerances of the taxa from the modern samples, deshrunk estimates, the
// downcore reconstructions and the leave-one-out error (wa.h).
//
// A refused selection leaves the window's selection and results as they
// were; a new window then stays hidden.

#include <QWidget>

#include <functional>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "calibrationwindow.h"
#include "wa.h"

class QCheckBox;

namespace vemra {

class Tbackgroundtask;

class TwaForm : public QWidget {
  Q_OBJECT

 public:
  explicit TwaForm(QWidget* owner = nullptr);
  ~TwaForm() override;

  void execute();
  // The model on a background task, then its errors, the tables and the
  // plot from the selection held; plotted() follows a plot drawn.
  void compute(const std::function<void()>& plotted = {});
  // False after the plot's zero-variance error.
  bool plot_x_vs_xhat();

  Tcalibrationframe frame;
  Tbackgroundtask* task;
  QCheckBox* tolwCheck;

  // The selection of the last accepted execute and its results.
  TmyarrayP arr;
  std::int32_t ntax = 0, nmod = 0, npal = 0;
  TarrayDD y;  // [1..nmod + npal][1..ntax]
  TarrayD x;   // [1..nmod]
  Twaresult result;
  grcontextP grc;

 private:
  void filloptima();
};

}  // namespace vemra
