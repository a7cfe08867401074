/*
 * Runs a ranking and scaling of events over wells and shows the outcome in two grids and four
 * graphs. execute takes a fresh array and empties what was shown; Compute then passes a copy of
 * the array and the thresholds to a background run, and showresult stores its result and refreshes
 * every page. The graph controls do not compute anew: they redraw from the stored result once the
 * window is idle. The draw methods do nothing while there is no result, so result must be set
 * before they are called and reset when the array is replaced.
 */
#include "rankingUnit.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <graph/paintbox.h>
#include <graph/plot.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/resulthint.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/grid.h>
#include <platform/numberbox.h>

#include "rascgraphs.h"

namespace vemra {

namespace {

QString rankingnumber(double x) { return myfloat(x, 4, 2); }

// A standard deviation, or in full the marks of an undefined one (four
// digits would show 999.9999 as 1000).
QString rankingstdev(double st) {
  if (st == rascnospread || st == rascnegativevariance) return myfloat(st, 7, 2);
  return rankingnumber(st);
}

// Leaves the grid with its heading row alone; the fill methods later set the row count to one more
// than the number of events.
void rankingheadings(Tgrid* grid, const QStringList& headings) {
  grid->setfixedcols(0);
  grid->setrowcount(1);
  grid->setcolcount(static_cast<int>(headings.size()));
  for (int c = 0; c < headings.size(); ++c) grid->setcell(c, 0, headings[c]);
}

}  // namespace

TrankingForm::TrankingForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Ranking-scaling"));
  resize(584, 434);

  results = new Tresultarea(this);
  // controlpage creates the thresholds, the tolerance and the Compute button, so it has to run
  // before the busy state and the connection below use them.
  results->addpage(controlpage(), QStringLiteral("Control"));
  rankingGrid = results->addgrid(QStringLiteral("Ranking"));
  rankingGrid->setdefaultsizes(20, 120);
  rankingheadings(rankingGrid, {QStringLiteral("Position"), QStringLiteral("Range"), QStringLiteral("Event")});
  rankingGrid->setcolwidth(0, 60);
  rankingGrid->setcolwidth(2, 200);
  scalingGrid = results->addgrid(QStringLiteral("Scaling"));
  rankingheadings(scalingGrid, {QStringLiteral("Position"), QStringLiteral("Event"), QStringLiteral("Distance"),
                                QStringLiteral("Cum. Dist."), QStringLiteral("Sample size"), QStringLiteral("Weight"),
                                QStringLiteral("Stdev")});
  scalingGrid->setcolwidth(0, 60);
  scalingGrid->setcolwidth(1, 170);

  graphtab(evdistribBox, QStringLiteral("Event distrib."))->addStretch();
  // graphoptions returns the check boxes in the order of the captions, so the indices below must
  // change along with this list.
  const std::vector<QCheckBox*> scatter =
      graphoptions(graphtab(scatterBox, QStringLiteral("Scattergrams")), QStringLiteral("Well"), wellSpin, wellLabel,
                   {QStringLiteral("Ranked depths"), QStringLiteral("Scaled opt.seq."), QStringLiteral("Line of corr."),
                    QStringLiteral("Event labels")},
                   &TrankingForm::drawscatter);
  rankdepthCheck = scatter[0];
  scaledoptseqCheck = scatter[1];
  LOCCheck = scatter[2];
  labelCheck = scatter[3];
  graphtab(dendroBox, QStringLiteral("Dendrogram"))->addStretch();
  const std::vector<QCheckBox*> variance =
      graphoptions(graphtab(varianceBox, QStringLiteral("Variance")), QStringLiteral("Event"), varianceSpin, eventLabel,
                   {QStringLiteral("Ranked depths"), QStringLiteral("Scaled opt.seq.")}, &TrankingForm::drawvariance);
  rankdepthvarCheck = variance[0];
  scaledoptseqvarCheck = variance[1];

