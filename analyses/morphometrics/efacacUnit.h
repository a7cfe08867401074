#pragma once
// The elliptic Fourier common allometric component window ("EFA Common
// Allometric Component"): the shared CAC window (landcacwindow.h) on the
// normalised elliptic Fourier coefficients of the first "Modes:" harmonics of
// each closed outline (efaoutlines.h) against the natural logarithm of the
// outline's size; the scatter's "Size" axis shows the sizes themselves. Its
// "Deformations" tab draws the outline of the mean coefficients moved along
// the CAC or a residual shape component, from score 0 after each run.

#include "efawindowkit.h"
#include "landcacwindow.h"

namespace vemra {

class Tefadeformationtab;

class TefacacForm : public Tlandcacwindow {
  Q_OBJECT

 public:
  explicit TefacacForm(QWidget* owner = nullptr);

  Tefaoptions efaoptions;  // "Modes:", "Invariant to rotation+start"
  Tefadeformationtab* deformations;

  TarrayD sizevec;  // [1..M] the outlines' sizes in data units (of the results shown)

 protected:
  QComboBox* componentcombo() const override;
  void showdeformation() override;
  grcontext* currentgraph() const override;
  QString refusal(const Tmyarray& a) const override;
  Tcacwork cacwork() const override;
  void commitvariables(const Tcacvariables& made) override;
  const TarrayD* scattersizes() const override { return &sizevec; }
  QString variablename(int j) const override;

 private:
  // The constant terms of the last outline of the results shown.
  double freshea0_ = 0, freshec0_ = 0;
  int kmax_ = 0;
  QStringList names_;  // the coefficients' names, "cosx 1" ...
};

}  // namespace vemra
