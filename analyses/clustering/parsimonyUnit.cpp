/*
 * Lets the user search a matrix for its shortest trees and draws the kept trees, their consensus
 * and the histogram of lengths. execute takes in a matrix, computeButtonClick searches it in the
 * background, and showsearch draws the results once the new engine has replaced the old one. The
 * plotting handlers take their options from the widgets each time they run, so they serve equally
 * as signal handlers and as the rebuild callbacks of their graphs. The search thread touches no
 * widget: its counts go through a locked Toutput, which a timer on the window's thread empties
 * into the labels.
 */
#include "parsimonyUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMutex>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <utility>

#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/textfile.h>

#include "parsimony.h"
#include "parsimonynexus.h"
#include "parsimonyplot.h"
#include "treecollectionplot.h"

namespace vemra {

namespace {

QString parsimonyindextext(const Tparsimonyindex& index) {
  switch (index.show) {
    case Tparsimonyindex::number: return myfloat(index.value, 4, 2);
    case Tparsimonyindex::one: return QStringLiteral("1");
    case Tparsimonyindex::notavailable: break;
  }
  return QStringLiteral("NA");
}

// A tab of the window: a paint box of 392 x 343 pixels at first, without
// panning and zooming, beside a column of controls.
QWidget* parsimonypage(QWidget* owner, TpaintBox*& box, QVBoxLayout*& panel) {
  // Both reference parameters are outputs: the caller gets the box to draw in and the column to
  // which it adds its controls.
  box = plotpaintbox(owner, QSize(392, 343));
  box->panzoom = false;
  return plotpage(box, panel);
}

// The graph of a paint box on first use, else the same graph cleared.
grcontext& parsimonygraph(grcontextP& g, TpaintBox& box, QWidget* owner, std::function<void()> rebuild,
                          bool tree) {
  // rebuild and tree count only on the first call, when g is still null; later calls drop them and
  // return the graph already made, emptied for new drawing.
  if (g) {
    cleargraph(*g);
    return *g;
  }
  g = newboxgraph(box, owner, std::move(rebuild));
  if (tree) settreegraph(*g);
  return *g;
}

// The text of an output label: a running count followed by blanks, the trees
// evaluated by a search that has ended bare.
QString parsimonycounttext(Tparsimonylabel which, std::int64_t count, bool ended) {
  // A count of 12 gives "12" followed by three blanks for the stored trees, "12" and two blanks
  // for the other labels, and plain "12" once the search has ended.
  if (ended) return QString::number(count);
  return QString::number(count) + (which == Tparsimonylabel::stored ? QStringLiteral("   ") : QStringLiteral("  "));
}

}  // namespace

// The mailbox between the search thread, which calls set, and the window's thread, which calls
// take. It holds one text per label, so a count that is overwritten before the next take is not
// shown.
struct TparsimonyForm::Toutput {
  QMutex lock;
  std::array<QString, 4> texts;  // by Tparsimonylabel; null where not set since the last take

