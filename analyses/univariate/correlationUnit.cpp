/*
 * Runs one correlation statistic over the selected columns on a background task and shows the
 * outcome as a square table and a matrix plot. A run starts in execute with a fresh selection, or
 * in recalc with the held one; both go through compute, which reads the controls, lets the task
 * calculate, tabulate and draw, and then hands the finished pieces back to the window. The held
 * selection and result are replaced only after a run without error, and filltable and columnsplot
 * redraw from them without calculating again. Changing the statistic therefore needs a new run,
 * while table and plot options mostly need just a redraw.
 */
#include "correlationUnit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <graph/preparedpicture.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/preparedgrid.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

namespace vemra {

namespace {

QString corrcelltext(double value, QChar separator) {
  return ismissing(value) ? QStringLiteral("NA") : generalfloattext(value, 5, 2, separator);
}

}  // namespace

// The square table of a run's matrices: column names along row 0 and column
// 0, the diagonal empty, each pair's cells in the table format. Made on the
// run's task, where 2,000 columns are 4 million cells.
Tpreparedgrid TcorrelationForm::correlationtable(const Tmyarray& data, const Tcorrelations& found,
                                                 const Tcorrtableoptions& o, QChar separator) {
  // Cells are addressed as (column, row), so setcell(k, 0) writes the header row and setcell(0, k)
  // the name column. The function is static and takes its options and separator as arguments, so
  // it can run on the task without reading a widget.
  Tpreparedgrid table = prepareresultgrid();
  Tgrid& g = *table;
  const std::int32_t N = found.N;
  // Bonferroni multiplies p by the number of pairs and caps it at 1: with 4 columns there are 6
  // pairs, so 0.01 becomes 0.06 and 0.3 becomes 1. A missing p passes through unchanged, since a
  // multiplied marker would no longer be recognised and would print as a number instead of "NA".
  const double pairs = N * (N - 1) / 2.0;
  const auto corrected = [&](double p) { return o.bonferroni && !ismissing(p) ? std::min(1.0, p * pairs) : p; };
  g.beginupdate();
  g.setcolcount(N + 1);
  g.setrowcount(N + 1);
  for (std::int32_t k = 1; k <= N; ++k) {
    g.setcell(k, 0, data.colnames.value(k - 1));
    g.setcell(0, k, data.colnames.value(k - 1));
  }
  // Each pair is visited once, with j < i; the cell below the diagonal is (j, i) and the one above
  // it is (i, j).
  for (std::int32_t i = 2; i <= N; ++i)
    for (std::int32_t j = 1; j < i; ++j) {
      const double r = found.rvals[i][j];
      double below = r, above = r;
      if (ismissing(r))
        below = above = missingvalue;
      else if (o.format == Tcorrtableformat::statandp)
        above = corrected(found.pvals[i][j]);
      else if (o.format == Tcorrtableformat::p)
        below = above = corrected(found.pvals[i][j]);
      else if (o.format == Tcorrtableformat::permutation)
        below = above = corrected(found.ppvals[i][j]);
      else if (o.format == Tcorrtableformat::bayes)
        below = above = found.bayesvals[i][j];
      g.setcell(j, i, corrcelltext(below, separator));
      g.setcell(i, j, corrcelltext(above, separator));
    }
  g.endupdate();
  return table;
}

// The order matters here: tablepage creates the groups and the check box, and buttons its close
// button, before their pointers are copied into the busy state's list, and the task is built on
// that busy state.
TcorrelationForm::TcorrelationForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Correlation"));
  resize(640, 500);

  results = new Tresultarea(this);
  QWidget* options = tablepage();
  corrGrid = results->addgrid(QStringLiteral("Table"), options, true);
  results->addpage(plotpage(), QStringLiteral("Plot"), [this] { return matrixBox->bitmap; });

  buttons = new Tstandardbuttons(this, results, QStringLiteral("correlation.html"));
  // The graph does not exist until a run or a plot first asks for it, so until then the settings
  // button does nothing.
  buttons->setgraphsettings([this] {
    if (grc) showgraphsettings(*grc);
  });
  busy = new Tbusystate(this, {buttons->closeButton, corrGroup, tableGroup, bonfCheck});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
}

