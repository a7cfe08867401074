/*
 * Keeps the data of the last result and redraws the deformation plot from it whenever a control
 * changes. newresult and newsource store the data and go through start, which drops the old grid
 * extent and sets the score. Control signals go through redraw, which puts the drawing off while
 * the window computes. Both ways end in columnsplot2, which works out the moved landmarks and
 * hands them to deformationplot.
 */
#include "deformationtab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

#include <graph/paintbox.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/windowkit.h>
#include <platform/numberbox.h>

namespace vemra {

Tdeformationtab::Tdeformationtab(QWidget* owner, const Tdeformationstyle& style, bool components)
    : compoCombo(nullptr), eigenvalCheck(nullptr), style_(style) {
  deformationBox = plotpaintbox(owner, QSize(480, 414));
  deformationBox->panzoom = false;
  QVBoxLayout* c;
  plotpage(this, deformationBox, c);
  vectorCheck = addcheck(c, "Vectors", true);
  splineCheck = addcheck(c, "Grid (relative warp)", true);
  jacobiCheck = addcheck(c, "Expansion factors");
  linkCheck = addcheck(c, "Links", true);
  gridlinesSpin = addspin(c, "Grid lines", 4, 50, 20);
  if (components) {
    compoCombo = addcombo(c, "Component");
    eigenvalCheck = addcheck(c, "Eigenvalue scale");
  }
  scoreLabel = new QLabel(QStringLiteral("Score"));
  c->addWidget(scoreLabel);
  scoreSpin = new Tnumberbox;
  scoreSpin->setRange(-10, 10);
  scoreSpin->setSingleStep(0.1);
  scoreSpin->setDecimals(1);
  c->addWidget(scoreSpin);
  c->addStretch();
  setdisplayonly({vectorCheck, splineCheck, jacobiCheck, linkCheck, gridlinesSpin, scoreSpin});
  if (components) setdisplayonly({compoCombo, eigenvalCheck});

  for (QCheckBox* box : {vectorCheck, splineCheck, jacobiCheck, linkCheck})
    connect(box, &QCheckBox::toggled, this, &Tdeformationtab::redraw);
  connect(gridlinesSpin, &QSpinBox::valueChanged, this, &Tdeformationtab::redraw);
  connect(scoreSpin, &QDoubleSpinBox::valueChanged, this, &Tdeformationtab::redraw);
  if (components) {
    connect(eigenvalCheck, &QCheckBox::toggled, this, &Tdeformationtab::redraw);
    connect(compoCombo, &QComboBox::currentIndexChanged, this, &Tdeformationtab::redraw);
  }
}

void Tdeformationtab::redraw() {
  if (busy)
    busy->whenidle([this] { columnsplot2(); });
  else
    columnsplot2();
}

Tdeformationtab::~Tdeformationtab() { freegraph(grc2); }

void Tdeformationtab::newresult(const TarrayD& meanshape, const TarrayDD& V, const TarrayD& d, std::int32_t N) {
  meanshape_ = meanshape;
  V_ = V;
  d_ = d;
  N_ = N;
  start(0);
}

// V_ and d_ stay as they were, so the window must have set targets; without it the next drawing
// would move the new mean shape along old eigenvectors.
void Tdeformationtab::newsource(const TarrayD& meanshape, std::int32_t N, double score) {
  meanshape_ = meanshape;
  N_ = N;
  start(score);
}

void Tdeformationtab::start(double score) {
  valid_ = true;
  // An empty extent has taken = false, which makes the next deformationplot measure it anew.
  extent_ = {};
  {
    // Without the blocker a changed score would draw once through redraw and then again below.
    const QSignalBlocker quiet(scoreSpin);
    scoreSpin->setValue(score);
  }
  columnsplot2();
}

void Tdeformationtab::columnsplot2() {
  const bool grid = splineCheck->isChecked();
  // Done before the early return, so these controls follow the grid box even when there is no
  // result yet.
  jacobiCheck->setEnabled(grid);
  gridlinesSpin->setEnabled(grid);
  // targets is tested first because compoCombo is null in a tab without components; such a tab
  // needs targets set before its first result. An empty component list would give column 0 below.
  if (!valid_ || (!targets && compoCombo->count() == 0)) return;
  if (!grc2) {
    grc2 = newboxgraph(*deformationBox, window());
    grc2->axes = false;
    grc2->frame = false;
    grc2->colorscheme = 0;
  }
  const double s = scoreSpin->value();
  const Tlandmarks mean = landmarkpairs(meanshape_, N_);
  Tlandmarks moved;
  if (targets) {
    moved = targets();
  } else {
    // The combo counts from 0 and the columns of V from 1.
    const std::int32_t c = compoCombo->currentIndex() + 1;
    // With the eigenvalue scale the score is in standard deviations.
    double f = 1.0;
    // An eigenvalue of 4 with score 1.5 moves the shape 1.5 * 2 = 3 along the unit eigenvector. A
    // zero or negative eigenvalue gives factor 0, which avoids the root of a negative number and
    // leaves the mean shape in place.
    if (eigenvalCheck->isChecked()) f = d_[c] > 0.0 ? std::sqrt(d_[c]) : 0.0;
    moved = landmarkpairs(meanshape_, N_, &V_, c, s * f);
  }
  Tdeformationoptions o;
  o.vectors = vectorCheck->isChecked();
  o.grid = grid;
  o.expansion = jacobiCheck->isChecked();
  o.links = linkCheck->isChecked();
  o.gridlines = gridlinesSpin->value();
  deformationplot(*grc2, mean, moved, s != 0.0, document().landmarklinks(), o, style_, extent_);
  deformationBox->update();
}

QImage Tdeformationtab::picture() const { return deformationBox->bitmap; }

}  // namespace vemra
