/*
 * Fits elliptic Fourier coefficients of outlines into the shared CAC window. The function made by
 * cacwork turns a record into coefficients and sizes, or into a failure message; commitvariables
 * then keeps what the names and the drawing need, and showdeformation passes it to the tab. The
 * tab in turn calls back for the moved coefficients at its current controls.
 */
#include "efacacUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>

#include <algorithm>

#include <kit/windowkit.h>

#include "efadeformationtab.h"
#include "efaoutlines.h"

namespace vemra {

namespace {

Tlandcacsetup efacacsetup() {
  Tlandcacsetup setup;
  setup.caption = QStringLiteral("EFA Common Allometric Component");
  setup.reserved = 0;
  setup.r2andlog = false;
  setup.computecaption = QStringLiteral("Compute");
  setup.scattercaption = QStringLiteral("Scatter plot");
  setup.disabledbiplot = true;
  return setup;
}

// Outlines per block of the fit.
constexpr int efacacblock = 10;

}  // namespace

TefacacForm::TefacacForm(QWidget* owner) : Tlandcacwindow(owner, efacacsetup()) {
  efaoptions = addefaoptions(summaryoptions);

  deformations = new Tefadeformationtab(this, true);
  deformations->coefficients = [this] {
    // An empty combo has index -1, which is taken as item 0.
    const int item = std::max(0, deformations->compoCombo->currentIndex());
    return movedshape(item, deformations->eigenvalCheck->isChecked(), deformations->scoreSpin->value());
  };
  results->addpage(deformations, QStringLiteral("Deformations"), [this] { return deformations->picture(); });
  finish(QString());
  deformations->busy = busy;
  buttons->helpButton->setEnabled(false);
}

QComboBox* TefacacForm::componentcombo() const { return deformations->compoCombo; }

grcontext* TefacacForm::currentgraph() const {
  // The pointer is null until the tab has drawn for the first time.
  if (results->currentWidget() == deformations) return deformations->grc2.get();
  return Tlandcacwindow::currentgraph();
}

QString TefacacForm::refusal(const Tmyarray& a) const { return efarefusal(a, 2); }

Tlandcacwindow::Tcacwork TefacacForm::cacwork() const {
  // The options are read from the controls now and captured by value, so the returned function
  // uses neither the widgets nor this window.
  return [choice = efachoice(efaoptions)](const Tmyarray& record) {
    Tcacvariables made;
    Tefacoefficients found;
    made.failure = efawindowcoefficients(record, choice, efacacblock, {}, found);
    if (!made.failure.isEmpty()) return made;
    // Equal sizes leave the CAC undefined (its direction would be 0/0).
    if (std::all_of(found.size.data() + 2, found.size.data() + found.M + 1,
                    [&](double s) { return s == found.size[1]; })) {
      // The sizes 2 to M are compared with size 1. With M = 1 that range is empty and all_of is
      // true, so a single outline ends here too.
      made.failure << QStringLiteral("Size values (column 1) must not all be equal");
      return made;
    }
    // Each harmonic has four coefficients: 5 harmonics give N = 20.
    made.N = 4 * found.nharm;
    made.Y = std::move(found.coeffs);
    made.size = std::move(found.size);
    made.ea0 = found.ea0;
    made.ec0 = found.ec0;
    return made;
  };
}

void TefacacForm::commitvariables(const Tcacvariables& made) {
  sizevec = made.size;
  freshea0_ = made.ea0;
  freshec0_ = made.ec0;
  // Read from cac and not from made, so cac must already hold the new run's result: N = 20 gives 5
  // harmonics back.
  kmax_ = cac.N / 4;
  names_ = efacoefficientnames(kmax_);
}

// j counts from 1; a number outside the list gives an empty name.
QString TefacacForm::variablename(int j) const { return names_.value(j - 1); }

void TefacacForm::showdeformation() { deformations->newresult(kmax_, freshea0_, freshec0_, true); }

}  // namespace vemra