TcorrelationForm::~TcorrelationForm() { freegraph(grc); }

QWidget* TcorrelationForm::tablepage() {
  auto* panel = new QWidget;
  corrGroup = radiogroup("Correlation statistic",
                         {{&pearsonRadio, "Linear r (Pearson)"},
                          {&spearmanDRadio, "Spearman's D"},
                          {&spearmanRSRadio, "Spearman's rs"},
                          {&kendallRadio, "Kendall's tau"},
                          {&polyserialRadio, "Polyserial rho"},
                          {&partialRadio, "Partial linear"},
                          {&phiRadio, "Phi (compositional)"},
                          {&tetraRadio, "Tetrachoric (binary)"}});
  tableGroup = radiogroup("Table format", {{&stat_and_pRadio, "Statistic \\ p(uncorr)"},
                                           {&statisticRadio, "Statistic"},
                                           {&pRadio, "p(uncorr)"},
                                           {&permutRadio, "Permutation p"},
                                           {&BayesRadio, "Bayes factor"}});
  // The defaults are set before the signals are connected, so no handler runs while the page is
  // being built.
  pearsonRadio->setChecked(true);
  stat_and_pRadio->setChecked(true);
  bonfCheck = new QCheckBox(QStringLiteral("Bonferroni correction"), panel);
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(corrGroup);
  row->addWidget(tableGroup);
  row->addWidget(bonfCheck, 0, Qt::AlignTop);
  row->addStretch();

  // Both directions of the toggle are passed on, because statisticChange must also know when
  // Pearson is left.
  for (QRadioButton* r : {pearsonRadio, spearmanDRadio, spearmanRSRadio, kendallRadio, polyserialRadio, partialRadio,
                          phiRadio, tetraRadio})
    connect(r, &QRadioButton::toggled, this, [this, r](bool checked) { statisticChange(r, checked); });
  // Switching radio buttons toggles two of them; acting on the checked one alone fills the table
  // once. The permutation button is left out because it may need a new run first.
  for (QRadioButton* r : {stat_and_pRadio, statisticRadio, pRadio, BayesRadio})
    connect(r, &QRadioButton::toggled, this, [this](bool checked) {
      if (checked) filltable();
    });
  connect(permutRadio, &QRadioButton::toggled, this, &TcorrelationForm::permutChange);
  // The correction is part of both the table options and the plot options, so both views are
  // redrawn.
  connect(bonfCheck, &QCheckBox::toggled, this, [this] {
    filltable();
    columnsplot();
  });
  return panel;
}

QWidget* TcorrelationForm::plotpage() {
  auto* page = new QWidget;
  matrixBox = plotpaintbox(page, QSize(480, 460));
  QVBoxLayout* controls;
  // The qualifier is needed because the member function of the same name hides the free one. The
  // call also sets controls, which is uninitialised before it.
  vemra::plotpage(page, matrixBox, controls);
  sigGroup = radiogroup("Significance", {{&pnoneRadio, "None"},
                                         {&pcrossRadio, "p>0.05 crossed"},
                                         {&pblankRadio, "p>0.05 blank"},
                                         {&ppinkRadio, "p<0.05 boxed"}});
  pnoneRadio->setChecked(true);
  controls->addWidget(sigGroup);
  diagonalCheck = addcheck(controls, QStringLiteral("Main diagonal"));
  lowerCheck = addcheck(controls, QStringLiteral("Lower triangle"), true);
  ellipseCheck = addcheck(controls, QStringLiteral("Ellipses"));
  pointsCheck = addcheck(controls, QStringLiteral("Points"));
  numbersCheck = addcheck(controls, QStringLiteral("Numbers"));
  controls->addStretch();
  setdisplayonly({pnoneRadio, pcrossRadio, pblankRadio, ppinkRadio, diagonalCheck, lowerCheck, ellipseCheck,
                  pointsCheck, numbersCheck});
  for (QRadioButton* r : {pnoneRadio, pcrossRadio, pblankRadio, ppinkRadio})
    connect(r, &QRadioButton::toggled, this, [this](bool checked) {
      if (checked) columnsplot();
    });
  for (QCheckBox* c : {diagonalCheck, lowerCheck, ellipseCheck, pointsCheck, numbersCheck})
    connect(c, &QCheckBox::toggled, this, &TcorrelationForm::columnsplot);
  return page;
}

