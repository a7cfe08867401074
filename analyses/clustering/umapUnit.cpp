/*
 * Collects settings for a two-dimensional embedding and runs it on the selected rows. Opening the
 * window takes a selection and resets both neighbour counts from its row count, but computes
 * nothing. A press of the recompute button copies the controls into a plain options value and
 * hands the scatter object a function that turns distances into scores. That object holds the
 * selection, while the shared busy state blocks a second run during processing.
 */
#include "umapUnit.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <kit/plotpage.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/numberbox.h>

#include "embedding.h"
#include "embeddingtabs.h"

namespace vemra {

TumapForm::TumapForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("UMAP"));
  resize(700, 540);

  results = new Tresultarea(this);
  // The result area must exist first, because the scatter tabs and the standard buttons are both
  // built on it.
  scatter = new Tembeddingtabs(this, results, 481, 444);
  auto* method = new QGroupBox(QStringLiteral("Method"));
  spectralRadio = new QRadioButton(QStringLiteral("Spectral embedding"), method);
  umapRadio = new QRadioButton(QStringLiteral("UMAP"), method);
  spectralRadio->setChecked(true);
  auto* radios = new QVBoxLayout(method);
  radios->addWidget(spectralRadio);
  radios->addWidget(umapRadio);
  embednNumber = spinbox(0, 9999, 50);
  kernelCheck = new QCheckBox(QStringLiteral("Embed kernel"));
  umapnNumber = spinbox(0, 9999, 15);
  mindistNumber = new Tnumberbox;
  mindistNumber->setDecimals(3);
  mindistNumber->setRange(0, 100);
  mindistNumber->setSingleStep(0.05);
  mindistNumber->setValue(0.2);
  iterNumber = spinbox(0, 9999, 100);

  scatter->options->addWidget(method);
  auto* counts = new QGridLayout;
  const auto addrow = [counts](const char* caption, QWidget* control) {
    // The row number is read before either widget is added, so caption and control land side by
    // side.
    const int row = counts->rowCount();
    counts->addWidget(new QLabel(QString::fromLatin1(caption)), row, 0);
    counts->addWidget(control, row, 1);
  };
  addrow("Embed neighbors:", embednNumber);
  counts->addWidget(kernelCheck, counts->rowCount(), 0, 1, 2);
  addrow("UMAP neighbors:", umapnNumber);
  addrow("Min dist:", mindistNumber);
  addrow("UMAP iterations:", iterNumber);
  scatter->options->addLayout(counts);

  buttons = new Tstandardbuttons(this, results, QStringLiteral("umap.html"));
  // The busy state needs controls owned by the buttons and the scatter tabs, so it is made after
  // both and handed back to the tabs through setbusy.
  busy = new Tbusystate(this, {buttons->closeButton, scatter->settingsPanel});
  scatter->setbusy(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  connect(scatter->recomputeButton, &QPushButton::clicked, this, &TumapForm::recompute);
  // One connection is enough: the two radios share a parent and exclude each other, so choosing
  // either one toggles this one.
  connect(spectralRadio, &QRadioButton::toggled, this, &TumapForm::spectralRadioChange);
  // The initial setChecked ran before the connection, so the dependent controls are set once by
  // hand.
  spectralRadioChange();
}

void TumapForm::execute() {
  if (!scatter->takeselection(QStringLiteral("UMAP handles maximum 10000 rows"))) return;
  const std::int32_t n = scatter->arr->numrows;
  // Each new selection overwrites the neighbour counts typed earlier; the method, kernel, distance
  // and iteration settings stay.
  embednNumber->setValue(embedneighbourspreset(n));
  umapnNumber->setValue(umapneighbourspreset(n));
  show();
}

Tumapoptions TumapForm::options() const {
  Tumapoptions o;
  o.method = umapRadio->isChecked() ? Tumapmethod::umap : Tumapmethod::spectral;
  o.embedneighbours = embednNumber->value();
  o.kernel = kernelCheck->isChecked();
  o.umapneighbours = umapnNumber->value();
  o.mindist = mindistNumber->value();
  o.iterations = iterNumber->value();
  return o;
}

void TumapForm::recompute() {
  if (!scatter->arr || busy->processing()) return;
  const Tumapoptions o = options();
  // A row without a neighbour has no degree to normalise the graph by.
  if (o.embedneighbours < 1) {
    dialogs().showerror(QStringLiteral("Embed neighbors must be at least 1"));
    return;
  }
  const std::int32_t n = scatter->arr->numrows;
  // Options and row count are captured by value, so the computation reads no widget.
  scatter->recompute([o, n](TarrayDD& distances, const Tbackgroundtask::Treporter& reporter) {
    Tumapresult embedded = umap(distances, n, o, [&reporter](int percent) { reporter.progress(percent); });
    Tembeddingscores s;
    s.grid = std::move(embedded.yfinal);
    s.warnings = std::move(embedded.warnings);
    // Slot 0 is unused, hence n + 1. The loop reads s.grid because yfinal has already been moved
    // out.
    s.x = TarrayD(n + 1);
    s.y = TarrayD(n + 1);
    for (std::int32_t r = 1; r <= n; ++r) {
      s.x[r] = s.grid[r][1];
      s.y[r] = s.grid[r][2];
    }
    return s;
  });
}

// The UMAP options do nothing for the spectral embedding.
void TumapForm::spectralRadioChange() {
  const bool umap = !spectralRadio->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(umapnNumber), static_cast<QWidget*>(mindistNumber),
                     static_cast<QWidget*>(iterNumber)})
    w->setEnabled(umap);
}

}  // namespace vemra
