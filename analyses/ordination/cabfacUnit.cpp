/*
 * Runs the factor analysis window from the question about the first column to the filled grids and
 * the saved transfer function. execute checks a fetched selection and starts cabfacstart in the
 * background; its hand-back replaces the selection, raw taxa and eigen step together and passes
 * the fit to showmodel. A new number of factors goes through compute, which repeats only the
 * rotation and regression on the stored eigen step and also ends in showmodel. The fill and plot
 * methods read these shared members, so they belong after a hand-back.
 */
#include "cabfacUnit.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include <graph/paintbox.h>
#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/grid.h>
#include <platform/textfile.h>

#include "cabfacfile.h"

namespace vemra {
namespace {

// Tab positions follow the order in which the constructor adds the pages, counted from 0: Summary
// is 0, Reconstruction plot 5, Reconstruction 6. Adding or moving a page there means changing both
// constants.
constexpr int cabfacreconplottab = 5;
constexpr int cabfacrecontab = 6;

// The selection's sizes before the question, and the taxa after it.
QString cabfacsizerefusal(std::int32_t rows, std::int32_t taxa) {
  return rows < 2 || taxa < 2 ? QStringLiteral("At least 2 rows and 2 taxa required") : QString();
}

}  // namespace

// The rotated model of f factors and, with an environmental variable, the
// regression's refusal when it failed.
struct Tcabfacfit {
  Tcabfacmodel model;
  // A text here does not void the fit: the rotated model is still shown, only without a
  // reconstruction.
  QString regressrefusal;
};

namespace {

Tcabfacfit cabfacfit(const Tcabfaceigen& e, std::int32_t f, bool withenv, const TarrayD& env) {
  Tcabfacfit fit;
  cabfacrotate(e, f, fit.model);
  if (withenv) fit.regressrefusal = cabfacregress(fit.model, env, e.M);
  return fit;
}

// What the first run of a selection hands back: its environmental variable
// and raw taxa, the eigen step, and the model with the default number of
// factors; or the refusal that stopped it.
struct Tcabfacstart {
  // When this is set, fit has not been computed and must not be shown.
  QString refusal;
  TarrayD env;    // [1..M], with an environmental variable
  TarrayDD taxa;  // [1..M][1..N]
  Tcabfaceigen eig;
  Tcabfacfit fit;
};

// The selection's first column is the environmental variable when withenv.
Tcabfacstart cabfacstart(const Tmyarray& a, bool withenv) {
  Tcabfacstart run;
  // With an environmental variable, 8 selected columns give N = 7, and taxon 1 is read from column
  // 2.
  const std::int32_t M = a.numrows, offset = withenv ? 1 : 0, N = a.numcolumns - offset;
  run.taxa = TarrayDD(M + 1, N + 1);
  run.env = TarrayD(withenv ? M + 1 : 0);
  for (std::int32_t r = 1; r <= M; ++r) {
    if (withenv) run.env[r] = a.arr[r][1];
    for (std::int32_t i = 1; i <= N; ++i) run.taxa[r][i] = a.arr[r][i + offset];
  }
  Tcabfaceigen& e = run.eig;
  e.M = M;
  e.N = N;
  // The eigen step scales its own abund, while run.taxa keeps the raw values that the
  // cross-validation is given later.
  e.abund = run.taxa;
  cabfacunitrows(e.abund, M, N);
  run.refusal = cabfaceigenstep(e);
  if (run.refusal.isEmpty() && e.eigensretain < 2)
    run.refusal = QStringLiteral("Fewer than 2 eigenvalues above 0.0001 - cannot rotate factors");
  // Four factors by default, fewer when the data allow no more: with 3 retained eigenvalues the
  // result is 3. The check above keeps it at 2 or more, the least that cabfacrotate accepts.
  if (run.refusal.isEmpty()) run.fit = cabfacfit(e, std::min({4, N, e.eigensretain}), withenv, run.env);
  return run;
}

}  // namespace

TcabfacForm::TcabfacForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("CABFAC factor analysis"));
  resize(680, 500);

  // The page builders also create the widgets that the busy state and the connections below refer
  // to, so the pages must come first.
  results = new Tresultarea(this);
  summaryGrid = results->addgrid(QStringLiteral("Summary"), summarypanel());
  results->addpage(scatterpage(), QStringLiteral("Scatter plot"), [this] { return scatterBox->bitmap; });
  factorsGrid = results->addgrid(QStringLiteral("Factors"));
  results->addpage(scorepage(), QStringLiteral("Score plot"), [this] { return scoresBox->bitmap; });
  scoresGrid = results->addgrid(QStringLiteral("Scores"));
  results->addpage(reconstructionpage(), QStringLiteral("Reconstruction plot"),
                   [this] { return reconstructionBox->bitmap; });
  reconGrid = results->addgrid(QStringLiteral("Reconstruction"));

  buttons = new Tstandardbuttons(this, results, QStringLiteral("cabfac.html"));
  followplotinfront(buttons, results, [this] { return currentgraph(); });
  // "Save transfer function" writes the model shown, which a run replaces
  // only at its hand-back: it stays as the model allows.
  busy = new Tbusystate(this, {buttons->closeButton, factorsSpin, crossvalCombo});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  connect(saveButton, &QPushButton::clicked, this, &TcabfacForm::saveButtonClick);
  // A change during a run is held until the window is idle; compute reads the spin box only then,
  // and so uses its latest value.
  connect(factorsSpin, &QSpinBox::valueChanged, this, [this] {
    if (computed) busy->whenidle([this] { compute(); });
  });
  saveButton->setEnabled(false);
}

