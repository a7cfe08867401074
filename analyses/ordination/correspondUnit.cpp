/*
 * Runs a correspondence analysis for its window and shows a summary, a scatter plot, score and
 * contribution tables and a relay plot. execute checks a fresh selection, then has the task
 * compute the analysis and prepare the tables away from the visible grids. The completion step
 * stores arr and result and sets computed before anything is drawn, and the drawing code relies on
 * the three agreeing. Options therefore work from the held result without a new analysis, and a
 * refused or stopped run leaves the earlier one in place.
 */
#include "correspondUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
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
#include <kit/preparedgrid.h>
#include <kit/plotpage.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <numerics/interrupt.h>
#include <numerics/numbertext.h>
#include <numerics/series.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "correspondplot.h"
#include "pcaplots.h"

namespace vemra {

namespace {

// "Graph settings" under a plot's options, opening the preferences of the
// graph that `graph` names once it exists.
void addgraphsettings(QVBoxLayout* column, QWidget* window, grcontextP& graph) {
  auto* button = new QPushButton(QStringLiteral("Graph settings"));
  column->addWidget(button);
  // Holds a reference to the caller's pointer rather than its present value, because the pages are
  // built before the graphs exist. The pointer must therefore be a field that lasts as long as the
  // window.
  QObject::connect(button, &QPushButton::clicked, window, [&graph] {
    if (graph) showgraphsettings(*graph);
  });
}

// What a run hands back: the analysis, or the words of its failure.
// The analysis, with a table too large for memory refused in its words.
Tcorrespondresult correspondrun(const Tmyarray& data) {
  // Running out of memory becomes an ordinary refusal, so the completion step handles it like any
  // other refused table.
  try {
    return correspondence(data.arr, data.numrows, data.numcolumns);
  } catch (const std::bad_alloc&) {
    Tcorrespondresult refused;
    refused.refusal = QString::fromLatin1(notenoughmemorytext);
    return refused;
  }
}

}  // namespace

namespace {

using Tcavalue = std::function<double(std::int32_t, std::int32_t)>;

// One table of M rows: row 0 "Axis k", row i the name and value(i, k) for
// k = 1..it - 1, from grid row `top` on.
void fillcatable(Tgrid& g, std::int32_t top, std::int32_t M, std::int32_t it, const QStringList& names,
                 const Tcavalue& value, QChar separator) {
  for (std::int32_t i = 1; i <= M; ++i) {
    g.setcell(0, top + i - 1, names.value(i - 1));
    // Stops before it because removing the average profile leaves at most min(rows, columns) - 1
    // axes: a 5 x 4 table has it = 4 and shows 3 axes.
    for (std::int32_t k = 1; k < it; ++k)
      g.setcell(k, top + i - 1, generalfloattext(value(i, k), 6, 2, separator));
  }
}

// Builds one score table in a grid of its own. Its it columns are the name column and the it - 1
// axes. The scaling is already bound into value, so the function reads no window state and can run
// on the task.
Tpreparedgrid cascores(std::int32_t M, std::int32_t it, const QStringList& names, const Tcavalue& value,
                       QChar separator) {
  Tpreparedgrid table = prepareresultgrid();
  Tgrid& g = *table;
  g.beginupdate();
  g.setcolcount(it);
  g.setrowcount(M + 1);
  for (std::int32_t k = 1; k < it; ++k) g.setcell(k, 0, QStringLiteral("Axis ") + QString::number(k));
  fillcatable(g, 1, M, it, names, value, separator);
  g.endupdate();
  return table;
}

// "Absolute (CTR)" over the names and CTR, "Relative (COR)" over the names
// and COR, each heading spanning the table.
Tpreparedgrid cacontributions(std::int32_t M, std::int32_t it, const QStringList& names, const Tcavalue& ctr,
                              const Tcavalue& cor, QChar separator) {
  Tpreparedgrid table = prepareresultgrid();
  Tgrid& g = *table;
  g.beginupdate();
  g.setcolcount(it);
  // The rows are the axis headings, two section headings and the names twice. With M = 4 that is
  // 11 rows: CTR heading in row 1, its values in 2..5, COR heading in row 6, its values in 7..10.
  g.setrowcount(2 * M + 3);
  for (std::int32_t k = 1; k < it; ++k) g.setcell(k, 0, QStringLiteral("Axis ") + QString::number(k));
  g.setcell(0, 1, QStringLiteral("Absolute (CTR)"));
  g.setspan(0, 1, it, 1);
  fillcatable(g, 2, M, it, names, ctr, separator);
  g.setcell(0, M + 2, QStringLiteral("Relative (COR)"));
  g.setspan(0, M + 2, it, 1);
  fillcatable(g, M + 3, M, it, names, cor, separator);
  g.endupdate();
  return table;
}

}  // namespace

// The four tables of scores and contributions in the scaling given: made
// on the run's task, where 3,000 rows of 200 axes are millions of cells.
struct TcorrespondForm::Tcatables {
  // Kept with the tables so that the completion step can tell whether the user has chosen another
  // scaling since the run began.
  Tcascaling scaling = Tcascaling::rowprincipal;
  Tpreparedgrid rowscores, columnscores, rowcontrib, columncontrib;
};

// Takes all it needs as arguments, since it runs on the task as well as from fillgrid and must not
// read the window's controls there. The scaling enters the two score tables only; the
// contributions are the same under each scaling.
TcorrespondForm::Tcatables TcorrespondForm::catables(const Tcorrespondresult& r, const Tmyarray& data, Tcascaling s,
                                                     QChar separator) {
  Tcatables t;
  t.scaling = s;
  t.rowscores = cascores(r.M, r.it, data.rownames, [&](std::int32_t i, std::int32_t k) { return carowscore(r, i, k, s); },
                         separator);
  t.columnscores = cascores(
      r.N, r.it, data.colnames, [&](std::int32_t j, std::int32_t k) { return cacolumnscore(r, j, k, s); }, separator);
  t.rowcontrib = cacontributions(
      r.M, r.it, data.rownames, [&](std::int32_t i, std::int32_t k) { return carowctr(r, i, k); },
      [&](std::int32_t i, std::int32_t k) { return carowcor(r, i, k); }, separator);
  t.columncontrib = cacontributions(
      r.N, r.it, data.colnames, [&](std::int32_t j, std::int32_t k) { return cacolumnctr(r, j, k); },
      [&](std::int32_t j, std::int32_t k) { return cacolumncor(r, j, k); }, separator);
  return t;
}

void TcorrespondForm::showtables(Tcatables& t) {
  showprepared(*rowScoresGrid, *t.rowscores);
  showprepared(*columnScoresGrid, *t.columnscores);
  showprepared(*rowContribGrid, *t.rowcontrib);
  showprepared(*columnContribGrid, *t.columncontrib);
}

// Remakes the tables from the held result on the calling thread, with the scaling and decimal
// separator of the moment. Needs arr and result from a finished run.
void TcorrespondForm::fillgrid() {
  Tcatables t = catables(result, *arr, scaling(), decimalseparator());
  showtables(t);
}

TcorrespondForm::TcorrespondForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Correspondence analysis"));
  resize(640, 480);