// Size is checked before anything is stored, so a refused selection leaves the window as it was.
void TcorrelationForm::execute() {
  TmyarrayP fresh = fetcharray();
  if (!fresh) return;
  if (fresh->numrows <= 2 || fresh->numcolumns <= 1) {
    dialogs().showerror(QStringLiteral("At least 3 rows and 2 columns required"));
    return;
  }
  // The task and the hand-back share this one read-only copy, which becomes the held selection
  // only if the run succeeds.
  std::shared_ptr<const Tmyarray> selection = std::move(fresh);
  compute(selection, [this, selection](Tcorrelations& found) {
    arr = selection;
    result = std::move(found);
    // Two columns have nothing to correct.
    if (arr->numcolumns == 2) {
      // Unblocked, the toggle would redraw table and plot in the middle of the hand-back. Nothing
      // is lost by blocking it: compute compares the options after this callback and rebuilds
      // whatever was made with the box still checked.
      const QSignalBlocker quiet(bonfCheck);
      bonfCheck->setChecked(false);
    }
    show();
    // Once the end of the run has enabled the controls again.
    QTimer::singleShot(0, this, [this] { enablebonferroni(); });
  });
}

void TcorrelationForm::recalc() {
  if (!arr) return;
  compute(arr, [this](Tcorrelations& found) { result = std::move(found); });
}

// All controls are read here, before the task starts. The work function captures copies and no
// widget, since Qt widgets may be used only from the GUI thread; the hand-back is the part that
// touches the window.
void TcorrelationForm::compute(std::shared_ptr<const Tmyarray> selection,
                               const std::function<void(Tcorrelations&)>& taken) {
  Tcorroptions o;
  o.statistic = statistic();
  o.permutation = permutRadio->isChecked();
  struct Tcorrrun {
    QString error;
    Tcorrelations found;
    Tpreparedgrid table;
    Tpreparedpicture picture;
  };
  // The table is made and the matrix plot drawn and rendered on the task
  // too: at thousands of columns their millions of cells and objects take
  // seconds. Both follow the options and number format of the run's start.
  const Tcorrtableoptions tabled = tableoptions();
  const Tcorrplotoptions drawn = plotoptions();
  // Calling plotgraph here also creates the graph before the first run, which the hand-back relies
  // on when it dereferences grc.
  const auto correlations = [selection, o, tabled, separator = decimalseparator(), drawn,
                             picture = preparepicture(plotgraph())](
                                const std::function<void(int)>& progress) {
    Tcorroptions reporting = o;
    reporting.progress = progress;
    Tcorrrun run;
    run.error = correlationcompute(*selection, reporting, run.found);
    // After an error neither table nor picture is made, and the hand-back shows the message
    // without calling taken.
    if (!run.error.isEmpty()) return run;
    run.table = correlationtable(*selection, run.found, tabled, separator);
    run.picture = picture;
    drawpicture(run.picture, [&](grcontext& g) { correlationplot(g, *selection, run.found, drawn); });
    return run;
  };
  const auto handback = [this, taken, tabled, drawn](Tcorrrun& run) {
    if (!run.error.isEmpty()) {
      dialogs().showerror(run.error);
      return;
    }
    // This must come first: it stores the selection and result that filltable and columnsplot read
    // below, and it may clear the Bonferroni box, which the option comparisons then notice.
    taken(run.found);
    // A table option changed while the run tabulated: the table is made now.
    if (tableoptions() == tabled)
      showprepared(*corrGrid, *run.table);
    else
      filltable();
    // A plot option changed, or the paint box resized, while the run drew:
    // the plot is drawn now.
    if (plotoptions() == drawn && showpicture(*grc, run.picture))
      matrixBox->update();
    else
      columnsplot();
  };
  // The permutations report their progress and can be stopped.
  if (o.permutation)
    task->startreporting(
        [correlations](const Tbackgroundtask::Treporter& reporter) {
          // Without permutations the progress function is left empty, and the calculation tests
          // for that before calling it.
          return correlations([&reporter](int percent) { reporter.progress(percent); });
        },
        handback);
  else
    task->start([correlations] { return correlations({}); }, handback);
}

