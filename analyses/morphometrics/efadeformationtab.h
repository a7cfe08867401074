#pragma once
// The "Deformations" tab of the elliptic Fourier PCA and allometric component
// windows: the outline of the mean coefficients moved by "Score" along the
// chosen component, rebuilt from all its harmonics with the constant terms of
// the last outline computed, in a square view.
//
//   deformations = new Tefadeformationtab(this, true);
//   deformations->coefficients = [this] { return movedcoefficients(); };
//   deformations->newresult(kmax, ea0, ec0, false);   // after each computation

#include <QImage>
#include <QWidget>

#include <functional>

#include <graph/grcontext.h>
#include <numerics/arrays.h>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;

namespace vemra {

class Tbusystate;
class TpaintBox;

class Tefadeformationtab : public QWidget {
  Q_OBJECT

 public:
  // plotcallback: the graph redraws itself for the graph preferences.
  Tefadeformationtab(QWidget* owner, bool plotcallback);
  ~Tefadeformationtab() override;

  TpaintBox* deformationBox;
  QComboBox* compoCombo;      // "Component:", filled by the window
  QDoubleSpinBox* scoreSpin;  // "Score", -10..10 in steps of 0.01, 0.1
  QCheckBox* eigenvalCheck;   // "Eigenvalue scale", off
  grcontextP grc2;            // made at the first drawing

  // The coefficients [1..4 kmax] (a1 b1 c1 d1 a2 ...) of the outline at the
  // current controls.
  std::function<TarrayD()> coefficients;
  // While set, changes of the controls wait until the window's computation
  // is over.
  Tbusystate* busy = nullptr;

  // A new computation of kmax harmonics with the constant terms ea0, ec0;
  // with resetscore "Score" is set to 0 first. Draws.
  void newresult(std::int32_t kmax, double ea0, double ec0, bool resetscore);
  // Draws the outline (nothing before a result).
  void columnsplot2();
  QImage picture() const;

 private:
  void redraw();

  bool plotcallback_;
  bool valid_ = false;
  std::int32_t kmax_ = 0;
  double ea0_ = 0, ec0_ = 0;
};

}  // namespace vemra
