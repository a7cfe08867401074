#include "isomapUnit.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

#include <app/windowkit.h>

#include "distancechoice.h"
#include "distancecombo.h"
#include "embedding.h"
#include "embeddingtabs.h"

namespace vemra {

TisomapForm::TisomapForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("ISOMAP"));
  resize(680, 520);

  results = new Tresultarea(this);
  scatter = new Tembeddingtabs(this, results, 461, 429, [this] { columnsplot(); });
  corrCombo = new Tdistancecombo;
  embednNumber = new QSpinBox;
  embednNumber->setRange(1, 2000);
  embednNumber->setValue(50);
  QVBoxLayout* o = scatter->options;
  o->addWidget(new QLabel(QStringLiteral("Similarity index")));
  o->addWidget(corrCombo);
  o->addWidget(new QLabel(QStringLiteral("Embed neighbors:")));
  o->addWidget(embednNumber);

  buttons = new Tstandardbuttons(this, results, QStringLiteral("isomap.html"));
  busy = new Tbusystate(this, {buttons->closeButton, scatter->recomputeButton});
  scatter->setbusy(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  connect(scatter->recomputeButton, &QPushButton::clicked, this, &TisomapForm::recompute);
}

void TisomapForm::execute() {
  if (busy->processing()) return;
  TmyarrayP fresh = fetchembedding(QStringLiteral("ISOMAP handles maximum 10000 rows"));
  if (!fresh) return;
  arr = std::move(fresh);
  n = arr->numrows;
  dims = arr->numcolumns;
  computed = false;
  dist = TarrayDD();
  result = Tisomapresult();
  scatter->clear();
  embednNumber->setValue(embedneighbourspreset(n));
  show();
}

void TisomapForm::recompute() {
  if (!arr || busy->processing()) return;
  TarrayDD d;
  std::int32_t err = 0;
  if (!buildchosen(corrCombo->item(), Tdistanceform::distance, *arr, d, err, this)) return;
  Tisomapresult r;
  {
    Tbusystate::Trun run(*busy);
    r = isomap(d, n, embednNumber->value(), [this](int percent) { busy->progress(percent); });
  }
  dist = std::move(d);
  result = std::move(r);
  computed = true;
  scatter->fillscores(arr->rownames, result.ordvecs, n);
  columnsplot();
}

// The principal coordinates: each component times the root of its eigenvalue.
void TisomapForm::columnsplot() {
  if (!computed) return;
  TarrayD x(n + 1), y(n + 1);
  for (std::int32_t r = 1; r <= n; ++r) {
    x[r] = result.ordvecs[r][1] * std::sqrt(result.d[1]);
    y[r] = result.ordvecs[r][2] * std::sqrt(result.d[2]);
  }
  scatter->columnsplot(x, y, *arr, dist);
}

}  // namespace vemra
