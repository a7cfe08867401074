/*
 * Takes the window from a selection to its displayed results. execute() brings a new selection and
 * recompute() reuses the held one; both go through run(), which computes on a background task and
 * then ends in one of three ways. take() stores the selection, result and options and fills the
 * tabs, refuse() stores the selection but empties the tabs, and a stop only sets the option
 * controls back to shownoptions. The drawing and table methods read orgarr and result, so these
 * are stored before anything is shown.
 */
#include "pcaUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>
#include <optional>
#include <utility>

#include <graph/paintbox.h>
#include <graph/plot.h>
#include <kit/backgroundtask.h>
#include <kit/ordinationwindow.h>
#include <kit/plotpage.h>
#include <kit/resulthint.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/markuptext.h>

#include "pca3dtab.h"
#include "pcabootstrap.h"

namespace vemra {

namespace {

// What the run hands back: the analysis, its bootstrap when one ran, and
// its tables.
struct Tpcarun {
  Tpcaresult result;
  // Empty when no bootstrap was asked for, when groups are in force or when the analysis itself
  // was refused.
  std::optional<Tpcabootoutcome> boot;
  Tpcatables tables;
};

}  // namespace

TpcaForm::TpcaForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // Closing the window deletes it, so it must be created with new and not be used after it is
  // closed.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Principal components analysis"));
  resize(670, 480);

  results = new Tresultarea(this);
  summaryGrid = results->addgrid(QStringLiteral("Summary"), summarypanel());
  // Shown while a refused run leaves the window without results.
  sethint(summaryGrid, QStringLiteral("Change the options and press Recompute"));
  results->addpage(scatterpage(), QStringLiteral("Scatter plot"), [this] { return scatterBox->bitmap; });
  scoresGrid = results->addgrid(QStringLiteral("Scores"));
  results->addpage(loadingspage(), QStringLiteral("Loadings plot"), [this] { return loadingsBox->bitmap; });
  loadingsGrid = results->addgrid(QStringLiteral("Loadings"));
  results->addpage(screepage(), QStringLiteral("Scree plot"), [this] { return screeBox->bitmap; });
  sphericityHTMLText = results->addtext(QStringLiteral("Sphericity"));
  sphericityHTMLText->setmarkup(QStringLiteral("Computing ..."));
  scatter3d = new Tpca3dtab;
  results->addpage(scatter3d, QStringLiteral("3D scatter"), [this] { return scatter3d->viewport->picture(); });

  buttons = new Tstandardbuttons(this, results, QStringLiteral("pca.html"));
  followplotinfront(buttons, results, [this] { return currentgraph(); });
  // Both widgets must exist by now: the close button comes from the line above, and optionsPanel
  // is set by summarypanel() while the Summary tab is added.
  busy = new Tbusystate(this, {buttons->closeButton, optionsPanel});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  connect(recomputeButton, &QPushButton::clicked, this, &TpcaForm::recompute);
}

TpcaForm::~TpcaForm() {
  freegraph(grc1);
  freegraph(grc2);
  freegraph(grc3);
}

void TpcaForm::execute() {
  TmyarrayP fresh = fetchordinationarray();
  if (!fresh) return;
  // Too wide a selection is released and the window not shown.
  const QString toowide = pcacolumnlimitrefusal(fresh->numcolumns);
  if (!toowide.isEmpty()) {
    dialogs().showerror(toowide);
    return;
  }
  run(std::move(fresh));
}

// Does nothing before a selection is held or while a run is going on. The null record tells run()
// to compute on the held selection.
void TpcaForm::recompute() {
  if (!orgarr || busy->processing()) return;
  run(nullptr);
}

Tpcaoptions TpcaForm::options() const {
  Tpcaoptions o;
  o.correlation = matrixCombo->currentIndex() == 1;
  // The cast requires the order of the items in summarypanel() to match the enumerators;
  // showoptions() makes the reverse conversion.
  o.groups = static_cast<Tpcagroups>(groupsCombo->currentIndex());
  o.iterative = missingCombo->currentIndex() == 1;
  o.envn = envirNumber->value();
  o.bootn = bootNumber->value();
  return o;
}

void TpcaForm::showoptions(const Tpcaoptions& o) {
  matrixCombo->setCurrentIndex(o.correlation ? 1 : 0);
  groupsCombo->setCurrentIndex(static_cast<int>(o.groups));
  missingCombo->setCurrentIndex(o.iterative ? 1 : 0);
  envirNumber->setValue(o.envn);
  bootNumber->setValue(o.bootn);
}

