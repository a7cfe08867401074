#pragma once
// The 2D landmark PCA window ("Landmarks PCA", relative warps): the shared
// landmark PCA window (landpcawindow.h) on aligned 2D landmarks (x1 y1 x2
// y2 ... per row), opening on the scatter of the scores (pan and zoom with
// the mouse), its "Deformations" tab the deformation plot of the mean shape
// along a component, with its score reset to 0 by each run.

#include "landpcawindow.h"

namespace vemra {

class Tdeformationtab;

class TlandpcaForm : public Tlandpcawindow {
  Q_OBJECT

 public:
  explicit TlandpcaForm(QWidget* owner = nullptr);

  Tdeformationtab* deformations;

 protected:
  QComboBox* componentcombo() const override;
  void newdeformations() override;
  grcontext* deformationgraph() const override;
};

}  // namespace vemra