TcabfacForm::~TcabfacForm() {
  freegraph(grc1);
  freegraph(grc2);
  freegraph(grc3);
}

QWidget* TcabfacForm::summarypanel() {
  auto* panel = new QWidget;
  factorsSpin = new QSpinBox(panel);
  // A placeholder range; the hand-back in execute sets the real upper limit once the retained
  // eigenvalues are known.
  factorsSpin->setRange(2, 2);
  saveButton = new QPushButton(QStringLiteral("Save transfer function"), panel);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new QLabel(QStringLiteral("Varimax factors:"), panel));
  column->addWidget(factorsSpin);
  column->addWidget(saveButton);
  column->addStretch();
  return panel;
}

// colnames counts from 0, so mid(1) drops the name of the environmental column.
QStringList TcabfacForm::taxonnames() const { return hasenv ? arr->colnames.mid(1) : arr->colnames; }

void TcabfacForm::execute() {
  TmyarrayP fresh = fetcharray();
  if (!fresh) return;
  const std::int32_t M = fresh->numrows, C = fresh->numcolumns;
  // Checked before the question, so that a selection too small under either answer is refused
  // without asking.
  QString refusal = cabfacsizerefusal(M, C);
  if (!refusal.isEmpty()) {
    dialogs().showerror(refusal);
    return;
  }
  const Tanswer answer =
      dialogs().confirmcancel(QStringLiteral("Does first column contain environmental data?"), Tanswer::no);
  if (answer == Tanswer::cancel) return;
  const bool withenv = answer == Tanswer::yes;
  const std::int32_t N = withenv ? C - 1 : C;
  // Checked again because the answer can use up a column: two columns, the first environmental,
  // leave a single taxon.
  refusal = cabfacsizerefusal(M, N);
  // With as many factors as taxa the squared loadings of every unit row sum
  // to 1, the intercept: the folds' four factors make that so up to 4 taxa.
  if (refusal.isEmpty() && withenv && N <= 4)
    refusal = QStringLiteral("At least 5 taxa besides the environmental column required for the transfer function");
  // With an environmental column the zero test starts at column 2, but a missing value in column 1
  // still refuses the row.
  if (refusal.isEmpty()) refusal = cabfacrowrefusal(fresh->arr, M, withenv ? 2 : 1, C, fresh->rownames);
  if (!refusal.isEmpty()) {
    dialogs().showerror(refusal);
    return;
  }
  // The work and its hand-back share this one constant record, and arr then keeps it alive for the
  // window.
  std::shared_ptr<const Tmyarray> selection = std::move(fresh);
  task->start([selection, withenv] { return cabfacstart(*selection, withenv); },
              [this, selection, withenv](Tcabfacstart& run) {
                // A refused run returns before any member is replaced, so an earlier result stays
                // whole.
                if (!run.refusal.isEmpty()) {
                  dialogs().showerror(run.refusal);
                  return;
                }
                arr = selection;
                hasenv = withenv;
                env = std::move(run.env);
                taxa = std::move(run.taxa);
                eig = std::move(run.eig);
                {
                  // Without the blocker, setRange and setValue could emit valueChanged, and with
                  // computed still true from an earlier selection that would request a second,
                  // needless fit.
                  const QSignalBlocker quiet(factorsSpin);
                  // cabfacrotate needs 2 <= f <= eigensretain, and this range is what keeps
                  // compute within it.
                  factorsSpin->setRange(2, std::min({eig.N, cabfacmaxretained, eig.eigensretain}));
                  factorsSpin->setValue(run.fit.model.factorsn);
                }
                saveButton->setEnabled(false);
                results->setTabEnabled(cabfacreconplottab, hasenv);
                results->setTabEnabled(cabfacrecontab, hasenv);
                // The window appears only now, so a cancelled question or a refused selection does
                // not open it.
                show();
                showmodel(run.fit);
              });
}

void TcabfacForm::compute() {
  if (!arr) return;
  // The eigen step does not depend on the number of factors, so the stored one is reused. The
  // captures give the work its own inputs.
  task->start([e = eig, f = factorsSpin->value(), withenv = hasenv, y = env] { return cabfacfit(e, f, withenv, y); },
              [this](Tcabfacfit& fit) { showmodel(fit); });
}

