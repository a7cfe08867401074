/*
 * Clusters the rows of a selection around medoids on a background task and shows the outcome in a
 * window. execute() hands run() a new selection, while the two controls hand it null, meaning the
 * held one. run() builds the distances first, on the calling thread, and moves them into the task;
 * the second callback then stores the selection, clusters and widths together and refreshes the
 * labels, grid and plot. plotsilhouette() draws from those stored fields alone, so they have to
 * come from one and the same run.
 */
#include "kmedoidsUnit.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

#include <kit/backgroundtask.h>
#include <kit/distancechoice.h>
#include <kit/distancecombo.h>
#include <kit/document.h>
#include <kit/windowkit.h>

#include "clustergrid.h"
#include "silhouette.h"
#include "silhouettetabs.h"

namespace vemra {

namespace {

// What the clustering on the background task hands back.
struct Tkmedoidsrun {
  Tkmedoidsresult found;
  TarrayD widths;  // the silhouette widths of the rows
};

}  // namespace

TkmedoidsForm::TkmedoidsForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("k-medoids clustering"));
  resize(560, 440);

  groupSpin = new QSpinBox;
  // The limit of 10 holds until the first result, which replaces it with the row count of its
  // selection.
  groupSpin->setRange(1, 10);
  groupSpin->setValue(2);
  corrCombo = new Tdistancecombo;
  wgssLabel = new QLabel(QStringLiteral("-"));
  silLabel = new QLabel(QStringLiteral("-"));
  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);
  column->addWidget(new QLabel(QStringLiteral("Number of clusters:")));
  column->addWidget(groupSpin);
  column->addWidget(new QLabel(QStringLiteral("Similarity index")));
  column->addWidget(corrCombo);
  auto* values = new QGridLayout;
  values->addWidget(new QLabel(QStringLiteral("Tot. dev:")), 0, 0);
  values->addWidget(wgssLabel, 0, 1);
  values->addWidget(new QLabel(QStringLiteral("Av. silh.:")), 1, 0);
  values->addWidget(silLabel, 1, 1);
  // The two value labels get panel as their parent only here, when their grid joins a layout that
  // is installed on it.
  column->addLayout(values);
  column->addStretch();

  results = new Tresultarea(this);
  kmedoidsGrid = results->addgrid(QStringLiteral("k-medoids"), panel);
  // Redrawn once a computation running meanwhile has ended.
  silhouette = new Tsilhouettetabs(this, results, false, [this] { busy->whenidle([this] { plotsilhouette(); }); });
  buttons = new Tstandardbuttons(this, results, QStringLiteral("kmedoids.html"));
  // The number and the index are what a computation reads.
  busy = new Tbusystate(this, {buttons->closeButton, groupSpin, corrCombo});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  connect(groupSpin, &QSpinBox::valueChanged, this, [this] { run(nullptr); });
  connect(corrCombo, &QComboBox::currentIndexChanged, this, [this] { run(nullptr); });
}

void TkmedoidsForm::execute() {
  TmyarrayP fresh = fetcharray(false);
  if (!fresh) return;
  run(std::move(fresh));
}

void TkmedoidsForm::run(TmyarrayP fresh) {
  const Tmyarray* data = fresh ? fresh.get() : arr.get();
  // Without a selection there is nothing to cluster, and a call during a computation is dropped,
  // not queued.
  if (!data || busy->processing()) return;
  const std::int32_t rows = data->numrows;
  // There can be no more medoids than rows: 5 clusters asked of 3 rows become 3.
  const auto clusters = static_cast<std::int32_t>(std::min(groupSpin->value(), rows));
  TarrayDD d;
  std::int32_t err = 0;
  // A failure returns before any member has changed, so arr still belongs to the results on show;
  // fresh is released.
  if (!buildchosen(corrCombo->item(), Tdistanceform::distance, *data, d, err, this,
                   QStringLiteral("Error in distance computation")))
    return;
  task->start(
      [d = std::move(d), rows, clusters] {
        Tkmedoidsrun run;
        run.found = kmedoids(d, rows, clusters);
        // The widths use the same distances as the clustering; the callback copies row i of the
        // matrix, with entries numbered from 1.
        run.widths = silhouettes(rows, run.found.clustering, clusters, [&d, rows](std::int32_t i, TarrayD& out) {
          for (std::int32_t j = 1; j <= rows; ++j) out[j] = d[i][j];
        });
        return run;
      },
      [this, selection = std::make_shared<TmyarrayP>(std::move(fresh)), rows, clusters](Tkmedoidsrun& run) {
        // Has to be read before the move below empties the pointer. It is false for a
        // recomputation, which leaves arr and the maximum alone.
        const bool taken = static_cast<bool>(*selection);
        if (taken) {
          arr = std::move(*selection);
          const QSignalBlocker quiet(groupSpin);  // computed with the clamped value
          // A maximum below the shown value lowers that value (5 becomes 3 for 3 rows), and the
          // valueChanged signal would otherwise call run() again.
          groupSpin->setMaximum(rows);
        }
        m = rows;
        nc = clusters;
        result = std::move(run.found);
        sil = std::move(run.widths);
        wgssLabel->setText(myfloat(result.totaldeviation, 5, 2));
        silLabel->setText(myfloat(averagesilhouette(sil, m), 5, 2));
        fillclustergrid(*kmedoidsGrid, arr->rownames, result.clustering, m);
        plotsilhouette();
        if (taken) show();
      });
}

void TkmedoidsForm::plotsilhouette() {
  // A redraw can be asked for before a first result exists; there is nothing to draw then.
  if (arr && !sil.empty()) silhouette->plotsilhouette(*arr, result.clustering, nc, sil);
}

}  // namespace vemra