  buttons = new Tstandardbuttons(this, results, QStringLiteral("rasc.html"));
  followplotinfront(buttons, results, [this] { return currentgraph(); });
  // The well and event spins and the check boxes are not in this list; their redraws go through
  // whenidle instead.
  busy = new Tbusystate(this, {buttons->closeButton, wellthreshNumber, pairthreshNumber, scalethreshNumber, tolNumber,
                               goButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  connect(goButton, &QPushButton::clicked, this, &TrankingForm::goButtonClick);
}

TrankingForm::~TrankingForm() {
  // Each context is handed to freegraph here, before the members and the child widgets are
  // destroyed. Graphs are created at their first drawing, so a window closed early passes pointers
  // that are still null.
  freegraph(grc1);
  freegraph(grc2);
  freegraph(grc3);
  freegraph(grc4);
}

QWidget* TrankingForm::controlpage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout;
  // The run's thresholds start at 1, the lowest value the boxes accept. The tolerance below may be
  // 0 and takes three decimals.
  wellthreshNumber = spinbox(1, 1000000, 1);
  pairthreshNumber = spinbox(1, 1000, 1);
  scalethreshNumber = spinbox(1, 1000, 1);
  tolNumber = new Tnumberbox;
  tolNumber->setRange(0, 1000);
  tolNumber->setDecimals(3);
  tolNumber->setValue(0);
  form->addRow(QStringLiteral("Well threshold"), wellthreshNumber);
  form->addRow(QStringLiteral("Pair threshold"), pairthreshNumber);
  form->addRow(QStringLiteral("Scaling threshold"), scalethreshNumber);
  form->addRow(QStringLiteral("Tolerance"), tolNumber);
  goButton = new QPushButton(QStringLiteral("Compute"));
  form->addRow(QString(), goButton);
  rankingitersLabel = new QLabel(QStringLiteral("0"));
  scalingitersLabel = new QLabel(QStringLiteral("0"));
  cyclesLabel = new QLabel(QStringLiteral("0"));
  form->addRow(QStringLiteral("Ranking iterations:"), rankingitersLabel);
  form->addRow(QStringLiteral("Scaling iterations:"), scalingitersLabel);
  form->addRow(QStringLiteral("Number of cycles:"), cyclesLabel);
  auto* column = new QVBoxLayout(page);
  column->addLayout(form);
  column->addStretch();
  return page;
}

// Makes the tab of one graph and hands back the paint box through box. The returned layout is
// still open at the bottom, so the caller adds its controls and closes it with a stretch.
QVBoxLayout* TrankingForm::graphtab(TpaintBox*& box, const QString& caption) {
  box = plotpaintbox(this, QSize(424, 368));
  sethint(box, QString::fromLatin1(computehint));
  QVBoxLayout* controls;
  QWidget* page = plotpage(box, controls);
  TpaintBox* shown = box;
  // The page is given a function instead of a bitmap, so it gets what the box holds at the time of
  // the call and not the empty picture of now.
  results->addpage(page, caption, [shown] { return shown->bitmap; });
  return controls;
}

std::vector<QCheckBox*> TrankingForm::graphoptions(QVBoxLayout* controls, const QString& spincaption, QSpinBox*& spin,
                                                   QLabel*& label, const QStringList& checks,
                                                   void (TrankingForm::*draw)()) {
  // The spin allows only 1 until showresult raises its maximum to the size of the array.
  spin = addspin(controls, spincaption, 1, 1, 1);
  label = new QLabel;
  controls->addWidget(label);
  std::vector<QCheckBox*> boxes;
  for (const QString& caption : checks) boxes.push_back(addcheck(controls, caption));
  controls->addStretch();
  setdisplayonly({spin});
  for (QCheckBox* box : boxes) setdisplayonly({box});
  // One handler serves the spin and all the check boxes: whichever changes, the graph is redrawn
  // in full, and draw reads the state of all the controls afresh.
  const auto redraw = [this, draw] { redrawwhenidle(draw); };
  connect(spin, &QSpinBox::valueChanged, this, redraw);
  for (QCheckBox* box : boxes) connect(box, &QCheckBox::toggled, this, redraw);
  return boxes;
}

void TrankingForm::redrawwhenidle(void (TrankingForm::*draw)()) {
  // The controls are read when draw finally runs, so a postponed redraw shows the settings of that
  // time.
  busy->whenidle([this, draw] { (this->*draw)(); });
}

std::array<std::pair<TpaintBox*, grcontextP*>, 4> TrankingForm::graphs() {
  // Each box is paired with the address of its context pointer, not with the context, so that a
  // caller can see whether the graph exists yet.
  return {{{evdistribBox, &grc1}, {scatterBox, &grc2}, {dendroBox, &grc3}, {varianceBox, &grc4}}};
}

grcontext* TrankingForm::currentgraph() {
  return graphinfront(results, {{evdistribBox, grc1.get()},
                                {scatterBox, grc2.get()},
                                {dendroBox, grc3.get()},
                                {varianceBox, grc4.get()}});
}

void TrankingForm::execute() {
  // Without an array the method returns before touching anything, so a window already open keeps
  // its array and results.
  TmyarrayP fresh = fetcharray(false);
  if (!fresh) return;
  arr = std::move(fresh);
  clearresults();
  show();
}

// The results shown belong to the selection given up.
void TrankingForm::clearresults() {
  // Without a result the draw methods return at once, so a spin or check box changed before the
  // next run cannot draw the old result against the new array.
  result.reset();
  for (QLabel* label : {rankingitersLabel, scalingitersLabel, cyclesLabel}) label->setText(QStringLiteral("0"));
  // One row keeps the headings.
  rankingGrid->setrowcount(1);
  scalingGrid->setrowcount(1);
  wellLabel->clear();
  eventLabel->clear();
  for (const auto& [box, grc] : graphs()) {
    // A graph that has not been drawn yet has no context, and its box still shows the hint.
    if (!*grc) continue;
    cleargraph(**grc);
    box->bitmap.fill(Qt::white);
    box->update();
  }
}

void TrankingForm::goButtonClick() {
  // Unlike the redraws, a press during a run is dropped and not postponed.
  if (!arr || busy->processing()) return;
  Trascoptions options;
  options.kc = wellthreshNumber->value();
  options.mc1 = pairthreshNumber->value();
  options.mc2 = scalethreshNumber->value();
  options.tol = tolNumber->value();
  // The run can be stopped: the window then keeps the results it showed.
  task->startreporting(
      [data = *arr, options](const Tbackgroundtask::Treporter& reporter) {
        reporter.progress(0);
        return rasc(data, options, [&reporter](int percent) { reporter.progress(percent); });
      },
      [this](Trascresult& fresh) { showresult(std::make_unique<Trascresult>(std::move(fresh))); });
}

void TrankingForm::showresult(std::unique_ptr<Trascresult> fresh) {
  // Tested before anything is replaced: with fewer than two events there is nothing to order, and
  // the earlier result stays in place.
  if (fresh->ev.N < 2) {
    dialogs().showerror(QString::fromLatin1(rasctoofewtext));
    return;
  }
  // A ranking ended by one of its limits goes on with the sequence reached;
  // its labels then keep their text.
  if (!fresh->hay.warnings.isEmpty()) {
    for (const QString& warning : fresh->hay.warnings) dialogs().showerror(warning);
  } else {
    rankingitersLabel->setText(QString::number(fresh->hay.exchanges));
    cyclesLabel->setText(QString::number(fresh->hay.cycles));
  }
  scalingitersLabel->setText(QString::number(fresh->scaling.passes));
  // Must come before the fill and draw methods, which read result; fresh is empty from here on.
  result = std::move(fresh);
  {
    // Lowering a maximum can force the value down and emit valueChanged: a spin at 12 drops to 8
    // for an array of 8 wells. The blockers keep that from asking for a redraw, as both graphs are
    // drawn below anyway.
    const QSignalBlocker wellblocker(wellSpin);
    const QSignalBlocker eventblocker(varianceSpin);
    wellSpin->setMaximum(arr->numrows);
    varianceSpin->setMaximum(arr->numcolumns);
  }
  fillranking();
  fillscaling();
  drawevdistrib();
  drawscatter();
  drawdendro();
  drawvariance();
}

void TrankingForm::fillranking() {
  const std::int32_t N = result->ev.N;
  Tgrid& g = *rankingGrid;
  g.beginupdate();
  g.setrowcount(N + 1);
  for (std::int32_t p = 1; p <= N; ++p) {
    // The highest position comes first under the headings: with N = 5, position 5 is in row 1 and
    // position 1 in row 5.
    const int row = N - p + 1;
    g.setcell(0, row, QString::number(p));
    g.setcell(1, row, rangetext(result->irange, p));
    // Two steps lead to the name: rank[p] gives the event at position p, and eventindices gives
    // that event's column in the array. Columns count from 1 and colnames from 0, hence the - 1.
    g.setcell(2, row, arr->colnames[result->ev.eventindices[result->rank[p]] - 1]);
  }
  g.endupdate();
}

void TrankingForm::fillscaling() {
  const Tscaling& sc = result->scaling;
  const std::int32_t N = sc.N;
  Tgrid& g = *scalingGrid;
  g.beginupdate();
  g.setrowcount(N + 1);
  for (std::int32_t p = 1; p <= N; ++p) {
    const int row = N + 1 - p;
    g.setcell(0, row, QString::number(p));
    // The same lookup as in fillranking, but through ircode, the scaled order, which can place an
    // event at another position.
    g.setcell(1, row, arr->colnames[result->ev.eventindices[sc.ircode[p]] - 1]);
    // A row describes the step from position p to p + 1, so the last position has no distance. Its
    // cells are cleared because they may hold values of an earlier run.
    if (p == N) {
      g.clearcells(2, row, 6, row);
      continue;
    }
    // The distance is the difference of two cumulative ones: with qdar[2] = 0.4 and qdar[3] = 1.0,
    // row p = 2 shows 0.6 and then 1.0.
    g.setcell(2, row, rankingnumber(sc.qdar[p + 1] - sc.qdar[p]));
    g.setcell(3, row, rankingnumber(sc.qdar[p + 1]));
    g.setcell(4, row, QString::number(sc.ssize[p]));
    g.setcell(5, row, rankingnumber(sc.wgt[p]));
    g.setcell(6, row, rankingstdev(sc.st[p]));
  }
  g.endupdate();
}

grcontext& TrankingForm::graphfor(grcontextP& grc, TpaintBox* box, Trascgraph kind, void (TrankingForm::*draw)()) {
  // The context is created and set up at the first drawing only; later ones clear it and draw into
  // it again. The callback given to newboxgraph calls the same draw method, so the graph can be
  // rebuilt from the stored result.
  if (!grc) {
    grc = newboxgraph(*box, this, [this, draw] { (this->*draw)(); });
    rascgraphsetup(*grc, kind);
  } else {
    cleargraph(*grc);
  }
  return *grc;
}

void TrankingForm::render(grcontext& g, TpaintBox* box) {
  // The drawing has to be finished before update asks the box to repaint.
  plot(g);
  box->update();
}

void TrankingForm::drawevdistrib() {
  if (!result) return;
  grcontext& g = graphfor(grc1, evdistribBox, Trascgraph::evdistrib, &TrankingForm::drawevdistrib);
  plotevdistrib(g, *arr);
  render(g, evdistribBox);
}

void TrankingForm::drawscatter() {
  if (!result) return;
  grcontext& g = graphfor(grc2, scatterBox, Trascgraph::scatter, &TrankingForm::drawscatter);
  Tscattergramoptions o;
  o.well = wellSpin->value();
  o.rankeddepths = rankdepthCheck->isChecked();
  o.scaled = scaledoptseqCheck->isChecked();
  o.linecorr = LOCCheck->isChecked();
  o.labels = labelCheck->isChecked();
  // The spin counts wells from 1 and rownames from 0; value gives an empty text, not an error, for
  // an index outside the list.
  wellLabel->setText(arr->rownames.value(o.well - 1));
  plotscatter(g, *arr, result->ev.eventindices, result->scaling, o);
  render(g, scatterBox);
}

void TrankingForm::drawdendro() {
  if (!result) return;
  grcontext& g = graphfor(grc3, dendroBox, Trascgraph::dendro, &TrankingForm::drawdendro);
  const Tscaling& sc = result->scaling;
  QStringList names;
  // The names are listed in scaled order, so the first belongs to position 1 and they line up with
  // the positions in sc.
  for (std::int32_t p = 1; p <= sc.N; ++p) names << arr->colnames[result->ev.eventindices[sc.ircode[p]] - 1];
  plotdendro(g, names, sc, rankingnumber);
  render(g, dendroBox);
}

void TrankingForm::drawvariance() {
  if (!result) return;
  grcontext& g = graphfor(grc4, varianceBox, Trascgraph::variance, &TrankingForm::drawvariance);
  // This is a column of the array, not a position in the ranking: the spin runs over all columns,
  // including events that the ranking did not take up. eventindices is passed along to link the
  // two numberings.
  const std::int32_t column = varianceSpin->value();
  eventLabel->setText(arr->colnames.value(column - 1));
  plotvariance(g, *arr, result->ev.eventindices, result->scaling, column, rankdepthvarCheck->isChecked(),
               scaledoptseqvarCheck->isChecked());
  render(g, varianceBox);
}

}  // namespace vemra
