#include "deformationtab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

#include <app/mainUnit.h>
#include <graph/paintbox.h>
#include <plots/plotpage.h>

namespace vemra {

Tdeformationtab::Tdeformationtab(QWidget* owner, const Tdeformationstyle& style) : style_(style) {
  PaintBox2 = plotpaintbox(owner, QSize(480, 414));
  PaintBox2->panzoom = false;
  QVBoxLayout* c;
  plotpage(this, PaintBox2, c);
  vectorCheck = addcheck(c, "Vectors", true);
  splineCheck = addcheck(c, "Grid (relative warp)", true);
  jacobiCheck = addcheck(c, "Expansion factors");
  linkCheck = addcheck(c, "Links", true);
  gridlinesSpin = addspin(c, "Grid lines", 4, 50, 20);
  compoCombo = addcombo(c, "Component");
  eigenvalCheck = addcheck(c, "Eigenvalue scale");
  scoreSpin = adddoublespin(c, "Score", -10, 10, 0.1, 1, 0);
  c->addStretch();

  for (QCheckBox* box : {vectorCheck, splineCheck, jacobiCheck, linkCheck, eigenvalCheck})
    connect(box, &QCheckBox::toggled, this, &Tdeformationtab::columnsplot2);
  connect(gridlinesSpin, &QSpinBox::valueChanged, this, &Tdeformationtab::columnsplot2);
  connect(compoCombo, &QComboBox::currentIndexChanged, this, &Tdeformationtab::columnsplot2);
  connect(scoreSpin, &QDoubleSpinBox::valueChanged, this, &Tdeformationtab::columnsplot2);
}

Tdeformationtab::~Tdeformationtab() { freegraph(grc2); }

void Tdeformationtab::newresult(const TarrayD& meanshape, const TarrayDD& V, const TarrayD& d, std::int32_t N) {
  meanshape_ = meanshape;
  V_ = V;
  d_ = d;
  N_ = N;
  valid_ = true;
  extent_ = {};
  {
    const QSignalBlocker quiet(scoreSpin);
    scoreSpin->setValue(0);
  }
  columnsplot2();
}

void Tdeformationtab::columnsplot2() {
  const bool grid = splineCheck->isChecked();
  jacobiCheck->setEnabled(grid);
  gridlinesSpin->setEnabled(grid);
  if (!valid_ || compoCombo->count() == 0) return;
  if (!grc2) {
    grc2 = newboxgraph(*PaintBox2, window());
    grc2->axes = false;
    grc2->frame = false;
    grc2->colorscheme = 0;
  }
  const std::int32_t c = compoCombo->currentIndex() + 1;
  // With the eigenvalue scale the score is in standard deviations.
  double f = 1.0;
  if (eigenvalCheck->isChecked()) f = d_[c] > 0.0 ? std::sqrt(d_[c]) : 0.0;
  const double s = scoreSpin->value();
  const Tlandmarks mean = landmarkpairs(meanshape_, N_);
  const Tlandmarks moved = landmarkpairs(meanshape_, N_, &V_, c, s * f);
  Tdeformationoptions o;
  o.vectors = vectorCheck->isChecked();
  o.grid = grid;
  o.expansion = jacobiCheck->isChecked();
  o.links = linkCheck->isChecked();
  o.gridlines = gridlinesSpin->value();
  deformationplot(*grc2, mean, moved, s != 0.0, mainForm->landmarkpolygons, o, style_, extent_);
  PaintBox2->update();
}

QImage Tdeformationtab::picture() const { return PaintBox2->bitmap; }

}  // namespace vemra
