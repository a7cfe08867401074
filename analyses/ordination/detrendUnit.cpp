/*
 * Runs the analysis for a window and shows its eigenvalues, score grids and scatter plot. execute
 * fetches and checks the selection and builds a transposed table; compute analyses it in a
 * background task and, only on success, replaces the held data and result together. Changing the
 * detrending options repeats compute on the held table, while display options merely redraw the
 * held result. Labels, grids and plot all read that one result, so they have to be refreshed after
 * it is stored.
 */
#include "detrendUnit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>
#include <new>

#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/ordinationwindow.h>
#include <kit/plotpage.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <numerics/series.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

namespace vemra {

namespace {

// An empty text means accepted. The test for missing values comes first, so its message takes
// precedence over the one on size.
QString detrendrefusal(const Tmyarray& data) {
  const QString empty = novaluesrefusal(data);
  if (!empty.isEmpty()) return empty;
  if (data.numcolumns < 2 || data.numrows < 4) return QStringLiteral("At least 4 rows and 2 coumns required");
  return {};
}

// The analysis of table (M species by N samples), with a table too large for
// memory refused in its words; its iterations check for "Stop".
Tdcaresult detrendrun(const TarrayDD& table, std::int32_t M, std::int32_t N, bool detrending, std::int32_t segments,
                      const Tbackgroundtask::Treporter& reporter) {
  // Running out of memory becomes a refusal, so the window reports it the same way as a table the
  // store rejects. Other exceptions pass through.
  try {
    return detrendedcorrespondence(table, M, N, detrending, segments, [&reporter] { reporter.check(); });
  } catch (const std::bad_alloc&) {
    Tdcaresult refused;
    refused.refusal = QString::fromLatin1(notenoughmemorytext);
    return refused;
  }
}

}  // namespace

TdetrendForm::TdetrendForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // The window deletes itself when closed, so it has to be created with new.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Detrended correspondence analysis"));
  resize(640, 480);
  results = new Tresultarea(this);
  // scatterpage creates scatterBox and detrendCheck, so this has to run before the busy state
  // below is given the check box. The bitmap is read when asked for, not now.
  results->addpage(scatterpage(), QStringLiteral("Scatter plot"), [this] { return scatterBox->bitmap; });
  rowScoresGrid = results->addgrid(QStringLiteral("Row scores"));
  columnScoresGrid = results->addgrid(QStringLiteral("Column scores"));
  buttons = new Tstandardbuttons(this, results, QStringLiteral("dca.html"));
  buttons->setgraphsettings([this] {
    // There is no graph to set up until the first plot has created it.
    if (grc) showgraphsettings(*grc);
  });
  busy = new Tbusystate(this, {buttons->closeButton, detrendCheck});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
}

TdetrendForm::~TdetrendForm() { freegraph(grc); }

QWidget* TdetrendForm::scatterpage() {
  scatterBox = plotpaintbox(this, QSize(471, 414));
  QVBoxLayout* c;
  QWidget* page = plotpage(scatterBox, c);
  detrendCheck = addcheck(c, QStringLiteral("Detrending"), true);
  segmentsLabel = new QLabel(QStringLiteral("Segments"));
  MKSpin = new QSpinBox;
  // The analysis holds the value plus 4 within 14 to 50, so settings below 10 act as 10 and those
  // above 46 as 46.
  MKSpin->setRange(2, 99);
  MKSpin->setValue(26);
  auto* segments = new QHBoxLayout;
  segments->addWidget(segmentsLabel);
  segments->addWidget(MKSpin);
  c->addLayout(segments);
  auto* table = new QGridLayout;
  table->addWidget(new QLabel(QStringLiteral("Axis")), 0, 0);
  table->addWidget(new QLabel(QStringLiteral("Eigenvalue")), 0, 1);
  // Pointers to the members let the loop both create each label and store it for showlabels.
  QLabel** labels[4] = {&e1Label, &e2Label, &e3Label, &e4Label};
  for (int k = 1; k <= 4; ++k) {
    table->addWidget(new QLabel(QString::number(k)), k, 0);
    *labels[k - 1] = new QLabel(QStringLiteral("e%1Label").arg(k));
    table->addWidget(*labels[k - 1], k, 1);
  }
  c->addLayout(table);
  axisCheck = addcheck(c, QStringLiteral("Axes 2+3"));
  checks = addrowcolumnchecks(c);
  c->addStretch();
  // Display options act at once on the results held, also during a new run
  // (which works in its own temporaries and replaces them only at its end).
  const auto redraw = [this] {
    if (computed) columnsplot();
  };
  setdisplayonly({axisCheck});
  connect(axisCheck, &QCheckBox::toggled, this, redraw);
  for (QCheckBox* box : checks.all()) connect(box, &QCheckBox::toggled, this, redraw);
  // The spin box follows the check box at once, but the new run waits for the current one to end.
  // Before the first result there is nothing to recompute, and the options simply apply to the
  // next execute.
  const auto recompute = [this] {
    followdetrending();
    busy->whenidle([this] {
      if (computed) compute(nullptr, {});
    });
  };
  connect(detrendCheck, &QCheckBox::toggled, this, recompute);
  connect(MKSpin, &QSpinBox::valueChanged, this, recompute);
  return page;
}

void TdetrendForm::execute() {
  TmyarrayP fresh = fetchaccepted(detrendrefusal);
  if (!fresh) return;
  // Done before the copy below, so that the table and the data kept for plotting hold the same
  // values.
  imputecolmeans(fresh->arr);
  // The analysis wants species first, so columns become the first index and rows the second, both
  // from 1.
  TarrayDD table(fresh->numcolumns + 1, fresh->numrows + 1);
  for (std::int32_t i = 1; i <= fresh->numrows; ++i)
    for (std::int32_t j = 1; j <= fresh->numcolumns; ++j) table[j][i] = fresh->arr[i][j];
  compute(std::move(fresh), std::move(table));
}

