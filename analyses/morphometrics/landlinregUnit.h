#pragma once
// The 2D landmark regression window ("Landmarks linear regression"): the
// landmark regression window of landregwindow.h for x, y pairs after the
// independent variable in column 1, whose "Deformations" tab draws the
// thin-plate spline grid from the shape predicted at the middle of the x
// range to the shape predicted at the score box's x.

#include "deformationplot.h"
#include "landregwindow.h"

namespace vemra {

class Tdeformationtab;

class TlandlinregForm : public Tlandregwindow {
  Q_OBJECT

 public:
  explicit TlandlinregForm(QWidget* owner = nullptr);

  Tdeformationtab* deformations;

 protected:
  QString refusal(const Tmyarray& a) const override;
  void showdeformation() override;

 private:
  // The landmarks predicted at the score box's x.
  Tlandmarks predictedlandmarks() const;
  grcontext* currentgraph() const;
};

}  // namespace vemra
