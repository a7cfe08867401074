#include "efacoeffUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <graph/viewport.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "outlineplot.h"

namespace vemra {

namespace {

// Points of the rebuilt outline.
constexpr std::int32_t efacoeffpoints = 100;

}  // namespace

TefacoeffForm::TefacoeffForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Elliptic Fourier shape coefficients"));
  resize(640, 470);

  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);
  rotCheck = addcheck(column, QStringLiteral("Invariant to rotation+start"));
  column->addStretch();
  results = new Tresultarea(this);
  coeffGrid = results->addgrid(QStringLiteral("Coefficients"), panel);

  shapeBox = plotpaintbox(this, QSize(426, 343));
  QVBoxLayout* controls = nullptr;
  QWidget* page = plotpage(shapeBox, controls);
  shapeCombo = addcombo(controls, QStringLiteral("Shape:"));
  controls->addWidget(new QLabel(QStringLiteral("Modes:")));
  modesSpin = new QSpinBox;
  modesSpin->setRange(1, efatableharmonics);
  modesSpin->setValue(5);
  controls->addWidget(modesSpin);
  graphsetButton = new QPushButton(QStringLiteral("Graph settings"));
  controls->addWidget(graphsetButton);
  controls->addStretch();
  results->addpage(page, QStringLiteral("Shapes"), [this] { return shapeBox->bitmap; });

  buttons = new Tstandardbuttons(this, results, QStringLiteral("efacoeff.html"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, nullptr));

  connect(rotCheck, &QCheckBox::toggled, this, &TefacoeffForm::rotCheckChange);
  connect(shapeCombo, &QComboBox::currentIndexChanged, this, &TefacoeffForm::drawshape);
  connect(modesSpin, &QSpinBox::valueChanged, this, &TefacoeffForm::drawshape);
  connect(graphsetButton, &QPushButton::clicked, this, [this] {
    if (grc) showgraphsettings(*grc);
  });
}

TefacoeffForm::~TefacoeffForm() {
  shapeBox->graph = nullptr;
  freegraph(grc);
}

bool TefacoeffForm::compute(const Tmyarray& selection, Tefacoefficients& fresh) const {
  if (efaoutlines(selection.arr, selection.numrows, selection.numcolumns / 2, efatableharmonics,
                  rotCheck->isChecked(), fresh))
    return true;
  dialogs().showerror(fresh.refusal);
  return false;
}

void TefacoeffForm::execute() {
  TmyarrayP fresh = fetchaccepted([](const Tmyarray& a) { return efarefusal(a); });
  if (!fresh) return;
  Tefacoefficients found;
  if (!compute(*fresh, found)) return;
  arr = std::move(fresh);
  coefficients = std::move(found);
  filltable();
  {
    const QSignalBlocker quiet(shapeCombo);
    shapeCombo->clear();
    shapeCombo->addItems(arr->rownames);
    shapeCombo->setCurrentIndex(0);
  }
  drawshape();
  show();
  raise();
}

void TefacoeffForm::rotCheckChange() {
  if (!arr) return;
  Tefacoefficients found;
  if (!compute(*arr, found)) return;
  coefficients = std::move(found);
  filltable();
  drawshape();
}

void TefacoeffForm::filltable() {
  const std::int32_t M = coefficients.M;
  Tgrid& g = *coeffGrid;
  g.beginupdate();
  g.clearcells(0, 0, g.colcount() - 1, g.rowcount() - 1);
  g.setcolcount(4 * efatableharmonics + 2);
  g.setrowcount(M + 1);
  g.setcell(1, 0, QStringLiteral("Size"));
  const QStringList names = efacoefficientnames(efatableharmonics);
  for (int j = 0; j < names.size(); ++j) g.setcell(j + 2, 0, names[j]);
  for (std::int32_t r = 1; r <= M; ++r) {
    g.setcell(0, r, arr->rownames.value(r - 1));
    g.setcell(1, r, myfloat(coefficients.size[r], 6, 2));
    for (std::int32_t j = 1; j <= 4 * efatableharmonics; ++j)
      g.setcell(j + 1, r, myfloat(coefficients.coeffs[r][j], 6, 2));
  }
  g.endupdate();
}

void TefacoeffForm::drawshape() {
  const std::int32_t row = shapeCombo->currentIndex() + 1;
  if (!arr || row < 1 || row > coefficients.M) return;
  if (grc) {
    cleargraph(*grc);
  } else {
    grc = newboxgraph(*shapeBox, this);
    grc->axes = false;
    grc->filledpoly = true;
  }
  updatescale(*grc);
  TarrayD x, y;
  efaoutlinepoints(coefficients.coeffs[row].data(), modesSpin->value(), coefficients.ea0, coefficients.ec0,
                   efacoeffpoints, x, y);
  squareoutlineplot(*grc, outlinepolygon(x, y, efacoeffpoints));
  shapeBox->update();
}

}  // namespace vemra
