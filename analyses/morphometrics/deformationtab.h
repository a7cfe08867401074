#pragma once
// The "Deformations" tab of the 2D landmark windows: the deformation plot of
// the mean shape moved by a score, along one component in the windows with
// components, with its options.
//
//   deformations = new Tdeformationtab(this, Tdeformationstyle{});
//   results->addpage(deformations, QStringLiteral("Deformations"), [this] { return deformations->picture(); });
//   deformations->newresult(meanshape, V, d, N);   // after each computation
//
// A window with its own rule for the moved shape (a regression's prediction,
// the common allometric component) sets `targets` and calls newsource.
// Each new result sets "Score" (without a redraw of its own) and has the
// next drawing take the grid's extent from the mean shape; later changes of
// the score, component, scaling or check boxes keep that extent.

#include <QImage>
#include <QWidget>

#include <functional>

#include <graph/grcontext.h>
#include <numerics/arrays.h>

#include "deformationplot.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;

namespace vemra {

class Tbusystate;
class TpaintBox;

class Tdeformationtab : public QWidget {
  Q_OBJECT

 public:
  // components: with "Component" and "Eigenvalue scale".
  Tdeformationtab(QWidget* owner, const Tdeformationstyle& style, bool components = true);
  ~Tdeformationtab() override;

  TpaintBox* deformationBox;
  QCheckBox* vectorCheck;     // "Vectors", on
  QCheckBox* splineCheck;     // "Grid (relative warp)", on
  QCheckBox* jacobiCheck;     // "Expansion factors", off; enabled only with the grid
  QCheckBox* linkCheck;       // "Links", on
  QSpinBox* gridlinesSpin;    // "Grid lines", 4..50, 20; enabled only with the grid
  QComboBox* compoCombo;      // "Component"; filled by the window (nullptr without components)
  QCheckBox* eigenvalCheck;   // "Eigenvalue scale", off (nullptr without components)
  QLabel* scoreLabel;         // "Score"
  QDoubleSpinBox* scoreSpin;  // "Score", -10..10 in steps of 0.1
  grcontextP grc2;            // made at the first drawing

  // The window's rule for the moved landmarks at the current controls; when
  // unset, the mean shape moved along the chosen column of V.
  std::function<Tlandmarks()> targets;
  // While set, the window's option changes wait until its computation is
  // over (the computation runs on a background task, the window stays
  // usable meanwhile).
  Tbusystate* busy = nullptr;

  // A new computation: the mean shape meanshape[1..N] (x1 y1 ...), the unit
  // eigenvectors in the columns of V and their eigenvalues d. Draws.
  void newresult(const TarrayD& meanshape, const TarrayDD& V, const TarrayD& d, std::int32_t N);
  // A new computation in a window with its own targets: the mean shape
  // meanshape[1..N] and the score to show. Draws.
  void newsource(const TarrayD& meanshape, std::int32_t N, double score);
  // Draws the deformation of the component chosen (nothing before a result).
  void columnsplot2();
  QImage picture() const;

 private:
  void start(double score);
  void redraw();

  Tdeformationstyle style_;
  TarrayD meanshape_, d_;
  TarrayDD V_;
  std::int32_t N_ = 0;
  bool valid_ = false;
  Tgridextent extent_;
};

}  // namespace vemra
