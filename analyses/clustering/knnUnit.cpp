#include "knnUnit.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <kit/distancechoice.h>
#include <kit/distancecombo.h>
#include <kit/document.h>
#include <kit/windowkit.h>

#include "classifierwindow.h"
#include "knn.h"

namespace vemra {

TknnForm::TknnForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("K-nearest neigbors classification"));
  resize(520, 400);

  kSpin = new QSpinBox;
  kSpin->setRange(1, 20);
  kSpin->setValue(2);
  corrCombo = new Tdistancecombo;
  auto* weighting = new QGroupBox(QStringLiteral("Weighting"));
  noneRadio = new QRadioButton(QStringLiteral("None"));
  inverseRadio = new QRadioButton(QStringLiteral("Inverse"));
  dudaniRadio = new QRadioButton(QStringLiteral("Dudani 1976"));
  gouRadio = new QRadioButton(QStringLiteral("Gou et al."));
  dudaniRadio->setChecked(true);
  auto* radios = new QVBoxLayout(weighting);
  for (QRadioButton* r : {noneRadio, inverseRadio, dudaniRadio, gouRadio}) radios->addWidget(r);
  computeButton = new QPushButton(QStringLiteral("Recompute"));

  auto* panel = new QWidget;
  auto* options = new QVBoxLayout(panel);
  options->setContentsMargins(0, 0, 0, 0);
  options->addWidget(new QLabel(QStringLiteral("Neighbors K:")));
  options->addWidget(kSpin);
  options->addWidget(new QLabel(QStringLiteral("Distance index")));
  options->addWidget(corrCombo);
  options->addWidget(weighting);
  options->addWidget(computeButton);
  jackLabel = addcorrectrow(options);
  options->addStretch();

  results = new Tresultarea(this);
  knnGrid = results->addgrid(QStringLiteral("Classifications"), panel);
  buttons = new Tstandardbuttons(this, results, QStringLiteral("knn.html"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addWidget(buttons, 0, Qt::AlignLeft);

  connect(computeButton, &QPushButton::clicked, this, &TknnForm::compute);
}

void TknnForm::execute() {
  TmyarrayP fresh = fetchclassifierarray();
  if (!fresh) return;
  // k can be at most the number of training rows less 1, so that every
  // training row left out still has k neighbours.
  const int maxk = static_cast<int>(classifierrows(*fresh).training.size()) - 1;
  if (classifywith(*fresh, std::min(kSpin->value(), maxk))) {
    kSpin->setMaximum(maxk);
    arr = std::move(fresh);
  }
  show();
}

void TknnForm::compute() {
  if (arr) classifywith(*arr, kSpin->value());
}

bool TknnForm::classifywith(const Tmyarray& a, int k) {
  TarrayDD D;
  std::int32_t err = 0;
  if (!buildchosen(corrCombo->item(), Tdistanceform::distance, a, D, err, this,
                   QStringLiteral("Error in distance computation")))
    return false;
  const Tknnweighting weighting = noneRadio->isChecked()      ? Tknnweighting::none
                                  : inverseRadio->isChecked() ? Tknnweighting::inverse
                                  : gouRadio->isChecked()     ? Tknnweighting::gou
                                                              : Tknnweighting::dudani;
  const Tknn result = knn(D, a.group1nums, a.numrows, a.numgroups1, k, weighting);
  showclassifications(*knnGrid, a, result.classifications);
  jackLabel->setText(myfloat(result.jackknife, 4, 2));
  return true;
}

}  // namespace vemra
