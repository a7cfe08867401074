#pragma once
// The common allometric component window for 2D landmarks ("Landmark Common
// Allometric Component"): the window of landcacwindow.h for x, y pairs after
// the size column, with "Center group means" on its Summary tab and a
// "Deformations" tab that draws the thin-plate spline grid from the mean
// shape to the mean shape moved along the CAC or an RSC.

#include "deformationplot.h"
#include "landcacwindow.h"

namespace vemra {

class Tdeformationtab;

class Tland2dcacForm : public Tlandcacwindow {
  Q_OBJECT

 public:
  explicit Tland2dcacForm(QWidget* owner = nullptr);

  Tdeformationtab* deformations;

 protected:
  QComboBox* componentcombo() const override;
  void showdeformation() override;
  grcontext* currentgraph() const override;

 private:
  Tlandmarks targets() const;
};

}  // namespace vemra