// The analysis, and its bootstrap when asked for, on the run. The window
// shows during the run, with its "Stop". A stopped run keeps the results
// shown, and the options say which they are.
void TpcaForm::run(TmyarrayP fresharray) {
  show();
  const Tpcaoptions o = options();
  // Both the computation and its end handler need the new record, so its ownership is shared
  // between them. It is null on a recompute; the task then gets its own copy of orgarr, so the
  // window's record is not shared with the running computation.
  const std::shared_ptr<Tmyarray> held(std::move(fresharray));
  const std::shared_ptr<const Tmyarray> data = held ? held : std::make_shared<const Tmyarray>(*orgarr);
  // Read here because controls may be used only on the interface thread. The values travel with
  // the tables, so showresults() can tell whether they still match the controls.
  const bool eigenvaluescale = eigscaleCheck->isChecked(), correlations = corrRadio->isChecked();
  task->startreporting(
      [data, o, eigenvaluescale, correlations](const Tbackgroundtask::Treporter& reporter) {
        Tpcarun run{principalcomponents(*data, o), std::nullopt, {}};
        // A refused analysis goes back without a bootstrap or tables; the end handler shows the
        // reason before it would need either.
        if (!run.result.refusal.isEmpty()) return run;
        if (o.bootn > 0 && !run.result.groupsinforce)
          run.boot = pcabootstrap(run.result, o.bootn, [&reporter](int percent) { reporter.progress(percent); });
        run.tables = {prepareresultgrid(), prepareresultgrid(), eigenvaluescale, correlations};
        fillscores(*run.tables.scores, run.result, data->rownames, eigenvaluescale);
        fillloadings(*run.tables.loadings, run.result, data->colnames, correlations);
        return run;
      },
      [this, held, o](Tpcarun& run) {
        // The computation has finished with the record, so its contents can be moved out instead
        // of copied. After a recompute this stays null, which holdselection() takes as keeping the
        // present one.
        TmyarrayP selection = held ? std::make_unique<Tmyarray>(std::move(*held)) : nullptr;
        if (!showrunboxes(run.result.warnings, run.result.refusal)) return refuse(std::move(selection));
        Tpcaoptions shown = o;
        // This case is not a refusal: the analysis is still shown, only without a bootstrap. With
        // N = 50 and groups in force, both the control and the stored options go to 0, so a later
        // stopped run restores 0 and not 50.
        if (o.bootn > 0 && run.result.groupsinforce) {
          dialogs().showerror(QStringLiteral("Bootstrapping not yet supported for within- or between-group PCA"));
          bootNumber->setValue(0);
          shown.bootn = 0;
        } else if (run.boot && !showrunboxes(run.boot->warnings, run.boot->refusal)) {
          return refuse(std::move(selection));
        }
        take(std::move(selection), std::move(run.result), shown, run.tables);
      },
      [this] {
        // The user may have changed options before the stopped run, so they are set back to those
        // stored with the last results taken. During a first run nothing is held yet and the
        // controls stay as they are.
        if (orgarr) showoptions(shownoptions);
      });
}

void TpcaForm::refuse(TmyarrayP fresharray) {
  // Must come before clearresults(), which reads column names from orgarr; after a refused first
  // run this is what sets it. shownoptions is left alone.
  holdselection(std::move(fresharray));
  clearresults();
  show();
}

void TpcaForm::take(TmyarrayP fresharray, Tpcaresult fresh, const Tpcaoptions& o, Tpcatables& tables) {
  // The bootstrap has already run on this result, so the matrix is dropped here and not kept in
  // memory for as long as the window shows the results.
  fresh.bootfrom = TarrayDD();
  holdselection(std::move(fresharray));
  result = std::move(fresh);
  shownoptions = o;
  showresults(tables);
  show();
}

void TpcaForm::holdselection(TmyarrayP fresharray) {
  // Null means a recompute: the held record stays, and the two boxes already fit it.
  if (!fresharray) return;
  orgarr = std::move(fresharray);
  missingCombo->setEnabled(missingcells(*orgarr) > 0);
  // Disabling a box leaves its selected item unchanged, and options() still reads it.
  groupsCombo->setEnabled(orgarr->numgroups1 > 1);
}

void TpcaForm::clearresults() {
  // Emptied first, because the fills below take their sizes and values from it.
  result = Tpcaresult();
  fillcomponentlists();
  fillsummary();
  fillscoretable();
  filloadtable();
  for (const auto& [graph, box] : {std::pair(grc1.get(), scatterBox), {grc2.get(), loadingsBox}, {grc3.get(), screeBox}}) {
    // A graph is made at its first drawing, so a plot that was never drawn has nothing to clear.
    if (!graph) continue;
    cleargraph(*graph);
    plot(*graph);
    box->update();
  }
  sphericityHTMLText->setmarkup(QStringLiteral("Sphericity tests failed<br>"));
  scatter3d->clearscene(QString());
}

void TpcaForm::showresults(Tpcatables& tables) {
  // The component lists come first, as columnsplot1() and columnsplot2() return without drawing
  // while their lists are empty. Refilling them fires no change, so each plot is drawn explicitly
  // below.
  fillcomponentlists();
  {
    const QSignalBlocker quiet(triplotCheck);  // drawn below
    triplotCheck->setEnabled(result.envn > 0);
    // A disabled box can stay checked, and columnsplot1() would still pass it on as the triplot
    // option.
    if (result.envn == 0) triplotCheck->setChecked(false);
  }
  fillsummary();
  columnsplot1();
  // A display option changed during the run: its table is made anew.
  columnsplot2(tables.correlations != corrRadio->isChecked());
  // The prepared table is used only if the radio button stands as it did at the start of the run;
  // otherwise columnsplot2() has just written the table anew.
  if (tables.correlations == corrRadio->isChecked()) showprepared(*loadingsGrid, *tables.loadings);
  columnsplot3();
  if (tables.eigenvaluescale == eigscaleCheck->isChecked())
    showprepared(*scoresGrid, *tables.scores);
  else
    fillscoretable();
  sphericitytests();
  // The 3D scene only with three components and below 1000 rows and 1000
  // variables; otherwise the tab says why it shows none.
  if (result.numcomp < 3)
    scatter3d->clearscene(QStringLiteral("No 3D scatter: it needs at least three components."));
  else if (result.M >= 1000 || result.p >= 1000)
    scatter3d->clearscene(QStringLiteral("No 3D scatter: it is drawn for fewer than 1000 rows and 1000 variables."));
  else
    columnsplot3d();
}

grcontext* TpcaForm::currentgraph() const {
  // The graph pointers are collected at each call, since a graph may be made between two calls.
  return graphinfront(results, {{scatterBox, grc1.get()}, {loadingsBox, grc2.get()}, {screeBox, grc3.get()}});
}

}  // namespace vemra
