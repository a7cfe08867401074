#pragma once
// The common allometric component window for 3D landmarks ("Landmark Common
// Allometric Component"): the window of landcacwindow.h for x, y, z triples
// after the size column, whose "Deformations" tab is the 3D view of the mean
// shape moved along the CAC or an RSC. Shape data are always centred on
// their group means before the CAC is found.

#include "landcacwindow.h"
#include "landmark3dscene.h"

namespace vemra {

class Tlandmark3dview;

class Tlandmark3dCACForm : public Tlandcacwindow {
  Q_OBJECT

 public:
  explicit Tlandmark3dCACForm(QWidget* owner = nullptr);

  Tlandmark3dview* view;

 protected:
  QComboBox* componentcombo() const override;
  void showdeformation() override;

 private:
  Tlandmarks3d targets() const;
};

}  // namespace vemra
