/*
 * Shows a canonical correspondence analysis as a triplot and tables, with an optional permutation
 * test of its eigenvalues. execute hands the analysis to the triplot tab, whose callback shows the
 * window, draws the plot and fills the scores and eigenvalues; permutation starts a second task
 * from the result held. Drawing and table code reads arr and result together, so both must belong
 * to the same run. In arr, columns 1..M are the environmental variables and the next P the counts;
 * rows 1..N are ordinary and the next Nmyst are mystery rows.
 */
#include "ccaUnit.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <graph/paintbox.h>
#include <platform/dialogs.h>
#include <platform/grid.h>
#include <platform/numberbox.h>

#include "blocksizewindow.h"
#include "triplottab.h"

namespace vemra {

namespace {

const Tblocktexts ccatexts{
    QStringLiteral("Canonical correspondence"), QStringLiteral("No. of environ. vars:"),
    QStringLiteral("At least 2 rows, 2 envir. and 2 count data columns required"),
    QStringLiteral("Mystery rows (all ? for environmental variables) must be at the bottom of the matrix")};

}  // namespace

TccaForm::TccaForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Canonical Correspondence"));
  resize(720, 540);
  results = new Tresultarea(this);
  scatter = new Ttriplottab(this, results, 480, 414, QStringLiteral("Triplot"), false);
  triplotSpin = new Tnumberbox;
  triplotSpin->setRange(0.5, 9.5);
  triplotSpin->setSingleStep(0.5);
  triplotSpin->setDecimals(1);
  triplotSpin->setValue(1.0);
  scatter->options->addWidget(new QLabel(QStringLiteral("Triplot amp:")));
  scatter->options->addWidget(triplotSpin);
  scoresGrid = results->addgrid(QStringLiteral("Scores"));
  eigenvalueGrid = results->addgrid(QStringLiteral("Eigenvalues"));
  auto* panel = new QWidget;
  auto* row = new QHBoxLayout(panel);
  permNumber = new QSpinBox;
  permNumber->setRange(0, 9999999);
  permNumber->setValue(999);
  permButton = new QPushButton(QStringLiteral("Compute"));
  traceLabel = new QLabel(QStringLiteral("-"));
  tracepLabel = new QLabel(QStringLiteral("-"));
  row->addWidget(new QLabel(QStringLiteral("N:")));
  row->addWidget(permNumber);
  row->addWidget(permButton);
  row->addWidget(new QLabel(QStringLiteral("Trace:")));
  row->addWidget(traceLabel);
  row->addWidget(new QLabel(QStringLiteral("Trace p:")));
  row->addWidget(tracepLabel);
  row->addStretch();
  permutationGrid = results->addgrid(QStringLiteral("Permutation"), panel, true);

  buttons = new Tstandardbuttons(this, results, QStringLiteral("cca.html"));
  setdisplayonly({triplotSpin});
  // The order of these steps matters: the busy state takes the close button made just above, the
  // task takes the busy state, and the tab is handed both before execute can start a run through
  // it.
  busy = new Tbusystate(this, {buttons->closeButton, permNumber, permButton});
  scatter->busy = busy;
  task = new Tbackgroundtask(busy);
  scatter->task = task;
  scatter->scatplot = [this] { scatplot(); };
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  connect(triplotSpin, &QDoubleSpinBox::valueChanged, scatter, &Ttriplottab::changed);
  // Species and site scores depend on the scaling box, so the scores grid has to be refilled with
  // it. The eigenvalue grid reads nothing from the box and needs no refill.
  scatter->refillon(scatter->scalingCheck, [this] { fillgrid1(); });
  connect(permButton, &QPushButton::clicked, this, &TccaForm::permutation);
}

void TccaForm::execute() {
  scatter->run(ccatexts, canonicalcorrespondence, arr, result, [this] {
    show();
    scatplot();
    fillgrid1();
    fillgrid2();
  });
}

void TccaForm::scatplot() {
  const Tccaresult& r = result;
  const Ttriplotoptions o = scatter->current();
  const bool type2 = scatter->scalingCheck->isChecked();
  const double amp = triplotSpin->value();
  Ttriplotpoints p;
  // Points are numbered from 1 and entry 0 stays unused, hence the extra element in each array.
  p.cx = TarrayD(r.P + 1);
  p.cy = TarrayD(r.P + 1);
  for (std::int32_t j = 1; j <= r.P; ++j) {
    p.cx[j] = ccaspeciesscore(r, j, o.a1, type2);
    p.cy[j] = ccaspeciesscore(r, j, o.a2, type2);
  }
  // The name list counts from 0, so with M = 3 the list from entry 3 on starts at the fourth
  // column, which is species 1.
  p.colnames = arr->colnames.mid(r.M);
  const std::int32_t n = r.N + r.Nmyst;
  p.sx = TarrayD(n + 1);
  p.sy = TarrayD(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    p.sx[i] = ccasitescore(r, i, o.a1, type2);
    p.sy[i] = ccasitescore(r, i, o.a2, type2);
  }
  p.ex = TarrayD(r.M + 1);
  p.ey = TarrayD(r.M + 1);
  for (std::int32_t k = 1; k <= r.M; ++k) {
    // The amplification stretches only the environmental variables, and only in the plot: a value
    // of 0.4 at amp 2.5 is drawn at 1.0, while fillgrid1 lists 0.4.
    p.ex[k] = r.Cor[k][o.a1] * amp;
    p.ey[k] = r.Cor[k][o.a2] * amp;
  }
  p.envnames = arr->colnames.mid(0, r.M);
  scatter->draw(p, *arr);
}

