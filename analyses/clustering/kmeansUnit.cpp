#include "kmeansUnit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/windowkit.h>
#include <numerics/runtimerandom.h>
#include <numerics/series.h>

#include "clustergrid.h"
#include "silhouette.h"
#include "silhouettetabs.h"

namespace vemra {

namespace {

QString kmeansnumber(double x) { return myfloat(x, 5, 2); }

}  // namespace

TkmeansForm::TkmeansForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("k-means clustering"));
  resize(560, 440);

  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);
  groupSpin = addspin(column, QStringLiteral("Number of clusters:"), 1, 10, 2);
  QStringList seeds{QStringLiteral("None")};
  for (int s = 1; s <= 20; ++s) seeds << QString::number(s);
  seedCombo = addcombo(column, QStringLiteral("Random seed:"), seeds);
  computeButton = new QPushButton(QStringLiteral("Recompute"));
  column->addWidget(computeButton);
  // The figures show "-" until the first partition.
  auto* values = new QGridLayout;
  wgssLabel = addgridvalue(values, QStringLiteral("WGSS:"));
  fLabel = addgridvalue(values, QStringLiteral("F:"));
  varLabel = addgridvalue(values, QStringLiteral("Var %:"));
  silLabel = addgridvalue(values, QStringLiteral("Av. silh.:"));
  for (QLabel* value : {wgssLabel, fLabel, varLabel, silLabel}) value->setText(QStringLiteral("-"));
  column->addLayout(values);
  column->addStretch();

  results = new Tresultarea(this);
  kmeansGrid = results->addgrid(QStringLiteral("k-means"), panel);
  silhouette = new Tsilhouettetabs(this, results, true, [this] { plotsilhouette(); });
  buttons = new Tstandardbuttons(this, results, QStringLiteral("kmeans.html"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addWidget(buttons, 0, Qt::AlignLeft);

  connect(groupSpin, &QSpinBox::valueChanged, this, [this](int value) {
    nc = value;
    runall();
  });
  connect(seedCombo, &QComboBox::currentIndexChanged, this, &TkmeansForm::seedComboChange);
  connect(computeButton, &QPushButton::clicked, this, &TkmeansForm::runall);
}

void TkmeansForm::execute() {
  TmyarrayP fresh = fetcharray(false);
  if (!fresh) return;
  imputecolmeans(fresh->arr);
  arr = std::move(fresh);
  computeButton->setEnabled(seedCombo->currentIndex() == 0);
  n = arr->numrows;
  d = arr->numcolumns;
  {
    const QSignalBlocker quiet(groupSpin);  // the run follows
    groupSpin->setMaximum(n);
  }
  nc = groupSpin->value();
  runall();
  show();
}

// A numbered seed restarts the generator there and discards one draw of
// range 1000; "None" leaves it where it stands.
void TkmeansForm::seedComboChange() {
  const int seed = seedCombo->currentIndex();
  if (seed > 0) {
    setruntimeseed(static_cast<std::uint32_t>(seed));
    runtimerandom(1000);
  }
  computeButton->setEnabled(seed == 0);
  runall();
}

void TkmeansForm::runall() {
  if (!arr) return;
  compute();
  computesilhouette();
  fillgrid();
  plotsilhouette();
}

void TkmeansForm::compute() { result = kmeans(arr->arr, n, d, nc); }

void TkmeansForm::computesilhouette() {
  const TarrayDD& x = arr->arr;
  // The widths are ratios of distances: taken in the unit of the clustering,
  // whose squared differences do not underflow.
  const double unit = std::ldexp(1.0, result.unitexponent);
  sil = silhouettes(n, result.c, nc, [this, &x, unit](std::int32_t i, TarrayD& out) {
    for (std::int32_t j = 1; j <= n; ++j) {
      double s = 0;
      for (std::int32_t v = 1; v <= d; ++v) {
        const double diff = (x[i][v] - x[j][v]) * unit;
        s += diff * diff;
      }
      out[j] = std::sqrt(s);
    }
  });
  silLabel->setText(kmeansnumber(averagesilhouette(sil, n)));
}

void TkmeansForm::fillgrid() {
  fillclustergrid(*kmeansGrid, arr->rownames, result.c, n);
  const double wgss = result.wgss, totss = result.totss;
  wgssLabel->setText(kmeansnumber(kmeansownunit(result, wgss)));
  if (nc == 1) {
    fLabel->setText(QStringLiteral("0"));
    varLabel->setText(QStringLiteral("0"));
  } else if (wgss != 0) {
    fLabel->setText(kmeansnumber((totss - wgss) / wgss));
    varLabel->setText(kmeansnumber((totss - wgss) * 100 / totss));
  } else {
    fLabel->setText(QStringLiteral("inf"));
    varLabel->setText(QStringLiteral("100"));
  }
}

void TkmeansForm::plotsilhouette() {
  if (arr && !sil.empty()) silhouette->plotsilhouette(*arr, result.c, nc, sil);
}

}  // namespace vemra
