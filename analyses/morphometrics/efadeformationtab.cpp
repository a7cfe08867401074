/*
 * Draws the outline rebuilt from moved Fourier coefficients, leaving the moving itself to the
 * owner's coefficients function, which is asked anew at each drawing. newresult stores the
 * harmonic count and constant terms and draws; control changes arrive through redraw, which waits
 * while the window computes. Both end in columnsplot2, which makes the graph once and afterwards
 * clears and reuses it.
 */
#include "efadeformationtab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QVBoxLayout>

#include <graph/paintbox.h>
#include <graph/viewport.h>
#include <kit/displayonly.h>
#include <kit/plotpage.h>
#include <kit/windowkit.h>
#include <platform/numberbox.h>

#include "efaoutlines.h"
#include "outlineplot.h"

namespace vemra {

namespace {

// Points of the deformed outline.
constexpr std::int32_t efadeformationpoints = 100;

}  // namespace

Tefadeformationtab::Tefadeformationtab(QWidget* owner, bool plotcallback) : plotcallback_(plotcallback) {
  deformationBox = plotpaintbox(owner, QSize(480, 414));
  deformationBox->panzoom = false;
  QVBoxLayout* c;
  plotpage(this, deformationBox, c);
  compoCombo = addcombo(c, QStringLiteral("Component:"));
  c->addWidget(new QLabel(QStringLiteral("Score")));
  scoreSpin = new Tnumberbox;
  scoreSpin->setRange(-10, 10);
  scoreSpin->setSingleStep(0.01);
  scoreSpin->setDecimals(2);
  // Set before the signals are connected, so it starts no drawing. It stays until the user changes
  // it or newresult is called with resetscore.
  scoreSpin->setValue(0.1);
  c->addWidget(scoreSpin);
  eigenvalCheck = addcheck(c, QStringLiteral("Eigenvalue scale"));
  c->addStretch();
  setdisplayonly({compoCombo, scoreSpin, eigenvalCheck});

  connect(compoCombo, &QComboBox::currentIndexChanged, this, &Tefadeformationtab::redraw);
  connect(scoreSpin, &QDoubleSpinBox::valueChanged, this, &Tefadeformationtab::redraw);
  connect(eigenvalCheck, &QCheckBox::toggled, this, &Tefadeformationtab::redraw);
}

Tefadeformationtab::~Tefadeformationtab() {
  // Detached first, so that the box does not point to a freed graph.
  deformationBox->graph = nullptr;
  freegraph(grc2);
}

void Tefadeformationtab::redraw() {
  if (busy)
    busy->whenidle([this] { columnsplot2(); });
  else
    columnsplot2();
}

void Tefadeformationtab::newresult(std::int32_t kmax, double ea0, double ec0, bool resetscore) {
  kmax_ = kmax;
  ea0_ = ea0;
  ec0_ = ec0;
  valid_ = true;
  if (resetscore) {
    // Keeps the reset from drawing by itself; the call below draws once with the new values.
    const QSignalBlocker quiet(scoreSpin);
    scoreSpin->setValue(0);
  }
  columnsplot2();
}

void Tefadeformationtab::columnsplot2() {
  // Filling the combo can fire redraw before the first result, so nothing is drawn until a result,
  // the owner's function and at least one component are there.
  if (!valid_ || !coefficients || compoCombo->count() == 0) return;
  if (grc2) {
    cleargraph(*grc2);
  } else {
    // With plotcallback_ the graph is given a function that repeats the whole drawing from the
    // current controls.
    grc2 = plotcallback_ ? newboxgraph(*deformationBox, this, [this] { columnsplot2(); })
                         : newboxgraph(*deformationBox, this);
    grc2->axes = false;
    grc2->filledpoly = true;
  }
  updatescale(*grc2);
  const TarrayD moved = coefficients();
  TarrayD x, y;
  // The bare pointer carries no length, so kmax_ must fit the array the owner returned; both have
  // to come from the same result.
  efaoutlinepoints(moved.data(), kmax_, ea0_, ec0_, efadeformationpoints, x, y);
  squareoutlineplot(*grc2, outlinepolygon(x, y, efadeformationpoints));
  deformationBox->update();
}

QImage Tefadeformationtab::picture() const { return deformationBox->bitmap; }

}  // namespace vemra
