#pragma once
// The 3D landmark PCA window ("3D landmarks PCA", relative warps): the
// shared landmark PCA window (landpcawindow.h) on aligned 3D landmarks
// (x1 y1 z1 x2 ... per row), opening on "Summary"; the scatter plot does not
// pan or zoom, and the scatter and scree graphs rebuild through their plot
// callbacks. Its "Deformations" tab is the 3D landmark view: the mean shape
// moved by "Score" along the chosen component's loadings (times the square
// root of its eigenvalue with "Eigenvalue scale"); the score stays as it is
// from run to run.

#include "landmark3dscene.h"
#include "landpcawindow.h"

namespace vemra {

class Tlandmark3dview;

class TlandPCA3dForm : public Tlandpcawindow {
  Q_OBJECT

 public:
  explicit TlandPCA3dForm(QWidget* owner = nullptr);

  Tlandmark3dview* view;

 protected:
  QComboBox* componentcombo() const override;
  void newdeformations() override;

 private:
  Tlandmarks3d targets() const;
};

}  // namespace vemra
