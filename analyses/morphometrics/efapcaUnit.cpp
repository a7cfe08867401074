/*
 * Fits elliptic Fourier coefficients into the shared shape PCA window by overriding its hooks.
 * shapework supplies the function that swaps a selection's coordinates for coefficients,
 * takevariables stores the constant terms of that run, and newdeformations hands them to the
 * deformation tab, which asks movedcoefficients for the outline to draw.
 */
#include "efapcaUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <memory>

#include <kit/windowkit.h>

#include "efadeformationtab.h"
#include "efaoutlines.h"

namespace vemra {

namespace {

Tlandpcatraits efapcatraits() {
  Tlandpcatraits t;
  t.caption = QStringLiteral("EFA PCA");
  t.refusal = [](const Tmyarray& a) { return efarefusal(a, 2); };
  t.scatterpanzoom = false;
  t.opensonscatter = false;
  t.missingoption = false;
  t.computecaption = QStringLiteral("Compute");
  t.biplot = false;
  t.bootprogressevery = 1000;
  t.showsafterfailure = true;
  t.deformationitems = 10;
  return t;
}

// Outlines between two stop points.
constexpr std::int32_t efapcablock = 100;

}  // namespace

TefapcaForm::TefapcaForm(QWidget* owner) : Tlandpcawindow(owner, efapcatraits()) {
  efaoptions = addefaoptions(summaryoptions);

  deformations = new Tefadeformationtab(this, false);
  deformations->coefficients = [this] { return movedcoefficients(); };
  adddeformations(deformations, [this] { return deformations->picture(); });
  deformations->busy = busy;
  buttons->helpButton->setEnabled(false);
}

QComboBox* TefapcaForm::componentcombo() const { return deformations->compoCombo; }

grcontext* TefapcaForm::deformationgraph() const { return deformations->grc2.get(); }

Tlandpcawindow::Tshapework TefapcaForm::shapework() const {
  // The options are read here, when shapework is called, and captured by value, so the returned
  // function touches no widget.
  return [choice = efachoice(efaoptions)](const Tmyarray& selection, const std::function<void()>& check) {
    Tshapevariables made;
    Tefacoefficients found;
    made.failure = efawindowcoefficients(selection, choice, efapcablock, check, found);
    if (!made.failure.isEmpty()) return made;
    const std::int32_t kmax = found.nharm;
    // Copying the selection keeps its row descriptions, while the fields that describe columns are
    // replaced to fit the new width: 20 modes give 80 columns.
    made.variables = std::make_unique<Tmyarray>(selection);
    made.variables->arr = std::move(found.coeffs);
    made.variables->numcolumns = 4 * kmax;
    made.variables->colnames = efacoefficientnames(kmax);
    made.variables->datatypes.clear();
    made.variables->datacolnums = TarrayI();
    made.ea0 = found.ea0;
    made.ec0 = found.ec0;
    return made;
  };
}

void TefapcaForm::takevariables(const Tshapevariables& made) {
  freshea0_ = made.ea0;
  freshec0_ = made.ec0;
}

// Each harmonic has four coefficients, so result.N = 80 means 20 harmonics.
void TefapcaForm::newdeformations() { deformations->newresult(result.N / 4, freshea0_, freshec0_, false); }

TarrayD TefapcaForm::movedcoefficients() const {
  // With nothing chosen the index is -1, which max turns into 0 and so into component 1; index 2
  // gives component 3.
  const std::int32_t c = std::max(0, deformations->compoCombo->currentIndex()) + 1;
  const double s =
      deformations->scoreSpin->value() * shapeloadingfactor(result, c, deformations->eigenvalCheck->isChecked());
  TarrayD moved(result.N + 1);
  for (std::int32_t j = 1; j <= result.N; ++j) moved[j] = result.meanshape[j] + s * result.V[j][c];
  return moved;
}

}  // namespace vemra
