/*
 * Runs a principal coordinates analysis in a background task and shows what it hands back. The
 * worker gets copies of the data and settings and returns a Tpcorun; the window takes it over only
 * when it holds a usable result. The record and the result are then replaced together, and the
 * summary, axis lists, plot and scores are filled from them. Changing an axis, an overlay or the
 * scale redraws from the stored result without a new analysis.
 */
#include "pcoUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/distancechoice.h>
#include <kit/distancecombo.h>
#include <kit/document.h>
#include <kit/preparedgrid.h>
#include <kit/ordinationwindow.h>
#include <kit/plotpage.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <numerics/distancechoices.h>
#include <numerics/distfailures.h>
#include <numerics/interrupt.h>
#include <numerics/numbertext.h>
#include <platform/grid.h>

#include "pcaplots.h"

namespace vemra {

TpcoForm::TpcoForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Principal coordinates analysis"));
  resize(640, 480);

  results = new Tresultarea(this);
  summaryGrid = results->addgrid(QStringLiteral("Summary"), summarypanel());
  results->addpage(scatterpage(), QStringLiteral("Scatter plot"), [this] { return scatterBox->bitmap; });
  scoresGrid = results->addgrid(QStringLiteral("Scores"));
  scoresGrid->setdefaultsizes(20, 80);