void TdetrendForm::compute(TmyarrayP fresh, TarrayDD freshtable) {
  // A null fresh means a new run on the data already held. Handing fresh over to the shared
  // pointer below does not move the object itself, so this reference stays valid while the
  // captures are made.
  const Tmyarray& data = fresh ? *fresh : *arr;
  // Shared and constant: the task reads it, and the handler that ends the run can still store it
  // afterwards.
  const auto table = std::make_shared<const TarrayDD>(fresh ? std::move(freshtable) : dcarr);
  // "Segments" waits with the other options; it follows detrending again
  // at the end.
  MKSpin->setEnabled(false);
  show();
  // The options are read here and captured by value, so the task does not touch the widgets.
  task->startstoppable(
      [table, M = data.numcolumns, N = data.numrows, detrending = detrendCheck->isChecked(),
       segments = MKSpin->value()](const Tbackgroundtask::Treporter& reporter) {
        return detrendrun(*table, M, N, detrending, segments, reporter);
      },
      [this, table, fresh = std::shared_ptr<Tmyarray>(std::move(fresh))](Tdcaresult& found) {
        followdetrending();
        // After a refusal the earlier data, table and result all stay as they were and still
        // belong together.
        if (!showrunboxes(found.warnings, found.refusal)) return;
        // Only a run on a new selection replaces the data; a recomputation already used what is
        // held.
        if (fresh) {
          arr = std::make_unique<Tmyarray>(std::move(*fresh));
          dcarr = *table;
        }
        result = std::move(found);
        computed = true;
        show();
        showlabels();
        fillgrid();
        columnsplot();
      },
      [this] { followdetrending(); });
}

void TdetrendForm::followdetrending() {
  MKSpin->setEnabled(detrendCheck->isChecked());
  segmentsLabel->setEnabled(detrendCheck->isChecked());
}

void TdetrendForm::showlabels() {
  QLabel* labels[4] = {e1Label, e2Label, e3Label, e4Label};
  // Axes after a failed one have no eigenvalue to show.
  for (int k = 1; k <= 4; ++k)
    labels[k - 1]->setText(k <= result.axes ? myfloat(result.eig[k], 4, 2) : QStringLiteral("N/A"));
}

namespace {

// Names and the integer scores of axes 1..3 of the rows (or columns) that
// have one; the others keep empty cells.
void filldcascores(Tgrid& g, std::int32_t n, std::int32_t axes, const QStringList& names,
                   const Tvector<std::int32_t>* scores, const Tvector<char>& has) {
  g.beginupdate();
  g.setcolcount(4);
  g.setrowcount(n + 1);
  // Rows without scores and axes not extracted are skipped below, so old text would remain there
  // without this.
  g.clearcells(0, 0, 3, n);
  for (int k = 1; k <= 3; ++k) g.setcell(k, 0, QStringLiteral("Axis ") + QString::number(k));
  for (std::int32_t i = 1; i <= n; ++i) {
    g.setcell(0, i, names.value(i - 1));
    if (!has[i]) continue;
    // These are the integer scores, 100 times the computed ones. Axis 4 appears only through its
    // eigenvalue.
    for (int k = 1; k <= std::min(axes, 3); ++k) g.setcell(k, i, myfloat(scores[k][i], 5, 2));
  }
  g.endupdate();
}

// The scores of one axis as plot coordinates; missing where there is none.
TarrayD dcacoordinates(const Tvector<std::int32_t>& scores, const Tvector<char>& has, bool axis, std::int32_t n) {
  TarrayD v(n + 1);
  // Passing axis as false blanks a whole axis that was not extracted, whose stored zeros would
  // otherwise plot as points at the origin.
  for (std::int32_t i = 1; i <= n; ++i) v[i] = axis && has[i] ? scores[i] : missingvalue;
  return v;
}

}  // namespace

// Rows of the data are the samples and columns the species, matching the transposition in execute.
void TdetrendForm::fillgrid() {
  filldcascores(*rowScoresGrid, result.dcaN, result.axes, arr->rownames, result.sample, result.hassample);
  filldcascores(*columnScoresGrid, result.dcaM, result.axes, arr->colnames, result.species, result.hasspecies);
}

void TdetrendForm::columnsplot() {
  if (!computed) return;
  // The graph is created at the first plot and kept, so later calls only clear and refill it.
  if (!grc) {
    grc = newboxgraph(*scatterBox, this, [this] { columnsplot(); });
    grc->axes = true;
  }
  grcontext& g = *grc;
  cleargraph(g);
  // Plots axes 1 and 2, or 2 and 3 when the box is checked.
  const int a = axisCheck->isChecked() ? 2 : 1, b = a + 1;
  g.xlabeltext = QStringLiteral("Axis ") + QString::number(a);
  g.ylabeltext = QStringLiteral("Axis ") + QString::number(b);
  updatescale(g);
  const Tdcaresult& r = result;
  Trowcolumnpoints p;
  p.rx = dcacoordinates(r.sample[a], r.hassample, a <= r.axes, r.dcaN);
  p.ry = dcacoordinates(r.sample[b], r.hassample, b <= r.axes, r.dcaN);
  p.cx = dcacoordinates(r.species[a], r.hasspecies, a <= r.axes, r.dcaM);
  p.cy = dcacoordinates(r.species[b], r.hasspecies, b <= r.axes, r.dcaM);
  p.colnames = arr->colnames;
  plotrowsandcolumns(g, p, *arr, rowcolumnoptions(checks, Trowcolumnorder::columnsfirst));
  autoscale(g, true, true);
  plot(g);
  scatterBox->update();
}

}  // namespace vemra