void TccaForm::fillgrid1() {
  const Tccaresult& r = result;
  const bool type2 = scatter->scalingCheck->isChecked();
  Tgrid& g = *scoresGrid;
  g.beginupdate();
  // One heading row plus a row for each species, site and variable: P = 5, N = 10, Nmyst = 2 and M
  // = 3 make 21 rows.
  g.setrowcount(r.P + r.N + r.Nmyst + r.M + 1);
  g.setcolcount(r.numaxes + 1);
  for (std::int32_t a = 1; a <= r.numaxes; ++a) g.setcell(a, 0, QStringLiteral("Axis ") + QString::number(a));
  std::int32_t row = 0;
  // Advances the row before writing, so heading row 0 is left alone. The order of the three loops
  // below is therefore the order of the table.
  auto put = [&](const QString& name, const std::function<double(std::int32_t)>& score) {
    ++row;
    g.setcell(0, row, name);
    for (std::int32_t a = 1; a <= r.numaxes; ++a) g.setcell(a, row, myfloat(score(a), 6, 2));
  };
  for (std::int32_t j = 1; j <= r.P; ++j)
    put(arr->colnames.value(r.M + j - 1), [&](std::int32_t a) { return ccaspeciesscore(r, j, a, type2); });
  for (std::int32_t i = 1; i <= r.N + r.Nmyst; ++i)
    put(arr->rownames.value(i - 1), [&](std::int32_t a) { return ccasitescore(r, i, a, type2); });
  for (std::int32_t k = 1; k <= r.M; ++k)
    put(arr->colnames.value(k - 1), [&](std::int32_t a) { return r.Cor[k][a]; });
  g.endupdate();
}

void TccaForm::fillgrid2() {
  const Tccaresult& r = result;
  // The sum covers the listed axes, so the third column adds up to 100 before rounding.
  // Eigenvalues 0.3 and 0.1 with a total inertia of 0.8 give 75 and 25 % of the constrained
  // inertia, but 37.5 and 12.5 % of the total.
  double constrained = 0.0;
  for (std::int32_t a = 1; a <= r.numaxes; ++a) constrained += r.lambda[a];
  Tgrid& g = *eigenvalueGrid;
  g.beginupdate();
  g.setrowcount(r.numaxes + 1);
  g.setcolcount(4);
  const QStringList heads{"Axis", "Eigenvalue", "% of constr. in.", "% of total inertia"};
  for (int c = 0; c < 4; ++c) g.setcell(c, 0, heads[c]);
  for (std::int32_t a = 1; a <= r.numaxes; ++a) {
    g.setcell(0, a, QString::number(a));
    g.setcell(1, a, myfloat(r.lambda[a], 5, 2));
    g.setcell(2, a, myfloat(100.0 * r.lambda[a] / constrained, 4, 2));
    g.setcell(3, a, myfloat(100.0 * r.lambda[a] / r.totalinert, 4, 2));
  }
  g.endupdate();
}

void TccaForm::permutation() {
  if (!scatter->computed || busy->processing()) return;
  const std::int64_t n = permNumber->value();
  // The spin box accepts 0 to 9999999, so numbers outside the test's range can be entered and are
  // refused here, before a task starts.
  if (n < 2 || n > 999999) {
    dialogs().showerror(QStringLiteral("Illegal permutation N value"));
    return;
  }
  // The task works on its own copies of the result and of n, so it never reads the window's
  // fields. The grid changes only when showrunboxes accepts the warnings and refusal of the
  // finished test.
  task->startreporting(
      [r = result, n](const Tbackgroundtask::Treporter& reporter) {
        return ccapermutationtest(r, n, [&reporter](int percent) { reporter.progress(percent); });
      },
      [this](Tccapermutation& test) {
        if (showrunboxes(test.warnings, test.refusal)) fillgrid3(test);
      });
}

// Eigenvalues come from the held result and p values from the test, matched by axis number, so
// pvec must cover axes 1..numaxes of that same result.
void TccaForm::fillgrid3(const Tccapermutation& test) {
  const Tccaresult& r = result;
  Tgrid& g = *permutationGrid;
  g.beginupdate();
  g.setrowcount(r.numaxes + 1);
  g.setcolcount(3);
  g.setcell(0, 0, QStringLiteral("Axis"));
  g.setcell(1, 0, QStringLiteral("Eigenval"));
  g.setcell(2, 0, QStringLiteral("p"));
  for (std::int32_t a = 1; a <= r.numaxes; ++a) {
    g.setcell(0, a, QString::number(a));
    g.setcell(1, a, myfloat(r.lambda[a], 4, 2));
    g.setcell(2, a, myfloat(test.pvec[a], 4, 2));
  }
  g.endupdate();
  traceLabel->setText(myfloat(test.trace, 4, 2));
  tracepLabel->setText(myfloat(test.tracep, 4, 2));
}

}  // namespace vemra