  buttons = new Tstandardbuttons(this, results, QStringLiteral("pco.html"));
  buttons->setgraphsettings([this] {
    // The graph is made at the first drawing, so there is nothing to set before that.
    if (grc) showgraphsettings(*grc);
  });
  // The combo boxes and the button listed here are created by summarypanel, and closeButton
  // belongs to buttons, so this line must come after both.
  busy = new Tbusystate(this, {buttons->closeButton, corrCombo, exponentCombo, recomputeButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
  connect(recomputeButton, &QPushButton::clicked, this, &TpcoForm::recompute);
}

TpcoForm::~TpcoForm() { freegraph(grc); }

QWidget* TpcoForm::summarypanel() {
  auto* panel = new QWidget;
  corrCombo = new Tdistancecombo(panel);
  corrCombo->setMaxVisibleItems(24);
  exponentCombo = new QComboBox(panel);
  // The run passes the position in this list, not its text, to pcoexponent. The order must match
  // the table there: position 2 is c=4 and gives 4, and the preset position 1 gives 2.
  exponentCombo->addItems({QStringLiteral("c=1"), QStringLiteral("c=2"), QStringLiteral("c=4"), QStringLiteral("c=6")});
  exponentCombo->setCurrentIndex(1);
  recomputeButton = new QPushButton(QStringLiteral("Recompute"), panel);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new QLabel(QStringLiteral("Similarity index"), panel));
  column->addWidget(corrCombo);
  column->addWidget(new QLabel(QStringLiteral("Transformation exponent"), panel));
  column->addWidget(exponentCombo);
  column->addWidget(recomputeButton);
  column->addStretch();
  return panel;
}

QWidget* TpcoForm::scatterpage() {
  scatterBox = plotpaintbox(this, QSize(480, 414));
  QVBoxLayout* c;
  QWidget* page = plotpage(scatterBox, c);
  pc1Combo = addcombo(c, "X axis:");
  pc2Combo = addcombo(c, "Y axis:");
  overlays = addoverlaychecks(c);
  scaleCheck = addcheck(c, "Eigenvalue scale");
  setdisplayonly({pc1Combo, pc2Combo, scaleCheck});
  c->addStretch();
  for (QComboBox* combo : {pc1Combo, pc2Combo})
    connect(combo, &QComboBox::currentIndexChanged, this, &TpcoForm::columnsplot);
  for (QCheckBox* box : overlays.all()) connect(box, &QCheckBox::toggled, this, &TpcoForm::columnsplot);
  // The scale changes the numbers in the grid as well as the points, whereas the axes and overlays
  // concern only the plot.
  connect(scaleCheck, &QCheckBox::toggled, this, [this] {
    columnsplot();
    fillscores();
  });
  return page;
}

void TpcoForm::execute() {
  TmyarrayP fresh = fetchordinationarray();
  // Without a record nothing is run and the window is not shown.
  if (!fresh) return;
  show();
  run(std::move(fresh));
}

void TpcoForm::recompute() {
  if (!arr || busy->processing()) return;
  // A null record tells run to analyse the one already held, which the test above makes sure
  // exists.
  run(nullptr);
}

namespace {

// The "Scores" grid: the rows' coordinates on the axes offered, with the
// eigenvalue scale or without, in the decimal separator given.
void fillpcoscores(Tgrid& g, const Tpcoresult& r, const QStringList& rownames, bool scaled, QChar decimalseparator) {
  const std::int32_t A = r.axes;
  g.beginupdate();
  g.setcolcount(A + 1);
  // One row more for the headings and, above, one column more for the row names.
  g.setrowcount(r.M + 1);
  g.clearcells(0, 0, A, r.M);
  for (std::int32_t k = 1; k <= A; ++k) g.setcell(k, 0, QStringLiteral("Coord %1").arg(k));
  for (std::int32_t i = 1; i <= r.M; ++i) {
    // Rows count from 1 but the list from 0; value() gives an empty string where the list is too
    // short.
    g.setcell(0, i, rownames.value(i - 1));
    for (std::int32_t k = 1; k <= A; ++k)
      g.setcell(k, i, generalfloattext(pcoscore(r, i, k, scaled), 5, 2, decimalseparator));
  }
  g.endupdate();
}

// What a run hands back: the distances' failures, then the analysis and
// its "Scores" grid, prepared with the eigenvalue scale or without.
struct Tpcorun {
  QStringList buildwarnings;  // the groups a "Mixed" build dropped
  QString buildrefusal;       // the failed build's words
  Tpcoresult result;
  Tpreparedgrid scores;  // none when the analysis failed
  bool scaled = false;
};

// The distances between the rows and their principal coordinates; the
// decomposition's checks are its stop points.
Tpcorun pcorun(const Tmyarray& data, Tdistanceitem item, const Tmixedchoice& mixed, double c) {
  Tpcorun run;
  TarrayDD carr;
  std::int32_t err = 0;
  // On failure the result keeps its default S of 0, which the completion step takes as nothing to
  // show. Warnings gathered up to then are still handed back.
  if (!buildchosen(item, Tdistanceform::distance, data, carr, err, mixed, &run.buildwarnings)) {
    run.buildrefusal = distfailuretext(err);
    return run;
  }
  run.result = principalcoordinates(carr, data.numrows, data.numcolumns, c);
  return run;
}

}  // namespace

void TpcoForm::run(TmyarrayP fresh) {
  // The worker's capture copies the record this refers to. Handing fresh to the completion step
  // moves only the ownership, not the object, so the reference holds until both captures are made.
  const Tmyarray& data = fresh ? *fresh : *arr;
  // The settings are read from the widgets before the task starts, so a later change in the window
  // cannot reach a run under way.
  const double c = pcoexponent(exponentCombo->currentIndex());
  const Tdistanceitem item = corrCombo->item();
  const Tmixedchoice mixed = askmixed(item, data.datatypes, 1, this).at(0);
  // A stopped run leaves the window with the selection and results it
  // showed.
  task->startstoppable(
      [data, item, mixed, c, scaled = scaleCheck->isChecked(),
       separator = decimalseparator()](const Tbackgroundtask::Treporter& reporter) {
        // Named so that it lives until the end of the computation; a temporary would end the scope
        // at once.
        const Tinterruptscope stoppable = reporter.checkscope();
        Tpcorun run = pcorun(data, item, mixed, c);
        // The grid is prepared only for a result that will be shown; otherwise scores stays empty,
        // and the completion step returns before using it.
        if (run.buildrefusal.isEmpty() && run.result.refusal.isEmpty() && run.result.S != 0) {
          run.scores = prepareresultgrid();
          run.scaled = scaled;
          // Uses the scale and the separator captured at the start, so the worker need not ask the
          // window for them.
          fillpcoscores(*run.scores, run.result, data.rownames, scaled, separator);
        }
        return run;
      },
      [this, fresh = std::shared_ptr<Tmyarray>(std::move(fresh))](Tpcorun& ran) {
        // Failures of the distances are reported first, before those of the decomposition that
        // depends on them.
        showbuildfailures(ran.buildwarnings, ran.buildrefusal);
        // All eigenvalues 0 (or no distances) leave the earlier result, without a word.
        if (!showrunboxes(ran.result.warnings, ran.result.refusal) || ran.result.S == 0) return;
        // From here on the run is accepted. Both arr and result must be replaced before any of the
        // fill functions, which combine names from one with numbers from the other.
        if (fresh) arr = std::make_unique<Tmyarray>(std::move(*fresh));
        result = std::move(ran.result);
        fillsummary();
        // Must come before columnsplot, which takes its axes from these lists and draws nothing
        // while they are empty.
        fillaxislists(pcoaxisnames(result), pc1Combo, pc2Combo);
        columnsplot();
        // The scale ticked or unticked during the run fills the grid anew.
        if (ran.scaled == scaleCheck->isChecked())
          showprepared(*scoresGrid, *ran.scores);
        else
          fillscores();
      });
}

void TpcoForm::fillsummary() {
  Tgrid& g = *summaryGrid;
  g.beginupdate();
  g.setcolcount(3);
  g.setrowcount(result.K + 1);
  g.clearcells(0, 0, 2, result.K);
  g.setcell(0, 0, QStringLiteral("Axis"));
  g.setcell(1, 0, QStringLiteral("Eigenvalue"));
  g.setcell(2, 0, QStringLiteral("Percent"));
  for (std::int32_t k = 1; k <= result.K; ++k) {
    g.setcell(0, k, QString::number(k));
    // The stored eigenvalue carries the analysis unit, so it is converted back to that of the
    // distances.
    g.setcell(1, k, myfloat(pcoeigenvalue(result, k), 5, 2));
    // No conversion is needed, as d and S share the unit. S adds absolute values, so eigenvalues
    // 3, 1 and -1 give S = 5 and percents of 60, 20 and -20. It cannot be 0 here, since run drops
    // such results.
    g.setcell(2, k, myfloat(100 * result.d[k] / result.S, 5, 2));
  }
  g.endupdate();
}

void TpcoForm::columnsplot() {
  // The controls can send their signals before the first result has arrived, when there are no
  // axes to draw.
  if (!arr || pc1Combo->count() == 0) return;
  if (!grc) {
    // Made once and kept; the function passed in lets the graph ask for a new drawing.
    grc = newboxgraph(*scatterBox, this, [this] { columnsplot(); });
    setupscattergraph(*grc);
  }
  grcontext& g = *grc;
  cleargraph(g);
  updatescale(g);
  g.legend = overlays.grouplegend->isChecked();
  // The lists name the axes from 1 upwards without gaps, so position 0 is axis 1.
  const std::int32_t a = pc1Combo->currentIndex() + 1, b = pc2Combo->currentIndex() + 1;
  g.xlabeltext = QStringLiteral("Coordinate %1").arg(a);
  g.ylabeltext = QStringLiteral("Coordinate %1").arg(b);
  const bool scaled = scaleCheck->isChecked();
  TarrayD x(result.M + 1), y(result.M + 1);
  for (std::int32_t i = 1; i <= result.M; ++i) {
    // The root of the eigenvalue exists because the lists offer only axes whose eigenvalue is at
    // least 1e-30.
    x[i] = scaled ? pcoscaledcoordinate(result, i, a) : result.v[i][a];
    y[i] = scaled ? pcoscaledcoordinate(result, i, b) : result.v[i][b];
  }
  plotordinationrows(g, x, y, *arr, result.carr, overlayoptions(overlays, Toverlayorder::ellipsesfirst));
  autoscale(g, true, true);
  plot(g);
  scatterBox->update();
}

void TpcoForm::fillscores() {
  if (!arr) return;
  // Reads the scale and separator as they are now, unlike the grid prepared in run, which uses
  // those from its start.
  fillpcoscores(*scoresGrid, result, arr->rownames, scaleCheck->isChecked(), decimalseparator());
}

}  // namespace vemra
