/*
 * Sets up the 3D landmark PCA window from a set of traits passed to the shared base window and a
 * 3D view added as its deformation page. The view receives the mean shape as its points and calls
 * back into targets() for the landmarks moved along the chosen component.
 */
#include "landPCA3dUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>

#include <algorithm>

#include <kit/document.h>

#include "landmark3dview.h"

namespace vemra {

namespace {

// The size check of a 3D landmark selection, or an empty text.
QString landpca3drefusal(const Tmyarray& a) {
  if (a.numrows < 2 || a.numcolumns < 3) return QStringLiteral("At least 2 rows and 3 columns required");
  return {};
}

Tlandpcatraits landpca3dtraits() {
  Tlandpcatraits t;
  t.caption = QStringLiteral("3D landmarks PCA");
  t.helppage = QStringLiteral("landpca3d.html");
  t.refusal = landpca3drefusal;
  t.bootmaximum = 9999999;
  t.scatterpanzoom = false;
  t.plotcallbacks = true;
  t.opensonscatter = false;
  return t;
}

}  // namespace

TlandPCA3dForm::TlandPCA3dForm(QWidget* owner) : Tlandpcawindow(owner, landpca3dtraits()) {
  view = new Tlandmark3dview(true, false);
  view->targets = [this] { return targets(); };
  adddeformations(view, [this] { return view->picture(); });
}

QComboBox* TlandPCA3dForm::componentcombo() const { return view->compoCombo; }

void TlandPCA3dForm::newdeformations() {
  view->plotpoints(landmarktriples(result.meanshape, result.N / 3), document().landmarklinks());
}

// Mean landmark + score x the loadings of the chosen component.
Tlandmarks3d TlandPCA3dForm::targets() const {
  // Columns of V count from 1 and combo items from 0, so item 2 reads column 3; with nothing
  // selected (-1) column 1 is used.
  const std::int32_t c = std::max(0, view->compoCombo->currentIndex()) + 1;
  const double s = view->scoreSpin->value() * shapeloadingfactor(result, c, view->eigenvalCheck->isChecked());
  TarrayD shape(result.N + 1);
  // The shape holds N coordinates, three per landmark, hence N / 3 triples below.
  for (std::int32_t j = 1; j <= result.N; ++j) shape[j] = result.meanshape[j] + s * result.V[j][c];
  return landmarktriples(shape, result.N / 3);
}

}  // namespace vemra