  void set(Tparsimonylabel which, const QString& text) {
    const QMutexLocker hold(&lock);
    // The enum value is the index, so the order of Tparsimonylabel has to match the order of
    // outputlabels().
    texts[static_cast<std::size_t>(which)] = text;
  }
  std::array<QString, 4> take() {
    const QMutexLocker hold(&lock);
    // Reading and resetting happen under one lock; a text set between two separate steps would be
    // lost. The fresh array holds null strings, which showoutput skips.
    return std::exchange(texts, {});
  }
};

TparsimonyForm::TparsimonyForm(QWidget* owner) : QWidget(owner, Qt::Window), engine(std::make_shared<Tparsimony>()) {
  // Closing deletes the form, so execute can discard a window that was never shown by calling
  // close().
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Parsimony (cladistic)"));
  resize(631, 409);

  results = new Tresultarea(this);
  // The page functions create the controls, so they have to run before busy, setdisplayonly and
  // the connections below use those pointers.
  results->addpage(searchpage(), QStringLiteral("Search"));
  results->addpage(treespage(), QStringLiteral("Trees"), [this] { return treesBox->bitmap; });
  results->addpage(consensuspage(), QStringLiteral("Consensus"), [this] { return consensusBox->bitmap; });
  results->addpage(lengthspage(), QStringLiteral("Lengths"), [this] { return lengthsBox->bitmap; });
  buttons = new Tstandardbuttons(this, results, QStringLiteral("parsimony.html"));
  // The search reads the settings when it starts and the criterion again
  // when it shows its trees.
  busy = new Tbusystate(this, {buttons->closeButton, computeButton, algorithmGroup, charactersGroup, settingsGroup});
  task = new Tbackgroundtask(busy);
  setdisplayonly({treeSpin, branchCheck, phyloCheck, charCombo, strictRadio, majorityRadio});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
  outputTimer_ = new QTimer(this);
  // Polling ten times a second keeps the labels moving without a repaint for each count the search
  // reports.
  outputTimer_->setInterval(100);
  connect(outputTimer_, &QTimer::timeout, this, &TparsimonyForm::showoutput);

  // A change of method toggles two buttons and so calls updatealgo twice, which is harmless
  // because it only reads the current state.
  for (QRadioButton* r : {exhaustiveRadio, branchboundRadio, nniRadio, sprRadio, tbrRadio})
    connect(r, &QRadioButton::toggled, this, &TparsimonyForm::updatealgo);
  connect(computeButton, &QPushButton::clicked, this, &TparsimonyForm::computeButtonClick);
  // The views read the kept trees: during a search they wait for its end.
  const auto later = [this](void (TparsimonyForm::*handler)()) {
    // The signal's argument is dropped: the handler reads the widgets when it runs, so after a
    // wait it uses their values of that moment.
    return [this, handler] { busy->whenidle([this, handler] { (this->*handler)(); }); };
  };
  connect(treeSpin, &QSpinBox::valueChanged, this, later(&TparsimonyForm::treeplot));
  connect(phyloCheck, &QCheckBox::toggled, this, later(&TparsimonyForm::treeplot));
  connect(branchCheck, &QCheckBox::toggled, this, later(&TparsimonyForm::treeplot));
  connect(charCombo, &QComboBox::currentIndexChanged, this, [this, later] {
    // With no more than the entry "None" there is no character to choose, so a change of index
    // calls for no drawing.
    if (charCombo->count() > 1) later(&TparsimonyForm::treeplot)();
  });
  // One connection is enough: the two radio buttons exclude each other, so strictRadio toggles on
  // every change and the consensus is drawn once.
  connect(strictRadio, &QRadioButton::toggled, this, later(&TparsimonyForm::ctreeplot));
  connect(savenexusButton, &QPushButton::clicked, this, later(&TparsimonyForm::savenexusButtonClick));
  connect(addcollectionButton, &QPushButton::clicked, this, later(&TparsimonyForm::addcollectionButtonClick));
  // The address of the graph pointer is captured, not its value, because the graph does not exist
  // until its first plot; the pointer is tested when the click is served.
  for (const auto& [button, plot] : {std::pair{graphsetButton, &grc1}, {graphsetButton2, &grc2}, {graphsetButton3, &grc3}})
    connect(button, &QPushButton::clicked, this, [this, graph = plot] {
      busy->whenidle([graph] {
        if (*graph) showgraphsettings(**graph);
      });
    });
}

// The form owns the graphs that parsimonygraph made. This body runs before QWidget deletes the
// child widgets, so the paint boxes still exist while the graphs are freed.
TparsimonyForm::~TparsimonyForm() {
  freegraph(grc1);
  freegraph(grc2);
  freegraph(grc3);
}

QWidget* TparsimonyForm::searchpage() {
  algorithmGroup = new QGroupBox(QStringLiteral("Algorithm"));
  auto* algorithms = new QVBoxLayout(algorithmGroup);
  exhaustiveRadio = new QRadioButton(QStringLiteral("Exhaustive"));
  branchboundRadio = new QRadioButton(QStringLiteral("Branch and bound"));
  nniRadio = new QRadioButton(QStringLiteral("Heuristic, NNI"));
  sprRadio = new QRadioButton(QStringLiteral("Heuristic, SPR"));
  tbrRadio = new QRadioButton(QStringLiteral("Heuristic, TBR"));
  branchboundRadio->setChecked(true);
  for (QRadioButton* r : {exhaustiveRadio, branchboundRadio, nniRadio, sprRadio, tbrRadio}) algorithms->addWidget(r);
  charactersGroup = new QGroupBox(QStringLiteral("Characters"));
  auto* kinds = new QVBoxLayout(charactersGroup);
  unorderedRadio = new QRadioButton(QStringLiteral("Unordered"));
  orderedRadio = new QRadioButton(QStringLiteral("Ordered"));
  unorderedRadio->setChecked(true);
  kinds->addWidget(unorderedRadio);
  kinds->addWidget(orderedRadio);
  kinds->addStretch();

  // Negative entries are possible, so that they can be refused as such.
  settingsGroup = new QGroupBox(QStringLiteral("Settings"));
  auto* numbers = new QGridLayout(settingsGroup);
  bootNumber = spinbox(-100000, 100000, 0);
  bremerNumber = spinbox(-100000, 100000, 0);
  reorderNumber = spinbox(-100000, 100000, 9);
  seedNumber = spinbox(-99999, 99999, 0);
  addgridrow(numbers, QStringLiteral("Bootstrap replicates:"), bootNumber);
  addgridrow(numbers, QStringLiteral("Longest tree kept:"), bremerNumber);
  reorderCaption = addgridrow(numbers, QStringLiteral("No. of reorderings:"), reorderNumber);
  seedCaption = addgridrow(numbers, QStringLiteral("Random seed:"), seedNumber);
  computeButton = new QPushButton(QStringLiteral("Compute"));

  auto* output = new QGroupBox(QStringLiteral("Output"));
  auto* values = new QGridLayout(output);
  evaLabel = addgridvalue(values, QStringLiteral("Trees evaluated:"));
  sLabel = addgridvalue(values, QStringLiteral("Shortest tree:"));
  nsLabel = addgridvalue(values, QStringLiteral("# trees stored:"));
  bootLabel = addgridvalue(values, QStringLiteral("Bootstrap replicates:"));
  values->setColumnStretch(1, 1);

  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  grid->addWidget(algorithmGroup, 0, 0);
  grid->addWidget(charactersGroup, 0, 1);
  grid->addWidget(settingsGroup, 1, 0);
  auto* right = new QVBoxLayout;
  right->addWidget(computeButton);
  right->addWidget(output);
  right->addStretch();
  grid->addLayout(right, 1, 1);
  grid->setRowStretch(2, 1);
  return page;
}

QWidget* TparsimonyForm::treespage() {
  QVBoxLayout* panel;
  QWidget* page = parsimonypage(this, treesBox, panel);
  auto* top = new QGridLayout;
  nmptLabel = addgridvalue(top, QStringLiteral("Number of trees:"));
  // The range stays 1 to 1 until showsearch raises the maximum to the number of kept trees.
  treeSpin = spinbox(1, 1, 1);
  addgridrow(top, QStringLiteral("View tree no.:"), treeSpin);
  lengthLabel = addgridvalue(top, QStringLiteral("Tree length:"));
  ensembleCILabel = addgridvalue(top, QStringLiteral("Ensemble CI:"));
  ensembleRILabel = addgridvalue(top, QStringLiteral("Ensemble RI:"));
  panel->addLayout(top);
  branchCheck = addcheck(panel, QStringLiteral("Branch lengths"));
  phyloCheck = addcheck(panel, QStringLiteral("Phylogram"));
  charCombo = addcombo(panel, QStringLiteral("Character:"));
  auto* indices = new QGridLayout;
  ciLabel = addgridvalue(indices, QStringLiteral("Consistency index:"));
  riLabel = addgridvalue(indices, QStringLiteral("Retention index:"));
  panel->addLayout(indices);
  savenexusButton = new QPushButton(QStringLiteral("Save Nexus file"));
  addcollectionButton = new QPushButton(QStringLiteral("Add to coll."));
  graphsetButton = new QPushButton(QStringLiteral("Graph settings"));
  for (QPushButton* b : {savenexusButton, addcollectionButton, graphsetButton}) panel->addWidget(b);
  panel->addStretch();
  return page;
}

QWidget* TparsimonyForm::consensuspage() {
  QVBoxLayout* panel;
  QWidget* page = parsimonypage(this, consensusBox, panel);
  QVBoxLayout* rule = addgroup(panel, QStringLiteral("Consensus"));
  strictRadio = addradio(rule, QStringLiteral("Strict"), true);
  majorityRadio = addradio(rule, QStringLiteral("Majority"));
  graphsetButton2 = new QPushButton(QStringLiteral("Graph settings"));
  panel->addWidget(graphsetButton2);
  panel->addStretch();
  return page;
}

QWidget* TparsimonyForm::lengthspage() {
  QVBoxLayout* panel;
  QWidget* page = parsimonypage(this, lengthsBox, panel);
  graphsetButton3 = new QPushButton(QStringLiteral("Graph settings"));
  panel->addWidget(graphsetButton3);
  panel->addStretch();
  return page;
}

void TparsimonyForm::execute() {
  TmyarrayP fresh = fetcharray();
  if (!fresh) return;
  // The engine checks the taxa and states; a refusal leaves it as it was.
  if (!engine->loadmatrix(fresh->arr, fresh->numrows, fresh->numcolumns)) {
    dialogs().showerror(engine->refusal);
    // A window not yet shown has nothing to offer and is closed; a visible one stays open with its
    // earlier matrix, since orgarr is replaced only after the engine has accepted the new one.
    if (!isVisible()) close();
    return;
  }
  orgarr = std::move(fresh);
  for (QLabel* l : {evaLabel, sLabel, nsLabel, bootLabel, nmptLabel}) l->setText(QStringLiteral("0"));
  {
    // Clearing and refilling would otherwise emit index changes and draw trees halfway through.
    // "None" takes index 0, so the combo index of a column is also its character number, counted
    // from 1.
    const QSignalBlocker quiet(charCombo);
    charCombo->clear();
    charCombo->addItem(QStringLiteral("None"));
    charCombo->addItems(orgarr->colnames);
    charCombo->setCurrentIndex(0);
  }
  const std::int32_t M = orgarr->numrows;
  // The default method follows the number of taxa: up to 10 exhaustive, 11 to 13 branch and bound,
  // 14 to 40 SPR, above that NNI. Ten taxa have 2,027,025 unrooted binary trees, thirteen already
  // more than 13 billion.
  QRadioButton* method = M <= 10 ? exhaustiveRadio : M <= 13 ? branchboundRadio : M <= 40 ? sprRadio : nniRadio;
  method->setChecked(true);
  // Needed besides the signals: with 12 taxa and branch and bound already checked, setChecked
  // changes nothing, no toggled signal comes, and the heuristic fields would keep their former
  // state.
  updatealgo();
  show();
}

void TparsimonyForm::updatealgo() {
  const bool heuristic = nniRadio->isChecked() || sprRadio->isChecked() || tbrRadio->isChecked();
  // A disabled field keeps its number, and settings() passes it on whatever the method.
  for (QWidget* w : std::initializer_list<QWidget*>{reorderNumber, reorderCaption, seedNumber, seedCaption})
    w->setEnabled(heuristic);
}

Tparsimonysettings TparsimonyForm::settings() const {
  Tparsimonysettings s;
  // The buttons exclude one another, so TBR is what remains when none of the other four is
  // checked.
  s.method = exhaustiveRadio->isChecked()    ? Tparsimonymethod::exhaustive
             : branchboundRadio->isChecked() ? Tparsimonymethod::branchbound
             : nniRadio->isChecked()         ? Tparsimonymethod::nni
             : sprRadio->isChecked()         ? Tparsimonymethod::spr
                                             : Tparsimonymethod::tbr;
  s.ordered = orderedRadio->isChecked();
  s.bootreplicates = bootNumber->value();
  s.longesttree = bremerNumber->value();
  s.reorderings = reorderNumber->value();
  s.seed = seedNumber->value();
  return s;
}

// The search runs on an engine of its own, loaded with the same matrix, so
// that a search refused, stopped or keeping nothing leaves the trees and
// views of the last one; a stopped search also puts the "Output" labels
// back. The settings are taken, and refused, here.
void TparsimonyForm::computeButtonClick() {
  if (!orgarr || busy->processing()) return;
  auto fresh = std::make_shared<Tparsimony>();
  // prepare runs only on an accepted matrix. Its result is not needed here, because a refusal from
  // either call is left in fresh->refusal for showrunboxes.
  if (fresh->loadmatrix(orgarr->arr, orgarr->numrows, orgarr->numcolumns)) fresh->prepare(settings());
  if (!showrunboxes(fresh->warnings, fresh->refusal)) return;
  // Each run gets its own mailbox, and the callback shares ownership of it, so it stays alive for
  // the search thread even if output_ is replaced.
  output_ = std::make_shared<Toutput>();
  fresh->onlabel = [output = output_](Tparsimonylabel which, std::int64_t count, bool ended) {
    output->set(which, parsimonycounttext(which, count, ended));
  };
  QStringList before;
  for (QLabel* l : outputlabels()) before << l->text();
  outputTimer_->start();
  task->startreporting(
      [fresh](const Tbackgroundtask::Treporter& reporter) {
        // These two are set inside the job because the reporter is first available there.
        fresh->onprogress = [reporter](int percent) { reporter.progress(percent); };
        fresh->oncheck = [reporter] { reporter.check(); };
        return fresh->search();
      },
      [this, fresh](bool kept) {
        // Fetches the counts reported since the last tick; stopping the timer first would leave
        // the labels short of the final numbers.
        showoutput();
        outputTimer_->stop();
        // The engine may live on behind the views, so it must not keep callbacks that belong to a
        // finished run.
        fresh->onlabel = nullptr;
        fresh->onprogress = nullptr;
        fresh->oncheck = nullptr;
        // Without a kept tree the previous engine stays in place and its views remain usable,
        // while the output labels show the counts of this run.
        if (!kept) return;
        engine = fresh;
        showsearch();
      },
      [this, before] {
        outputTimer_->stop();
        for (std::size_t i = 0; i < 4; ++i) outputlabels()[i]->setText(before[static_cast<qsizetype>(i)]);
      });
}

std::array<QLabel*, 4> TparsimonyForm::outputlabels() const { return {evaLabel, sLabel, nsLabel, bootLabel}; }

void TparsimonyForm::showoutput() {
  // output_ is set by computeButtonClick before the timer starts, so it is not null here.
  const std::array<QString, 4> texts = output_->take();
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (!texts[i].isNull()) outputlabels()[i]->setText(texts[i]);
}

void TparsimonyForm::showsearch() {
  const auto n = static_cast<int>(engine->forest->size());
  nmptLabel->setText(QString::number(n));
  {
    // Lowering the maximum can itself change the value: a view of tree 8 is clamped to 3 when only
    // 3 trees were kept. Blocked signals leave a single drawing, made by the call below.
    const QSignalBlocker quiet(treeSpin);
    treeSpin->setMaximum(n);
    treeSpin->setValue(1);
  }
  treeplot();
  ctreeplot();
  if (engine->havehisto) plotlengths();
}

bool TparsimonyForm::havetrees() const { return engine->forest && !engine->forest->isEmpty() && orgarr; }

void TparsimonyForm::treeplot() {
  if (!havetrees()) return;
  grcontext& g = parsimonygraph(grc1, *treesBox, this, [this] { treeplot(); }, true);
  // The criterion is taken from the radio button at the time of drawing, so it can differ from the
  // one searched under. Switching it does not redraw by itself; it takes effect with the next
  // plot.
  engine->ordered = orderedRadio->isChecked();
  Tparsimonyview view;
  view.phylogram = phyloCheck->isChecked();
  view.branchlengths = branchCheck->isChecked();
  // An empty combo reports -1, which becomes 0 here, the value for no character.
  view.character = std::max(0, charCombo->currentIndex());
  const std::int32_t k = std::min(treeSpin->value(), static_cast<int>(engine->forest->size()));
  const treeT& tree = plotparsimonytree(g, *engine, k, *orgarr, view);
  lengthLabel->setText(QString::number(tree.length));
  const Tparsimonyindices ensemble = engine->ensembleindices(tree);
  ensembleCILabel->setText(parsimonyindextext(ensemble.ci));
  ensembleRILabel->setText(parsimonyindextext(ensemble.ri));
  // Index 0 stands for "None", so the two fields are emptied rather than left with the numbers of
  // an earlier character.
  if (view.character > 0) {
    const Tparsimonyindices one = engine->characterindices(tree, view.character);
    ciLabel->setText(parsimonyindextext(one.ci));
    riLabel->setText(parsimonyindextext(one.ri));
  } else {
    ciLabel->clear();
    riLabel->clear();
  }
  plot(g);
  treesBox->update();
}

void TparsimonyForm::ctreeplot() {
  if (!havetrees()) return;
  grcontext& g = parsimonygraph(grc2, *consensusBox, this, [this] { ctreeplot(); }, true);
  plotparsimonyconsensus(g, *engine, strictRadio->isChecked(), *orgarr);
  plot(g);
  consensusBox->update();
}

void TparsimonyForm::plotlengths() {
  if (!engine->havehisto || !havetrees()) return;
  // Has to be read before parsimonygraph, which fills grc3. The axes and captions are set for a
  // new graph only, so later redraws do not overwrite what was changed in the graph settings.
  const bool first = !grc3;
  grcontext& g = parsimonygraph(grc3, *lengthsBox, this, [this] { plotlengths(); }, false);
  if (first) {
    g.axes = true;
    g.frame = true;
    g.xlabeltext = QStringLiteral("Tree length");
    g.ylabeltext = QStringLiteral("Number of trees");
  }
  plotparsimonylengths(g, *engine);
  plot(g);
  lengthsBox->update();
}

void TparsimonyForm::savenexusButtonClick() {
  if (!orgarr) return;
  Tfiledialog dialog;
  dialog.title = QStringLiteral("Save Nexus file");
  if (!dialogs().savedialog(dialog)) return;
  engine->ordered = orderedRadio->isChecked();
  // Every kept tree is recomputed, not just the one in view, so that all are written under the
  // criterion now chosen. With no search done yet the forest is null and is passed on as such.
  if (engine->forest)
    for (treeP tree : *engine->forest) engine->preparetree(*tree);
  writedatafile(dialog.filename, parsimonynexustext(orgarr->arr, orgarr->numrows, orgarr->numcolumns,
                                                    orgarr->rownames, engine->forest));
}

void TparsimonyForm::addcollectionButtonClick() {
  if (!havetrees()) return;
  engine->ordered = orderedRadio->isChecked();
  const std::int32_t k = std::min(treeSpin->value(), static_cast<int>(engine->forest->size()));
  // The collection receives a separate copy, so a later search that replaces the engine does not
  // affect it.
  document().treecollection().append(engine->collectiontree(k, orgarr->rownames));
}

}  // namespace vemra
