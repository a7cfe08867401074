#include "kmeansUnit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include <kit/backgroundtask.h>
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

// What the partition on the background task hands back.
struct Tkmeansrun {
  Tkmeansresult found;
  TarrayD widths;  // the silhouette widths of the rows
};

// The silhouette widths of the partition of the rows 1..n of x (columns
// 1..d) into nc clusters. The widths are ratios of distances: taken in the
// unit of the clustering, whose squared differences do not underflow.
TarrayD kmeanssilhouettes(const TarrayDD& x, std::int32_t n, std::int32_t d, const Tkmeansresult& found,
                          std::int32_t nc) {
  const double unit = std::ldexp(1.0, found.unitexponent);
  return silhouettes(n, found.c, nc, [&x, n, d, unit](std::int32_t i, TarrayD& out) {
    for (std::int32_t j = 1; j <= n; ++j) {
      double s = 0;
      for (std::int32_t v = 1; v <= d; ++v) {
        const double diff = (x[i][v] - x[j][v]) * unit;
        s += diff * diff;
      }
      out[j] = std::sqrt(s);
    }
  });
}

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
  // Redrawn once a computation running meanwhile has ended.
  silhouette = new Tsilhouettetabs(this, results, true, [this] { busy->whenidle([this] { plotsilhouette(); }); });
  buttons = new Tstandardbuttons(this, results, QStringLiteral("kmeans.html"));
  busy = new Tbusystate(this, {buttons->closeButton, computeButton, groupSpin, seedCombo});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  // A change made during a run partitions again once it has ended.
  connect(groupSpin, &QSpinBox::valueChanged, this, &TkmeansForm::runall);
  connect(seedCombo, &QComboBox::currentIndexChanged, this,
          [this] { busy->whenidle([this] { seedComboChange(); }); });
  connect(computeButton, &QPushButton::clicked, this, &TkmeansForm::runall);
}

void TkmeansForm::execute() {
  TmyarrayP fresh = fetcharray(false);
  if (!fresh) return;
  imputecolmeans(fresh->arr);
  {
    const QSignalBlocker quiet(groupSpin);  // the run follows
    groupSpin->setMaximum(fresh->numrows);
  }
  run(std::move(fresh));
}

// A numbered seed restarts the generator there and discards one draw of
// range 1000; "None" leaves it where it stands. The run draws from a copy
// taken as it starts, after the seeding.
void TkmeansForm::seedComboChange() {
  const int seed = seedCombo->currentIndex();
  if (seed > 0) {
    setruntimeseed(static_cast<std::uint32_t>(seed));
    runtimerandom(1000);
  }
  setcomputeenabled();
  if (arr) run(arr);
}

void TkmeansForm::setcomputeenabled() { computeButton->setEnabled(seedCombo->currentIndex() == 0); }

void TkmeansForm::runall() {
  busy->whenidle([this] {
    if (arr) run(arr);
  });
}

void TkmeansForm::run(std::shared_ptr<const Tmyarray> selection) {
  const std::int32_t rows = selection->numrows, columns = selection->numcolumns;
  const std::int32_t clusters = groupSpin->value();
  task->start(
      [selection, rows, columns, clusters] {
        Tkmeansrun run;
        run.found = kmeans(selection->arr, rows, columns, clusters);
        run.widths = kmeanssilhouettes(selection->arr, rows, columns, run.found, clusters);
        return run;
      },
      [this, selection, clusters](Tkmeansrun& run) {
        // The end of the run enables "Recompute", the requests made meanwhile
        // run before it has: its state is set after both, unless a request
        // began another run, whose end sets it.
        busy->whenidle([this] {
          QTimer::singleShot(0, this, [this] {
            if (!busy->processing()) setcomputeenabled();
          });
        });
        arr = selection;
        n = arr->numrows;
        d = arr->numcolumns;
        nc = clusters;
        result = std::move(run.found);
        sil = std::move(run.widths);
        silLabel->setText(kmeansnumber(averagesilhouette(sil, n)));
        fillgrid();
        plotsilhouette();
        show();
      });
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
