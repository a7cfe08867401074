/*
 * Keeps a selection of sections and taxa, runs the annealing search on a copy of it in a
 * background task and shows the outcome as a history plot, a table and a range plot. execute()
 * stores the selection and drops earlier results; goButtonClick() checks it, builds the schedule
 * and starts the run; showresult() stores what comes back and calls the three drawing methods.
 * Those methods return at once while result is null. They take taxon names from arr and numbers
 * from result, so the two must describe the same selection.
 */
#include "conopUnit.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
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
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/grid.h>
#include <platform/numberbox.h>

#include "conopgraphs.h"

namespace vemra {

TconopForm::TconopForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // Closing the window deletes it, so a caller must not use its pointer after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Constrained optimization"));
  resize(584, 434);

  results = new Tresultarea(this);
  results->addpage(controlpage(), QStringLiteral("Control"));

  QVBoxLayout* historycontrols;
  historyBox = plotpaintbox(this, QSize(424, 368));
  sethint(historyBox, QString::fromLatin1(computehint));
  results->addpage(plotpage(historyBox, historycontrols), QStringLiteral("Optimization history"),
                   [this] { return historyBox->bitmap; });
  historycontrols->addStretch();

  rangeGrid = results->addgrid(QStringLiteral("Composite ranges"));
  rangeGrid->setdefaultsizes(20, 90);
  rangeGrid->setfixedcols(0);
  rangeGrid->setcolcount(3);
  rangeGrid->setrowcount(1);
  rangeGrid->setcell(0, 0, QStringLiteral("Taxon"));
  rangeGrid->setcell(1, 0, QStringLiteral("FAD"));
  rangeGrid->setcell(2, 0, QStringLiteral("LAD"));

  QVBoxLayout* rangecontrols;
  rangesBox = plotpaintbox(this, QSize(424, 368));
  sethint(rangesBox, QString::fromLatin1(computehint));
  results->addpage(plotpage(rangesBox, rangecontrols), QStringLiteral("Plot ranges"),
                   [this] { return rangesBox->bitmap; });
  sectionCombo = addcombo(rangecontrols, QStringLiteral("Section:"));
  rangecontrols->addStretch();

