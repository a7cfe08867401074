/*
 * Builds the shared window, runs the shape PCA on a background task and commits what comes back. A
 * new selection enters through execute and the held one through recompute; both go to run, which
 * reads the options and gives the task its own copy of the record. Back in the window, takerun
 * either replaces the selection, the shape variables and the result together and refills the tabs
 * through showresults, or leaves the outcome to failedrun. A derived constructor has to call
 * adddeformations, since the layout, the buttons and the task are made there.
 */
#include "landpcawindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

#include <graph/paintbox.h>
#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/ordinationwindow.h>
#include <kit/plotpage.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "shapepcaviews.h"

namespace vemra {

Tlandpcawindow::Tlandpcawindow(QWidget* owner, const Tlandpcatraits& traits)
    : QWidget(owner, Qt::Window), traits_(traits) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(traits_.caption);
  resize(640, 480);

  results = new Tresultarea(this);
  summaryGrid = results->addgrid(QStringLiteral("Summary"), summarypanel());
  // The bitmap is read when the function is called, so it is the one of the latest drawing.
  results->addpage(scatterpage(), QStringLiteral("Scatter plot"), [this] { return scatterBox->bitmap; });
  scoresGrid = results->addgrid(QStringLiteral("Scores"));
}

void Tlandpcawindow::adddeformations(QWidget* page, std::function<QImage()> picture) {
  deformationpage_ = page;
  results->addpage(page, QStringLiteral("Deformations"), std::move(picture));
  loadingsGrid = results->addgrid(QStringLiteral("Loadings"));
  results->addpage(screepage(), QStringLiteral("Scree plot"), [this] { return screeBox->bitmap; });
  // Index 1 is the scatter plot because the constructor adds the summary first and the scatter
  // second; a change of that order has to be followed here.
  results->setCurrentIndex(traits_.opensonscatter ? 1 : 0);

  buttons = new Tstandardbuttons(this, results, traits_.helppage);
  followplotinfront(buttons, results, [this] { return currentgraph(); });
  busy = new Tbusystate(this, {buttons->closeButton, optionsPanel});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  connect(recomputeButton, &QPushButton::clicked, this, &Tlandpcawindow::recompute);
}

Tlandpcawindow::~Tlandpcawindow() {
  freegraph(grc1);
  freegraph(grc3);
}

QWidget* Tlandpcawindow::summarypanel() {
  auto* panel = new QWidget;
  optionsPanel = panel;
  groupsCombo = new QComboBox(panel);
  groupsCombo->addItems({QStringLiteral("Disregard"), QStringLiteral("Within-group"), QStringLiteral("Between-group")});
  groupsCombo->setEnabled(false);
  missingCombo = new QComboBox(panel);
  missingCombo->addItems(
      {QStringLiteral("Mean value imputation"), QStringLiteral("Iterative imputation"), QStringLiteral("Pairwise deletion")});
  missingCombo->setEnabled(false);
  // The list is made even where the window does not offer it, because options() and
  // enableoptions() use it regardless. The loop below leaves it out of the column.
  missingCombo->setVisible(traits_.missingoption);
  bootNumber = new QSpinBox(panel);
  bootNumber->setRange(0, traits_.bootmaximum);
  recomputeButton = new QPushButton(traits_.computecaption, panel);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  summaryoptions = column;
  const std::pair<const char*, QWidget*> rows[] = {
      {"Groups", groupsCombo}, {"Missing values", missingCombo}, {"Bootstrap N:", bootNumber}};
  for (const auto& [caption, control] : rows) {
    if (control == missingCombo && !traits_.missingoption) continue;
    column->addWidget(new QLabel(QString::fromLatin1(caption), panel));
    column->addWidget(control);
  }
  column->addWidget(recomputeButton);
  column->addStretch();
  return panel;
}