Tcorrstatistic TcorrelationForm::statistic() const {
  // The array must keep the order of Tcorrstatistic, because the index is cast straight to the
  // enum: kendallRadio at index 3 gives kendall.
  const QRadioButton* radios[] = {pearsonRadio, spearmanDRadio, spearmanRSRadio, kendallRadio,
                                  polyserialRadio, partialRadio, phiRadio, tetraRadio};
  for (int k = 0; k < 8; ++k)
    if (radios[k]->isChecked()) return static_cast<Tcorrstatistic>(k);
  return Tcorrstatistic::pearson;
}

void TcorrelationForm::statisticChange(QRadioButton* radio, bool checked) {
  if (radio == pearsonRadio) {
    if (!checked) {
      stat_and_pRadio->setChecked(true);
      BayesRadio->setEnabled(false);
      return;
    }
    BayesRadio->setEnabled(true);
  }
  if (checked) recalc();
}

void TcorrelationForm::permutChange(bool checked) {
  if (!checked) return;
  // The shuffles are costly, so they are run only if the held result lacks them. Until such a run
  // hands back its result, the table filled below shows "NA" for every pair, as it also does for
  // statistics that give no permutation p.
  if (arr && !result.haveperm) recalc();
  filltable();
}

// Two columns have nothing to correct: a later run's end enables the box
// again, and its hand-back calls this anew.
void TcorrelationForm::enablebonferroni() {
  // The held selection is set by now, because this is called only through execute's hand-back,
  // after it has stored arr.
  if (!busy->processing()) bonfCheck->setEnabled(arr->numcolumns != 2);
}

void TcorrelationForm::filltable() {
  if (!arr) return;
  Tpreparedgrid table = correlationtable(*arr, result, tableoptions(), decimalseparator());
  showprepared(*corrGrid, *table);
}

// The result is compared with the options a run started with to decide whether its table can still
// be used, so any new control that affects the table belongs in this struct.
TcorrelationForm::Tcorrtableoptions TcorrelationForm::tableoptions() const {
  Tcorrtableoptions o;
  o.format = stat_and_pRadio->isChecked() ? Tcorrtableformat::statandp
             : pRadio->isChecked()        ? Tcorrtableformat::p
             : permutRadio->isChecked()   ? Tcorrtableformat::permutation
             : BayesRadio->isChecked()    ? Tcorrtableformat::bayes
                                          : Tcorrtableformat::statistic;
  o.bonferroni = bonfCheck->isChecked();
  return o;
}

// As with the table options, a difference from the run's start makes the hand-back redraw the
// plot.
Tcorrplotoptions TcorrelationForm::plotoptions() const {
  Tcorrplotoptions o;
  o.significance = pcrossRadio->isChecked()   ? Tcorrsignificance::crossed
                   : pblankRadio->isChecked() ? Tcorrsignificance::blank
                   : ppinkRadio->isChecked()  ? Tcorrsignificance::boxed
                                              : Tcorrsignificance::none;
  o.diagonal = diagonalCheck->isChecked();
  o.lower = lowerCheck->isChecked();
  o.ellipses = ellipseCheck->isChecked();
  o.points = pointsCheck->isChecked();
  o.numbers = numbersCheck->isChecked();
  o.bonferroni = bonfCheck->isChecked();
  return o;
}

grcontext& TcorrelationForm::plotgraph() {
  // The defaults are applied only on creation, so later redraws do not reset the graph's settings.
  if (!grc) {
    grc = newboxgraph(*matrixBox, this, [this] { columnsplot(); });
    correlationgraphdefaults(*grc);
  }
  return *grc;
}

// Draws from the held result on the calling thread, and does nothing before the first successful
// run.
void TcorrelationForm::columnsplot() {
  if (!arr) return;
  correlationplot(plotgraph(), *arr, result, plotoptions());
  matrixBox->update();
}

}  // namespace vemra