  buttons = new Tstandardbuttons(this, results, QStringLiteral("conop.html"));
  followplotinfront(buttons, results, [this] { return currentgraph(); });
  setdisplayonly({sectionCombo});
  busy = new Tbusystate(this, {buttons->closeButton, coolstepsNumber, tempNumber, trialsNumber, coolNumber,
                               firstsectionRadio, goButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  connect(goButton, &QPushButton::clicked, this, &TconopForm::goButtonClick);
  // A choice made during a run goes through whenidle. sectionsplot() reads the combo's index when
  // it is called, so the plot follows the choice standing at that moment.
  connect(sectionCombo, &QComboBox::currentIndexChanged, this,
          [this] { busy->whenidle([this] { sectionsplot(); }); });
}

TconopForm::~TconopForm() {
  // The graphs belong to paint boxes that are child widgets. Qt deletes children in the QWidget
  // destructor, after this body, so the boxes still exist while the graphs are freed.
  freegraph(grc1);
  freegraph(grc2);
}

QWidget* TconopForm::controlpage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout;
  coolstepsNumber = spinbox(1, 100000, 300);
  tempNumber = spinbox(1, 10000, 400);
  trialsNumber = spinbox(1, 100000, 20);
  coolNumber = new Tnumberbox;
  // The box holds a percentage and admits values above 100, but conopschedule() accepts ratios
  // only up to 1: an entry of 120 becomes 1.2 and is replaced by 0.95 with a warning.
  coolNumber->setRange(50, 1000);
  coolNumber->setDecimals(1);
  coolNumber->setValue(95);
  form->addRow(QStringLiteral("Cooling steps"), coolstepsNumber);
  form->addRow(QStringLiteral("Initial temperature"), tempNumber);
  form->addRow(QStringLiteral("Trials per step"), trialsNumber);
  form->addRow(QStringLiteral("Cooling ratio"), coolNumber);
  // Every run starts from the first section; a random start is not offered.
  auto* seq = new QGroupBox(QStringLiteral("Intitial sequence"));
  auto* seqlayout = new QVBoxLayout(seq);
  firstsectionRadio = new QRadioButton(QStringLiteral("First section"));
  firstsectionRadio->setChecked(true);
  randomRadio = new QRadioButton(QStringLiteral("Random"));
  randomRadio->setEnabled(false);
  seqlayout->addWidget(firstsectionRadio);
  seqlayout->addWidget(randomRadio);
  goButton = new QPushButton(QStringLiteral("Compute"));
  tempLabel = new QLabel(QStringLiteral("-"));
  penaltyLabel = new QLabel(QStringLiteral("-"));
  auto* labels = new QFormLayout;
  labels->addRow(QStringLiteral("Temperature:"), tempLabel);
  labels->addRow(QStringLiteral("Penalty:"), penaltyLabel);
  auto* column = new QVBoxLayout(page);
  column->addLayout(form);
  column->addWidget(seq);
  column->addWidget(goButton, 0, Qt::AlignLeft);
  column->addLayout(labels);
  column->addStretch();
  return page;
}

grcontext* TconopForm::currentgraph() {
  return graphinfront(results, {{historyBox, grc1.get()}, {rangesBox, grc2.get()}});
}

void TconopForm::execute() {
  TmyarrayP fresh = fetcharray(false);
  if (!fresh) return;
  if (fresh->numrows > 20)
    dialogs().showerror(QString::number(fresh->numrows) + QStringLiteral(" sections - will be slow!"));
  if (fresh->numcolumns > 75)
    dialogs().showerror(QString::number(fresh->numcolumns / 2) + QStringLiteral(" taxa - will be slow!"));
  // The old results must go together with the old selection, because taxonnames() would otherwise
  // pair new names with old positions.
  arr = std::move(fresh);
  clearresults();
  {
    // Refilling the combo changes its current index, and the blocker keeps those changes from
    // requesting plots. Item 0 is the composite and item s the section in row s, the index later
    // passed to plotranges().
    const QSignalBlocker blocker(sectionCombo);
    sectionCombo->clear();
    sectionCombo->addItem(QStringLiteral("Composite"));
    sectionCombo->addItems(arr->rownames);
    sectionCombo->setCurrentIndex(0);
  }
  show();
}

// The results shown belong to the selection given up.
void TconopForm::clearresults() {
  result.reset();
  tempLabel->setText(QStringLiteral("-"));
  penaltyLabel->setText(QStringLiteral("-"));
  rangeGrid->setrowcount(1);
  // A graph exists only after its first plot, so null ones are skipped. The others are kept for
  // reuse, and their bitmaps are whitened so that the old curves disappear.
  for (auto [box, grc] : {std::pair{historyBox, &grc1}, std::pair{rangesBox, &grc2}}) {
    if (!*grc) continue;
    cleargraph(**grc);
    box->bitmap.fill(Qt::white);
    box->update();
  }
}

void TconopForm::goButtonClick() {
  if (!arr || busy->processing()) return;
  const QString refusal = conoprefusal(*arr);
  if (!refusal.isEmpty()) {
    dialogs().showerror(refusal);
    return;
  }
  // The run can be stopped: the window then keeps the results and the
  // temperature and penalty it showed.
  const QString shownTemperature = tempLabel->text(), shownPenalty = penaltyLabel->text();
  const Tconopschedule schedule =
      conopschedule(coolstepsNumber->value(), trialsNumber->value(), tempNumber->value(), coolNumber->value());
  showrunboxes(schedule.warnings, {});
  // The labels follow the annealing through the task's reports, which run on
  // the user-interface thread before the hand-back.
  task->startreporting(
      [this, data = *arr, schedule](const Tbackgroundtask::Treporter& reporter) {
        reporter.progress(0);
        // Both callbacks may refer to this local because simana() runs inside the same function.
        // The cooled callback receives no percentage and repeats the last one given to cooling.
        int percent = 0;
        Tconopprogress progress;
        progress.cooling = [this, &reporter, &percent](int done, double T) {
          percent = done;
          reporter.report([this, T] { tempLabel->setText(myfloat(T, 4, 2) + QStringLiteral("       ")); });
          reporter.progress(percent);
        };
        progress.cooled = [this, &reporter, &percent](double best) {
          reporter.progress(percent);
          reporter.report([this, best] { penaltyLabel->setText(myfloat(best, 5, 2) + QStringLiteral("   ")); });
        };
        return simana(data, schedule, progress);
      },
      [this](Tconopresult& fresh) { showresult(fresh); },
      [this, shownTemperature, shownPenalty] {
        // Reports may already have overwritten both labels, so the texts saved before the start
        // are put back.
        tempLabel->setText(shownTemperature);
        penaltyLabel->setText(shownPenalty);
      });
}

void TconopForm::showresult(Tconopresult& fresh) {
  if (!showrunboxes({}, fresh.refusal)) return;
  result = std::make_unique<Tconopresult>(std::move(fresh));
  optimplot();
  fillrangegrid();
  sectionsplot();
}

// Needs a non-null result. Column names are counted from 0 in FAD, LAD pairs, and the name of the
// FAD column stands for the taxon: taxon 1 reads column 0, taxon 3 column 4.
QStringList TconopForm::taxonnames() const {
  QStringList names;
  for (std::int32_t t = 1; t <= result->NSPC; ++t) names << arr->colnames.value(2 * t - 2);
  return names;
}

void TconopForm::optimplot() {
  if (!result) return;
  // The first call creates and sets up the graph; later ones clear and reuse it. The callback
  // given to newboxgraph() is this method, so a redraw through it takes the clearing branch.
  if (!grc1) {
    grc1 = newboxgraph(*historyBox, this, [this] { optimplot(); });
    conopgraphsetup(*grc1, Tconopgraph::history);
  } else {
    cleargraph(*grc1);
  }
  plothistory(*grc1, *result);
  plot(*grc1);
  historyBox->update();
}

void TconopForm::fillrangegrid() {
  if (!result) return;
  const std::int32_t nspc = result->NSPC;
  const QStringList names = taxonnames();
  Tgrid& g = *rangeGrid;
  g.beginupdate();
  g.setrowcount(nspc + 1);
  for (std::int32_t t = 1; t <= nspc; ++t) {
    g.setcell(0, t, names[t - 1]);
    // BSTPRM holds the FAD positions in 1..nspc and the LAD positions after them: with 30 taxa,
    // taxon 2 reads entries 2 and 32. The cells show positions in the sequence, not levels.
    g.setcell(1, t, QString::number(result->BSTPRM[t]));
    g.setcell(2, t, QString::number(result->BSTPRM[nspc + t]));
  }
  g.endupdate();
}

void TconopForm::sectionsplot() {
  if (!result) return;
  if (!grc2) {
    grc2 = newboxgraph(*rangesBox, this, [this] { sectionsplot(); });
    conopgraphsetup(*grc2, Tconopgraph::ranges);
  } else {
    cleargraph(*grc2);
  }
  // A combo without a current item reports -1, which is raised to 0, the composite.
  plotranges(*grc2, *result, std::max(0, sectionCombo->currentIndex()), taxonnames());
  plot(*grc2);
  rangesBox->update();
}

}  // namespace vemra