// Takes over the fit from either run and refreshes everything that depends on it. The model is
// moved out, so the caller's fit is spent afterwards.
void TcabfacForm::showmodel(Tcabfacfit& fit) {
  if (!fit.regressrefusal.isEmpty()) dialogs().showerror(fit.regressrefusal);
  model = std::move(fit.model);
  // Opens the guards in the signal handlers, which ignore changes until a model exists.
  computed = true;
  saveButton->setEnabled(hasenv && model.regressed);
  fillsummary();
  QStringList items;
  for (std::int32_t k = 1; k <= model.factorsn && eig.lambda[k] >= cabfaceigenfloor; ++k)
    items << QStringLiteral("Fac %1").arg(k);
  fillaxislists(items, pc1Combo, pc2Combo, {compoCombo});
  columnsplot1();
  columnsplot2();
  // The reconstruction's cross-validation is a run of its own.
  if (hasenv) busy->whenidle([this] { columnsplot3(); });
  // These grids need only the model and eigen step already in place, so they do not wait for the
  // reconstruction plot.
  fillfactors();
  fillscores();
  if (hasenv) fillenv();
}

void TcabfacForm::fillsummary() {
  Tgrid& g = *summaryGrid;
  const std::int32_t E = eig.eigensretain;
  g.beginupdate();
  g.setcolcount(3);
  g.setrowcount(E + 1);
  g.clearcells(0, 0, 2, E);
  g.setcell(0, 0, QStringLiteral("PC"));
  g.setcell(1, 0, QStringLiteral("Eigenvalue"));
  g.setcell(2, 0, QStringLiteral("% variance"));
  const QLocale locale;
  for (std::int32_t k = 1; k <= E; ++k) {
    g.setcell(0, k, QString::number(k));
    g.setcell(1, k, myfloat(eig.lambda[k], 5, 2));
    // The share is taken of all eigenvalues, so the rows can add up to less than 100: an
    // eigenvalue of 15 with eigtotal 20 shows 75.00, whatever was retained.
    g.setcell(2, k, locale.toString(100 * eig.lambda[k] / eig.eigtotal, 'f', 2));
  }
  g.endupdate();
}

namespace {

// A grid of `rows` rows named by `rownames` and factors columns "Factor k"
// holding values[r][k].
void cabfacfillfactorgrid(Tgrid& g, const TarrayDD& values, std::int32_t rows, std::int32_t factors,
                          const QStringList& rownames) {
  g.beginupdate();
  g.setcolcount(factors + 1);
  g.setrowcount(rows + 1);
  g.clearcells(0, 0, factors, rows);
  for (std::int32_t c = 1; c <= factors; ++c) g.setcell(c, 0, QStringLiteral("Factor %1").arg(c));
  for (std::int32_t r = 1; r <= rows; ++r) {
    // Names count from 0 and grid rows from 1, as row 0 holds the headings.
    g.setcell(0, r, rownames.value(r - 1));
    for (std::int32_t c = 1; c <= factors; ++c) g.setcell(c, r, myfloat(values[r][c], 5, 2));
  }
  g.endupdate();
}

}  // namespace

// F has a row for each sample and A, used by fillscores, one for each taxon, which decides the row
// count and names passed on.
void TcabfacForm::fillfactors() { cabfacfillfactorgrid(*factorsGrid, model.F, eig.M, model.factorsn, arr->rownames); }

void TcabfacForm::fillscores() { cabfacfillfactorgrid(*scoresGrid, model.A, eig.N, model.factorsn, taxonnames()); }

// The reconstructed column shows the regression's own fit Yhatct, whichever cross-validation is
// chosen for the plot.
void TcabfacForm::fillenv() {
  Tgrid& g = *reconGrid;
  const std::int32_t M = eig.M;
  g.beginupdate();
  g.setcolcount(4);
  g.setrowcount(M + 1);
  g.clearcells(0, 0, 3, M);
  g.setcell(1, 0, arr->colnames.value(0));
  g.setcell(2, 0, QStringLiteral("Reconstructed"));
  g.setcell(3, 0, QStringLiteral("Residual"));
  for (std::int32_t r = 1; r <= M; ++r) {
    g.setcell(0, r, arr->rownames.value(r - 1));
    g.setcell(1, r, myfloat(env[r], 5, 2));
    // After a failed regression Yhatct is empty, so reading it must be avoided; the observed
    // values are still listed.
    if (!model.regressed) continue;
    g.setcell(2, r, myfloat(model.Yhatct[r], 5, 2));
    // Reconstructed minus observed: 12 against an observed 10 gives a residual of 2.
    g.setcell(3, r, myfloat(model.Yhatct[r] - env[r], 5, 2));
  }
  g.endupdate();
}

void TcabfacForm::saveButtonClick() {
  // The transfer function needs the regression coefficients, and b is empty unless model.regressed
  // is set.
  if (!arr || !hasenv || !model.regressed) return;
  Tfiledialog d;
  d.title = QStringLiteral("Save transfer function");
  if (!dialogs().savedialog(d)) return;
  QString error;
  if (!writefilesafely(d.filename, cabfactransfertext(eig, model), error))
    dialogs().showerror(QStringLiteral("Could not create file %1: %2").arg(d.filename, error));
}

grcontext* TcabfacForm::currentgraph() const {
  // Pairs each paint box with its graph, which stays unset until that plot is first drawn.
  return graphinfront(results, {{scatterBox, grc1.get()}, {scoresBox, grc2.get()}, {reconstructionBox, grc3.get()}});
}

}  // namespace vemra
