#pragma once
// The "Deformations" tab of the landmark PCA windows: the deformation plot
// of the mean shape moved along one component by a score, with its options.
//
//   deformations = new Tdeformationtab(this, Tdeformationstyle{});
//   results->addpage(deformations, QStringLiteral("Deformations"), [this] { return deformations->picture(); });
//   deformations->newresult(meanshape, V, d, N);   // after each computation
//
// Each new result sets "Score" to 0 (without a redraw of its own) and has the
// next drawing take the grid's extent from the mean shape; later changes of
// the score, component, scaling or check boxes keep that extent.

#include <QImage>
#include <QWidget>

#include <graph/grcontext.h>
#include <numerics/arrays.h>

#include "deformationplot.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

namespace vemra {

class TpaintBox;

class Tdeformationtab : public QWidget {
  Q_OBJECT

 public:
  Tdeformationtab(QWidget* owner, const Tdeformationstyle& style);
  ~Tdeformationtab() override;

  TpaintBox* PaintBox2;
  QCheckBox* vectorCheck;     // "Vectors", on
  QCheckBox* splineCheck;     // "Grid (relative warp)", on
  QCheckBox* jacobiCheck;     // "Expansion factors", off; enabled only with the grid
  QCheckBox* linkCheck;       // "Links", on
  QSpinBox* gridlinesSpin;    // "Grid lines", 4..50, 20; enabled only with the grid
  QComboBox* compoCombo;      // "Component"; filled by the window
  QCheckBox* eigenvalCheck;   // "Eigenvalue scale", off
  QDoubleSpinBox* scoreSpin;  // "Score", -10..10 in steps of 0.1
  grcontextP grc2;            // made at the first drawing

  // A new computation: the mean shape meanshape[1..N] (x1 y1 ...), the unit
  // eigenvectors in the columns of V and their eigenvalues d. Draws.
  void newresult(const TarrayD& meanshape, const TarrayDD& V, const TarrayD& d, std::int32_t N);
  // Draws the deformation of the component chosen (nothing before a result).
  void columnsplot2();
  QImage picture() const;

 private:
  Tdeformationstyle style_;
  TarrayD meanshape_, d_;
  TarrayDD V_;
  std::int32_t N_ = 0;
  bool valid_ = false;
  Tgridextent extent_;
};

}  // namespace vemra