void Tlandpcawindow::execute() {
  // The window's own check comes first, then the limit: 10,000 columns pass and 10,001 are
  // refused. Without an accepted selection the call ends before anything of the window has
  // changed.
  TmyarrayP fresh = fetchaccepted([this](const Tmyarray& a) {
    const QString refusal = traits_.refusal(a);
    if (!refusal.isEmpty()) return refusal;
    return a.numcolumns > 10000 ? QStringLiteral("PCA handles maximum 10,000 columns") : QString();
  });
  if (!fresh) return;
  run(std::move(fresh));
}

void Tlandpcawindow::recompute() {
  // Until a selection is held there is nothing to compute on, and a click during a run is dropped,
  // not queued.
  if (!orgarr || busy->processing()) return;
  run(nullptr);
}

Tshapepcaoptions Tlandpcawindow::options() const {
  Tshapepcaoptions o;
  // The list indexes are cast straight to the enums, so the item order in summarypanel has to
  // match the order of the enumerators.
  o.missing = static_cast<Tshapemissing>(missingCombo->currentIndex());
  o.groups = static_cast<Tpcagroups>(groupsCombo->currentIndex());
  o.bootn = bootNumber->value();
  o.progressevery = traits_.bootprogressevery;
  return o;
}

Tlandpcawindow::Tshapework Tlandpcawindow::shapework() const { return {}; }

void Tlandpcawindow::takevariables(const Tshapevariables& /*made*/) {}

void Tlandpcawindow::run(TmyarrayP fresharray) {
  const Tshapepcaoptions o = options();
  // Only a reference here, but the lambda below captures the record by value, so the task does not
  // depend on fresharray, which is moved away further down, or on orgarr.
  const Tmyarray& data = fresharray ? *fresharray : *orgarr;
  // The tables of scores and loadings (thousands of rows of hundreds of
  // components) are made on the task too, with the scaling and number
  // format of the run's start.
  const auto pca = [data, variables = shapework(), o, scaled = scaleCheck->isChecked(),
                    separator = decimalseparator()](const std::function<void()>& check,
                                                    const Tshapeprogress& progress) {
    Tlandpcarun run;
    if (variables) {
      run.variables = variables(data, check);
      // The tables are still null at this return. That holds because takerun looks at the failure
      // first and returns before showresults would read them.
      if (!run.variables.failure.isEmpty()) return run;
    }
    // Shape variables, where made, replace the columns for the PCA and for the names in the
    // loadings; the scores keep the row names of the selection.
    const Tmyarray& analysed = run.variables.variables ? *run.variables.variables : data;
    run.found = shapepca(analysed, o, progress);
    if (!run.found.refusal.isEmpty()) return run;
    run.tables.eigenvaluescale = scaled;
    run.tables.scores = prepareresultgrid();
    fillshapescores(*run.tables.scores, run.found, data.rownames, scaled, separator);
    run.tables.loadings = prepareresultgrid();
    fillshapeloadings(*run.tables.loadings, run.found, analysed.colnames, separator);
    return run;
  };
  // Held through a shared pointer so that the callback can be copied while the selection is still
  // moved out of it once.
  auto selection = std::make_shared<TmyarrayP>(std::move(fresharray));
  const auto handback = [this, selection](Tlandpcarun& run) {
    // A new selection shows the window once the run has ended.
    const bool fresh = *selection != nullptr;
    // The flag has to be read before this line, because the move empties the holder.
    if (takerun(std::move(*selection), run) && fresh) busy->whenidle([this] { show(); });
  };
  // The bootstrap reports its progress and can be stopped.
  if (o.bootn > 0)
    task->startreporting(
        [pca](const Tbackgroundtask::Treporter& reporter) {
          // Only a bootstrap run gets working callbacks. The other branch passes two empty
          // functions, so the code that receives them has to cope with that.
          return pca([&reporter] { reporter.check(); }, [&reporter](int percent) { reporter.progress(percent); });
        },
        handback);
  else
    task->start([pca] { return pca({}, {}); }, handback);
}