  results = new Tresultarea(this);
  summaryGrid = results->addgrid(QStringLiteral("Summary"));
  summaryGrid->setdefaultsizes(20, 120);
  results->addpage(scatterpage(), QStringLiteral("Scatter plot"), [this] { return scatterBox->bitmap; });
  rowScoresGrid = results->addgrid(QStringLiteral("Row scores"));
  columnScoresGrid = results->addgrid(QStringLiteral("Column scores"));
  rowContribGrid = results->addgrid(QStringLiteral("Row contrib."));
  columnContribGrid = results->addgrid(QStringLiteral("Col contrib."));
  for (Tgrid* g : {rowScoresGrid, columnScoresGrid, rowContribGrid, columnContribGrid}) g->setdefaultsizes(20, 80);
  // The headings "Absolute (CTR)" and "Relative (COR)" start in column 0 and
  // span the table, so the names are ordinary cells there.
  for (Tgrid* g : {rowContribGrid, columnContribGrid}) g->setfixedcols(0);
  results->addpage(relaypage(), QStringLiteral("Relay plot"), [this] { return relayBox->bitmap; });
  // Opens on the scatter plot, the second page added above; a page inserted before it would shift
  // this index.
  results->setCurrentIndex(1);

  buttons = new Tstandardbuttons(this, results, QStringLiteral("correspondance.html"));
  busy = new Tbusystate(this, {buttons->closeButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
}

TcorrespondForm::~TcorrespondForm() {
  // The graphs are made at the first drawing rather than in the constructor, and this window holds
  // them by pointer, so it has to release them itself.
  freegraph(grc);
  freegraph(grc2);
}

QWidget* TcorrespondForm::scatterpage() {
  scatterBox = plotpaintbox(this, QSize(475, 414));
  QVBoxLayout* c;
  QWidget* page = plotpage(scatterBox, c);
  pc1Combo = addcombo(c, QStringLiteral("X axis:"));
  pc2Combo = addcombo(c, QStringLiteral("Y axis:"));
  scaleCombo = addcombo(c, QStringLiteral("Biplot scaling:"));
  scaleCombo->addItems({QStringLiteral("Row principal"), QStringLiteral("Column principal"),
                        QStringLiteral("Symmetric")});
  checks = addrowcolumnchecks(c);
  addgraphsettings(c, this, grc);
  c->addStretch();
  // Options act at once on the results held, also during a new run (which
  // works in its own temporaries and replaces them only at its end).
  const auto redraw = [this] {
    // The controls can change before the first result exists, and there is nothing to draw then.
    if (computed) columnsplot();
  };
  setdisplayonly({pc1Combo, pc2Combo, scaleCombo});
  for (QComboBox* combo : {pc1Combo, pc2Combo}) connect(combo, &QComboBox::currentIndexChanged, this, redraw);
  for (QCheckBox* box : checks.all()) connect(box, &QCheckBox::toggled, this, redraw);
  connect(scaleCombo, &QComboBox::currentIndexChanged, this, [this] {
    if (!computed) return;
    columnsplot();
    fillgrid();
  });
  return page;
}

QWidget* TcorrespondForm::relaypage() {
  relayScrollArea = new QScrollArea;
  relayBox = plotpaintbox(this, QSize(475, 414));
  relayBox->followsize = false;
  relayBox->panzoom = false;
  relayScrollArea->setWidget(relayBox);
  // sizerelay makes the box as high as the viewport, so only its width can call for scrolling.
  // That height must follow the viewport, which is why the event filter below watches for its
  // resizes.
  relayScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  relayScrollArea->viewport()->installEventFilter(this);
  auto* page = new QWidget;
  auto* row = new QHBoxLayout(page);
  row->addWidget(relayScrollArea, 1);
  auto* c = new QVBoxLayout;
  row->addLayout(c);
  invertCheck = addcheck(c, QStringLiteral("Invert relay axis"));
  logCheck = addcheck(c, QStringLiteral("Log relay"));
  addgraphsettings(c, this, grc2);
  c->addStretch();
  setdisplayonly({invertCheck, logCheck});
  for (QCheckBox* box : {invertCheck, logCheck})
    connect(box, &QCheckBox::toggled, this, [this] {
      if (computed) relayplot();
    });
  return page;
}

// The entries of the combo box must stay in the order of the Tcascaling values, because the index
// is converted directly. With nothing selected the index is -1, which becomes 0, row principal.
Tcascaling TcorrespondForm::scaling() const { return static_cast<Tcascaling>(std::max(scaleCombo->currentIndex(), 0)); }

void TcorrespondForm::execute() {
  // The selection stays in a local until the run succeeds; arr still belongs to the results on
  // show.
  TmyarrayP fresh = fetchaccepted(novaluesrefusal);
  if (!fresh) return;
  // Missing cells must be filled before the check, which sums the rows and columns and compares
  // the sums with zero.
  imputecolmeans(fresh->arr);
  const QString refused = correspondrefusal(fresh->arr, fresh->numrows, fresh->numcolumns);
  if (!refused.isEmpty()) {
    dialogs().showerror(refused);
    return;
  }
  // The run can be stopped at the checks of the decomposition: the window
  // then keeps the selection and results it showed. The window shows during
  // the run; without earlier results it goes again.
  show();
  // Shared by the work and completion functions below, and constant so that neither can alter the
  // data the other relies on.
  const std::shared_ptr<const Tmyarray> data(std::move(fresh));
  struct Tcarun {
    Tcorrespondresult found;
    Tcatables tables;
  };
  // The scaling and the separator are read here, on the calling thread, and travel as copies,
  // because the work function must not touch widgets. The tables are made only for an accepted
  // analysis, whose dimensions are set.
  task->startstoppable(
      [data, shown = scaling(), separator = decimalseparator()](const Tbackgroundtask::Treporter& reporter) {
        // Needs a name so that it lasts until the function returns; an unnamed temporary would be
        // gone before the analysis starts.
        const Tinterruptscope stoppable = reporter.checkscope();
        Tcarun run;
        run.found = correspondrun(*data);
        if (run.found.refusal.isEmpty()) run.tables = catables(run.found, *data, shown, separator);
        return run;
      },
      [this, data](Tcarun& run) {
        Tcorrespondresult& found = run.found;
        if (!showrunboxes(found.warnings, found.refusal)) {
          closeifempty();
          return;
        }
        // arr and result are replaced together and before any redraw, since the plots use the
        // counts in result to index the cells and names of arr. The shared data is constant, so
        // arr gets its own copy.
        arr = std::make_unique<Tmyarray>(*data);
        result = std::move(found);
        computed = true;
        show();
        fillsummary();
        QStringList axes;
        // The plots offer only the axes that carry inertia, while the tables list it - 1 of them.
        // A table with it = 5 and two such axes lists four axes but offers Axis 1 and Axis 2 for
        // plotting.
        for (std::int32_t k = 1; k <= result.axes; ++k) axes.append(QStringLiteral("Axis ") + QString::number(k));
        fillaxislists(axes, pc1Combo, pc2Combo);
        columnsplot();
        relayplot();
        // The scaling changed while the run made the tables: they follow it now.
        if (scaling() == run.tables.scaling)
          showtables(run.tables);
        else
          fillgrid();
      },
      [this] { closeifempty(); });
}

// Closes the window after a refused or stopped run only if no run has ever succeeded; computed
// stays true after a success, so a window with earlier results remains open.
void TcorrespondForm::closeifempty() {
  // Once the run has ended: the window is then no longer busy.
  busy->whenidle([this] {
    if (!computed) close();
  });
}

void TcorrespondForm::fillsummary() {
  Tgrid& g = *summaryGrid;
  g.beginupdate();
  g.setcolcount(4);
  // One heading row and it - 1 axes make exactly it rows.
  g.setrowcount(result.it);
  g.clearcells(0, 0, 3, result.it - 1);
  const QStringList heads{"Axis", "Eigenvalue", "% of total", "Cumulative"};
  for (int c = 0; c < 4; ++c) g.setcell(c, 0, heads[c]);
  double cumulative = 0;
  for (std::int32_t k = 1; k < result.it; ++k) {
    const double eigenvalue = result.Dalpha[k] * result.Dalpha[k];
    // The inertia is the sum over these same axes, so the cumulative column ends at 100 apart from
    // rounding. Singular values 0.6 and 0.3 give eigenvalues 0.36 and 0.09, an inertia of 0.45 and
    // shares of 80 and 20 %. The divisor is not 0, because correspondence refuses a table without
    // inertia.
    const double percent = 100 * eigenvalue / result.inertia;
    cumulative += percent;
    g.setcell(0, k, QString::number(k));
    g.setcell(1, k, myfloat(eigenvalue, 6, 2));
    g.setcell(2, k, myfloat(percent, 5, 2));
    g.setcell(3, k, myfloat(cumulative, 5, 2));
  }
  g.endupdate();
}

void TcorrespondForm::columnsplot() {
  // computed is set before the axis lists are first filled, so it is not enough by itself. An
  // empty list has index -1, which would ask for axis 0.
  if (!computed || pc1Combo->count() == 0) return;
  // Made once and used again; later calls clear it and add the points anew.
  if (!grc) {
    grc = newboxgraph(*scatterBox, this, [this] { columnsplot(); });
    setupscattergraph(*grc);
  }
  grcontext& g = *grc;
  cleargraph(g);
  const std::int32_t a = pc1Combo->currentIndex() + 1, b = pc2Combo->currentIndex() + 1;
  g.xlabeltext = QStringLiteral("Axis ") + QString::number(a);
  g.ylabeltext = QStringLiteral("Axis ") + QString::number(b);
  updatescale(g);
  const Tcascaling s = scaling();
  Trowcolumnpoints p;
  p.rx = TarrayD(result.M + 1);
  p.ry = TarrayD(result.M + 1);
  for (std::int32_t i = 1; i <= result.M; ++i) {
    p.rx[i] = carowscore(result, i, a, s);
    p.ry[i] = carowscore(result, i, b, s);
  }
  p.cx = TarrayD(result.N + 1);
  p.cy = TarrayD(result.N + 1);
  for (std::int32_t j = 1; j <= result.N; ++j) {
    p.cx[j] = cacolumnscore(result, j, a, s);
    p.cy[j] = cacolumnscore(result, j, b, s);
  }
  p.colnames = arr->colnames;
  plotrowsandcolumns(g, p, *arr, rowcolumnoptions(checks, Trowcolumnorder::rowsfirst));
  autoscale(g, true, true);
  plot(g);
  scatterBox->update();
}

void TcorrespondForm::relayplot() {
  if (!computed) return;
  if (!grc2) {
    grc2 = newboxgraph(*relayBox, this, [this] { relayplot(); });
    grc2->frame = false;
    grc2->axes = true;
    grc2->scrollbox = true;
  }
  grcontext& g = *grc2;
  cleargraph(g);
  const bool logged = logCheck->isChecked();
  // carelay puts the row positions in 1..100 before it takes logarithms, also when inverted (101 -
  // 100 = 1), so logged positions lie in 0..2 and the logarithm of 0 cannot occur.
  plotrelay(g, arr->arr, carelay(result, scaling(), invertCheck->isChecked(), logged), result.M, result.N,
            arr->colnames, logged);
  sizerelay();
}

void TcorrespondForm::sizerelay() {
  // A resize can arrive after computed is set but before relayplot has made the graph.
  if (!grc2) return;
  const QSize view = relayScrollArea->viewport()->size();
  // Each column gets 50 pixels beside a fixed 100, so 30 columns need 1600 and scroll in a
  // narrower view, while a few columns fill the view. The height is at least 1 because an image of
  // height 0 is null and cannot be painted.
  const int width = std::max(view.width(), 50 * result.N + 100), height = std::max(view.height(), 1);
  relayBox->resize(width, height);
  // A new bitmap of the new size must be in place before the scale is updated and the graph drawn,
  // or the drawing would be fitted to the old size.
  relayBox->bitmap = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
  relayBox->bitmap.fill(Qt::white);
  updatescale(*grc2);
  plot(*grc2);
  relayBox->update();
}

// Refits the relay plot when its viewport changes size. The event is then passed on rather than
// consumed, so that the scroll area still handles its own resize.
bool TcorrespondForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == relayScrollArea->viewport() && event->type() == QEvent::Resize && computed) sizerelay();
  return QWidget::eventFilter(watched, event);
}

}  // namespace vemra
