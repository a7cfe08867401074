#pragma once
// The 3D landmark regression window ("Landmarks linear regression"): the
// landmark regression window of landregwindow.h for x, y, z triples after
// the independent variable in column 1, whose "Deformations" tab is the 3D
// view of the shape predicted at the score box's x beside the mean shape.

#include "landmark3dscene.h"
#include "landregwindow.h"

namespace vemra {

class Tlandmark3dview;

class Tlandlinreg3dForm : public Tlandregwindow {
  Q_OBJECT

 public:
  explicit Tlandlinreg3dForm(QWidget* owner = nullptr);

  Tlandmark3dview* view;

 protected:
  QString refusal(const Tmyarray& a) const override;
  void showdeformation() override;

 private:
  // The landmarks predicted at the score box's x.
  Tlandmarks3d predictedlandmarks() const;
  int landmarkcount() const { return (reg.N - 1) / 3; }
};

}  // namespace vemra
