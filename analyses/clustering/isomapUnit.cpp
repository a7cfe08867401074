#include "isomapUnit.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>

#include <kit/windowkit.h>

#include "embedding.h"
#include "embeddingtabs.h"
#include "isomap.h"

namespace vemra {

TisomapForm::TisomapForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("ISOMAP"));
  resize(680, 520);

  results = new Tresultarea(this);
  scatter = new Tembeddingtabs(this, results, 461, 429);
  embednNumber = new QSpinBox;
  embednNumber->setRange(1, 2000);
  embednNumber->setValue(50);
  scatter->options->addWidget(new QLabel(QStringLiteral("Embed neighbors:")));
  scatter->options->addWidget(embednNumber);

  buttons = new Tstandardbuttons(this, results, QStringLiteral("isomap.html"));
  busy = new Tbusystate(this, {buttons->closeButton, scatter->settingsPanel});
  scatter->setbusy(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  connect(scatter->recomputeButton, &QPushButton::clicked, this, &TisomapForm::recompute);
}

void TisomapForm::execute() {
  if (!scatter->takeselection(QStringLiteral("ISOMAP handles maximum 10000 rows"))) return;
  embednNumber->setValue(embedneighbourspreset(scatter->arr->numrows));
  show();
}

// The grid shows the unit eigenvectors, the plot the principal coordinates:
// each component times the root of its eigenvalue. An eigenvalue below 0
// (geodesic distances need not be Euclidean) has no root, and one of 0 (rows
// on a line leave the second so) no direction: their axis is drawn at 0.
void TisomapForm::recompute() {
  if (!scatter->arr || busy->processing()) return;
  const std::int32_t n = scatter->arr->numrows, k = embednNumber->value();
  scatter->recompute([n, k](TarrayDD& distances, const Tbackgroundtask::Treporter& reporter) {
    Tisomapresult r = isomap(distances, n, k, [&reporter](int percent) { reporter.progress(percent); });
    Tembeddingscores s;
    if (!r.connected) {
      s.refusal = QStringLiteral("The neighbor graph is not connected: increase \"Embed neighbors\"");
      return s;
    }
    s.x = TarrayD(n + 1);
    s.y = TarrayD(n + 1);
    for (std::int32_t row = 1; row <= n; ++row) {
      s.x[row] = r.coordinates[row][1];
      s.y[row] = r.coordinates[row][2];
    }
    s.grid = std::move(r.ordvecs);
    s.warnings = std::move(r.warnings);
    s.eigenvalues = std::move(r.d);
    return s;
  });
}

}  // namespace vemra