bool Tlandpcawindow::takerun(TmyarrayP fresharray, Tlandpcarun& run) {
  // Stays 1 on each failing path below. Those paths leave valid alone, so earlier results remain
  // usable after a failed recompute.
  err = 1;
  if (!run.variables.failure.isEmpty()) {
    for (const QString& text : run.variables.failure) dialogs().showerror(text);
    return failedrun(std::move(fresharray), false);
  }
  // Reached before the PCA's refusal is looked at, so an override must not take this call as a
  // sign that the run succeeded.
  takevariables(run.variables);
  Tshapepcaresult& fresh = run.found;
  const bool succeeded = showrunboxes(fresh.warnings, fresh.refusal);
  // Done before the success test, so that after a failure too the next recompute starts without a
  // bootstrap.
  if (fresh.bootrefused) bootNumber->setValue(0);
  if (!succeeded) return failedrun(std::move(fresharray), fresh.novalues);
  // Null on a recompute, which keeps the held selection. The variables below are replaced even by
  // null, so that shapedata() falls back to the selection and does not return those of an earlier
  // run.
  if (fresharray) orgarr = std::move(fresharray);
  variables = std::move(run.variables.variables);
  enableoptions();
  result = std::move(fresh);
  // Has to precede showresults, because the drawing methods it calls return at once while this is
  // false.
  valid = true;
  err = 0;
  showresults(run.tables);
  return true;
}

bool Tlandpcawindow::failedrun(TmyarrayP fresharray, bool novalues) {
  // A new window is shown after "No values for variable ..." (or any
  // failure, where the window asks for it), with its selection but no
  // results, so that other options can be tried.
  if ((novalues || traits_.showsafterfailure) && !orgarr && fresharray) {
    // An empty orgarr marks the new window. Once it is set, a later failure returns false and
    // changes nothing, while valid stays false until a run succeeds.
    orgarr = std::move(fresharray);
    enableoptions();
    return true;
  }
  return false;
}

void Tlandpcawindow::enableoptions() {
  // Each choice is offered only where it can matter: with at least one missing cell, and with two
  // or more groups.
  missingCombo->setEnabled(missingcells(*orgarr) > 0);
  groupsCombo->setEnabled(orgarr->numgroups1 > 1);
}

void Tlandpcawindow::showresults(Tlandpcatables& tables) {
  computing = true;
  fillaxislists(shapecomponentitems(result), pc1Combo, pc2Combo);
  {
    QComboBox* components = componentcombo();
    // Without the blocker, clearing and refilling would send index changes to the deformation page
    // before newdeformations has given it the new result.
    const QSignalBlocker quiet(components);
    components->clear();
    components->addItems(shapecomponentitems(result, traits_.deformationitems));
    components->setCurrentIndex(0);
  }
  computing = false;
  fillshapesummary(*summaryGrid, result);
  // Has to follow the filling of the axis lists, whose indexes select the components drawn.
  columnsplot1();
  newdeformations();
  columnsplot3();
  // "Eigenvalue scale" changed while the run tabulated: the scores follow it now.
  if (scaleCheck->isChecked() == tables.eigenvaluescale)
    showprepared(*scoresGrid, *tables.scores);
  else
    fillscoretable();
  showprepared(*loadingsGrid, *tables.loadings);
}

void Tlandpcawindow::fillscoretable() {
  // Row names come from the selection and scores from the result; takerun replaces both before it
  // sets valid, so the rows match.
  if (valid) fillshapescores(*scoresGrid, result, orgarr->rownames, scaleCheck->isChecked(), decimalseparator());
}

grcontext* Tlandpcawindow::currentgraph() const {
  // Asked first because this graph belongs to the derived window, which may have none. The two
  // graphs below are null until their first drawing.
  if (const QWidget* page = results->currentWidget(); page && page == deformationpage_) return deformationgraph();
  return graphinfront(results, {{scatterBox, grc1.get()}, {screeBox, grc3.get()}});
}

}  // namespace vemra
