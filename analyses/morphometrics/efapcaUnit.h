#pragma once
// The elliptic Fourier PCA window ("EFA PCA"): the shared shape PCA window
// (landpcawindow.h) on the normalised elliptic Fourier coefficients of the
// first "Modes:" harmonics of each closed outline of the selection
// (efaoutlines.h), 4 per harmonic; its "Deformations" tab draws the outline
// of the mean coefficients moved along one of the first ten components. A
// failed outline ("Error in EFA") keeps the previous results whole; a new
// window is shown without results.

#include "efawindowkit.h"
#include "landpcawindow.h"

namespace vemra {

class Tefadeformationtab;

class TefapcaForm : public Tlandpcawindow {
  Q_OBJECT

 public:
  explicit TefapcaForm(QWidget* owner = nullptr);

  Tefaoptions efaoptions;  // "Modes:", "Invariant to rotation+start"
  Tefadeformationtab* deformations;

 protected:
  QComboBox* componentcombo() const override;
  void newdeformations() override;
  grcontext* deformationgraph() const override;
  Tshapework shapework() const override;
  void takevariables(const Tshapevariables& made) override;

 private:
  // The mean coefficients + score x the chosen component's loadings.
  TarrayD movedcoefficients() const;

  double freshea0_ = 0, freshec0_ = 0;  // the constant terms of the run going on
};

}  // namespace vemra
