/*
 * Runs the ANOSIM window: it checks the selection, computes in the background and shows a summary,
 * a grid of pairwise results and a box plot of the ranks. compute starts the main test; its
 * handler shows the summary and queues testpairs, whose handler stores pairs, boxes and groupnames
 * and sets computed. The grid and the plot are drawn from these stored members, so the combo, the
 * check box and the radio buttons redraw without a new run. The background work reads copies and
 * shared results, and the widgets are touched only in the handlers.
 */
#include "anosimUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>
#include <vector>

#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/statbuilders.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/distancechoice.h>
#include <kit/displayonly.h>
#include <kit/distancecombo.h>
#include <kit/document.h>
#include <kit/permutationpanel.h>
#include <kit/resulthint.h>
#include <kit/resulttables.h>
#include <kit/windowkit.h>
#include <numerics/truncate.h>
#include <platform/markuptext.h>

#include "pairwisegrid.h"

namespace vemra {

namespace {

// The ranks of each box of the box plot, sorted on the run: between
// groups, then within each group.
std::vector<TarrayD> boxranks(const Tanosim& tested) {
  // Box 0 holds the ranks between groups and box k those within group k, so there are ng + 1
  // boxes; columnsplot gets the number of groups back from that.
  std::vector<TarrayD> boxes;
  for (std::int32_t k = 0; k <= tested.ng; ++k) boxes.push_back(anosimboxranks(tested, k));
  return boxes;
}

QString anosimline(const QString& label, const QString& value) { return resultline(label, value, 150); }

// The summary of the main test.
QString anosimsummary(const Tanosim& tested, std::int32_t N) {
  const auto number = [](double x) { return myfloat(x, 4, 2); };
  return QStringLiteral("<b>ANOSIM</b><br><br>") +
         anosimline(QStringLiteral("Permutation <i>N</i>"), QString::number(N)) +
         anosimline(QStringLiteral("Mean rank within"), number(tested.observed.rw)) +
         anosimline(QStringLiteral("Mean rank between"), number(tested.observed.rb)) +
         anosimline(QStringLiteral("<i>R</i>"), number(tested.observed.R)) +
         anosimline(QStringLiteral("<i>p</i> (same)"), myfloat(tested.p, 4, 2));
}

// The first check of the selection that fails, or nothing.
QString anosimrefusal(const Tmyarray& a) {
  // Two groups ensure a pair between groups and two rows in each a pair within, so neither mean
  // rank lacks values. Unknown groups are refused before the group sizes are judged.
  if (a.numrows < 2) return QStringLiteral("At least 2 rows required");
  if (a.numgroups1 < 2) return QStringLiteral("At least 2 groups required");
  if (unknowngroup(a)) return QStringLiteral("Group column can not contain unknown values");
  const TarrayI n = groupsizes(a);
  for (std::int32_t g = 1; g <= a.numgroups1; ++g)
    if (n[g] < 2) return QStringLiteral("Each group must contain at least two rows");
  return {};
}

}  // namespace

TanosimForm::TanosimForm(QWidget* owner)
    : Tpermutationwindow(owner, {QStringLiteral("One-way ANOSIM"), {600, 430}, QStringLiteral("anosim.html"), 1,
                                 1000000, false, anosimrefusal}) {
  const Tpairwisetab pairwise = addpairwisetab(*results, QStringLiteral("R values"));
  pairwiseCombo = pairwise.pairwiseCombo;
  pairGrid = pairwise.pairGrid;
  results->addpage(boxplotpage(), QStringLiteral("Box plot"), [this] { return boxplotBox->bitmap; });
  finishframe();
  // grc is made on the first call of columnsplot and computed drops with each new selection, so
  // both are tested when the settings are asked for.
  buttons->setgraphsettings([this] {
    if (grc && computed) showgraphsettings(*grc);
  });

  connect(pairwiseCombo, &QComboBox::currentIndexChanged, this, &TanosimForm::fillstringgrid);
}

// Frees the graph that columnsplot made for the life of the window.
TanosimForm::~TanosimForm() { freegraph(grc); }

QWidget* TanosimForm::boxplotpage() {
  auto* page = new QWidget;
  boxplotBox = new TpaintBox(page);
  boxplotBox->bitmap = QImage(381, 346, QImage::Format_ARGB32_Premultiplied);
  boxplotBox->bitmap.fill(Qt::white);
  boxplotBox->panzoom = false;
  sethint(boxplotBox, QString::fromLatin1(computehint));
  boxplotBox->setMinimumSize(200, 160);
  outlierCheck = new QCheckBox(QStringLiteral("Outliers"), page);
  auto* method = new QGroupBox(QStringLiteral("Quartile method"), page);
  // The group box is the parent of both radio buttons, which makes them exclude each other.
  roundingRadio = new QRadioButton(QStringLiteral("Rounding"), method);
  interpRadio = new QRadioButton(QStringLiteral("Interpolation"), method);
  interpRadio->setChecked(true);
  auto* radios = new QVBoxLayout(method);
  radios->addWidget(roundingRadio);
  radios->addWidget(interpRadio);
  auto* column = new QVBoxLayout;
  column->addWidget(outlierCheck);
  column->addWidget(method);
  column->addStretch();
  setdisplayonly({outlierCheck, roundingRadio, interpRadio});
  auto* row = new QHBoxLayout(page);
  row->addWidget(boxplotBox, 1);
  row->addLayout(column);

  connect(outlierCheck, &QCheckBox::toggled, this, &TanosimForm::columnsplot);
  // Either radio button becoming checked toggles "Rounding".
  connect(roundingRadio, &QRadioButton::toggled, this, &TanosimForm::columnsplot);
  return page;
}

// The results held belong to the selection before.
void TanosimForm::accepted() { computed = false; }

void TanosimForm::compute() {
  // Without a selection, or while a run is under way, the call does nothing.
  if (!arr || busy->processing()) return;
  const Tdistanceitem item = corrCombo->item();
  const std::int32_t N = nNumber->value();
  // "Mixed" asks for the main test's matrix, then for each pair's, before
  // the run starts; the run builds and ranks the distances, then permutes.
  const Tmixedchoice mixed = askmixed(item, arr->datatypes, 1, this).at(0);
  // One answer per pair of groups, in the order in which anosimpairs takes them: four groups need
  // six.
  const Tmixedanswers pairmixed = askmixed(item, arr->datatypes, paircount(arr->numgroups1), this);
  // The task gets its own copy of the selection, so it does not read arr while the window may be
  // changing it.
  task->startreporting(
      [selection = std::make_shared<const Tmyarray>(*arr), item, mixed,
       N](const Tbackgroundtask::Treporter& reporter) {
        // Shared from here on: the distances and their ranks are large, and
        // a copy on the interface thread would hold it.
        auto fresh = std::make_shared<Tanosim>(anosimprepare(*selection, item, mixed));
        // A failed distance build still hands over its result, because the handler takes the
        // warnings and the refusal from it.
        if (!fresh->refusal.isEmpty()) return std::make_pair(false, std::shared_ptr<const Tanosim>(fresh));
        Tpermutationrun main;
        // The percentage is of the permutations already finished: with N = 1000, r = 501 reports
        // 50.
        main.tick = [&](std::int64_t r) { reporter.progress(static_cast<int>(truncate((r - 1) * 100.0 / N))); };
        anosimpermute(*fresh, N, main);
        return std::make_pair(true, std::shared_ptr<const Tanosim>(fresh));
      },
      [this, item, N, pairmixed](std::pair<bool, std::shared_ptr<const Tanosim>>& run) {
        const std::shared_ptr<const Tanosim> tested = run.second;
        showbuildfailures(tested->warnings, tested->refusal);
        // After a refusal the old summary stays and no pairwise tests follow.
        if (!run.first) return;
        // The summary shows the test's p while the pairs are tested; a
        // stopped run puts back the summary it replaced.
        const QString shown = summaryText->markup();
        summaryText->setmarkup(anosimsummary(*tested, N));
        // The second task is left to whenidle rather than started from within the first one's
        // handler. The shared pointer keeps the main result alive until then.
        busy->whenidle([this, tested, shown, item, N, pairmixed] { testpairs(tested, shown, item, N, pairmixed); });
      });
}

// The pairwise tests after the main one, which they show beside once done.
void TanosimForm::testpairs(const std::shared_ptr<const Tanosim>& main, const QString& shown, Tdistanceitem item,
                            std::int32_t N, const Tmixedanswers& pairmixed) {
  // The product is formed in double, since 1000000 permutations with 70 groups make 2415000000,
  // more than 32 bits hold. r counts on from pair to pair, so the percentage covers all of them.
  const double pairpermutations = static_cast<double>(N) * main->ng * (main->ng - 1) / 2.0;
  task->startreporting(
      [selection = std::make_shared<const Tmyarray>(*arr), main, item, N, pairmixed,
       pairpermutations](const Tbackgroundtask::Treporter& reporter) {
        Tpermutationrun pairrun;
        pairrun.tick = [&](std::int64_t r) {
          reporter.progress(static_cast<int>(truncate(r * 100.0 / pairpermutations)));
        };
        Tpairtests tests = anosimpairs(*selection, main->grouporg, main->ng, item, N, pairmixed, pairrun);
        // The ranks are collected and sorted in the task as well, which leaves only the drawing to
        // the interface thread.
        return std::make_pair(std::move(tests), boxranks(*main));
      },
      [this](std::pair<Tpairtests, std::vector<TarrayD>>& run) {
        // The stored results are replaced only here, so a stopped run leaves the earlier pairs and
        // boxes in place beside the summary that is put back.
        Tpairtests& freshpairs = run.first;
        showbuildfailures(freshpairs.warnings, {});
        pairs = std::move(freshpairs.pairs);
        boxes = std::move(run.second);
        groupnames = arr->group1names;
        // Must be set before columnsplot, which draws nothing while it is false.
        computed = true;
        fillstringgrid();
        columnsplot();
      },
      [this, shown] { summaryText->setmarkup(shown); });
}

void TanosimForm::fillstringgrid() {
  // The test is on pairs and not on computed, so after a new selection the combo still refills the
  // grid from the earlier run, with that run's group names.
  if (pairs.k > 0) fillpairwisegrid(*pairGrid, groupnames, pairs, pairwiseCombo->currentIndex());
}

void TanosimForm::columnsplot() {
  // The graph is made once with its fixed settings; later calls only clear it.
  if (!grc) {
    grc = newboxgraph(*boxplotBox, this);
    grc->axes = true;
    grc->xlabels = true;
    grc->ylabeltext = QStringLiteral("Ranked distance");
  } else {
    cleargraph(*grc);
  }
  // A toggle before the first run ends here, with the graph made but nothing drawn.
  if (!computed) return;
  grcontext& g = *grc;
  // The number of groups comes from the stored boxes, not from arr, which may already hold another
  // selection.
  const std::int32_t ng = static_cast<std::int32_t>(boxes.size()) - 1;
  g.xlabelstringlist = QStringList{QStringLiteral("Between")};
  for (std::int32_t k = 1; k <= ng; ++k) g.xlabelstringlist << QStringLiteral("Group %1").arg(k);
  g.M = ng + 1;
  const int method = roundingRadio->isChecked() ? 0 : quartileinterpolation;
  updatescale(g);
  TarrayBool flags;
  // Box k stands at x = k + 1, in step with the labels: between groups first, then each group.
  for (std::int32_t k = 0; k <= ng; ++k)
    plotsortedbox(g, boxes[k], k + 1, 1, method, false, outlierCheck->isChecked(), false, 0xFFD2B48Cu, flags);
  autoscale(g, true, true);
  // Replaces the horizontal limits that autoscale found, so it must follow it, and the scale is
  // updated again before drawing. Three groups give boxes at 1 to 4 on an axis from 0 to 5, one
  // unit free at either end.
  g.xscalestart = 0;
  g.xscaleend = ng + 2;
  updatescale(g);
  plot(g);
  boxplotBox->update();
}

}  // namespace vemra
