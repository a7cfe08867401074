/*
 * Takes a selection from the controls' options to a drawn dendrogram. The options are checked
 * first, then the trees are computed and drawn on the background task from captured values, and
 * the hand-back of a successful run replaces the window's selection, trees and drawing together. A
 * change of size, rotation or collapse draws the stored trees again without computing them.
 * Requests made during a run wait through busy->whenidle, so they meet the state of a finished
 * run.
 */
#include "clusterUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <graph/graphprefUnit.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/distancechoice.h>
#include <kit/runboxes.h>
#include <kit/distancecombo.h>
#include <kit/document.h>
#include <kit/windowkit.h>
#include <numerics/distfailures.h>
#include <numerics/runtimerandom.h>
#include <platform/dialogs.h>
#include <platform/textfile.h>

#include "dendrogramexport.h"
#include "hclusterrun.h"
#include "treeview.h"

namespace vemra {

namespace {

// What a computation hands back: the trees and their drawing.
struct Tclustershown {
  Thclusterrun run;
  // Has no graph when the run gave no row tree or the window was hidden as it began; the hand-back
  // then asks for a redraw instead of showing it.
  Tclusterdrawing drawing;
};

}  // namespace

TclusterForm::TclusterForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Hierarchical clustering"));
  resize(640, 500);

  algoCombo = new QComboBox;
  // The order matters: the position in this list is cast to Tclusteralgorithm, and position 2 is
  // tested as Ward's method.
  algoCombo->addItems({QStringLiteral("Paired group (UPGMA)"), QStringLiteral("Single linkage"),
                       QStringLiteral("Ward's method"), QStringLiteral("Complete linkage")});
  corrCombo = new Tdistancecombo;
  twowayCheck = new QCheckBox(QStringLiteral("Two-way"));
  auto* constraintsBox = new QGroupBox(QStringLiteral("Constraints"));
  noneRadio = new QRadioButton(QStringLiteral("None"));
  stratRadio = new QRadioButton(QStringLiteral("Stratigraphic"));
  groupRadio = new QRadioButton(QStringLiteral("Groups"));
  noneRadio->setChecked(true);
  collapseCheck = new QCheckBox(QStringLiteral("Collapse to groups"));
  collapseCheck->setEnabled(false);
  auto* constraints = new QVBoxLayout(constraintsBox);
  for (QWidget* w : {static_cast<QWidget*>(noneRadio), static_cast<QWidget*>(stratRadio),
                     static_cast<QWidget*>(groupRadio), static_cast<QWidget*>(collapseCheck)})
    constraints->addWidget(w);
  bootNumber = new QSpinBox;
  bootNumber->setRange(0, 99999);
  recomputeButton = new QPushButton(QStringLiteral("Compute"));
  flipCheck = new QCheckBox(QStringLiteral("Rotate dendrogram"));
  plusButton = new QPushButton(QStringLiteral("+"));
  minusButton = new QPushButton(QStringLiteral("-"));
  cophLabel1 = new QLabel(QStringLiteral("Cophen. corr.:"));
  cophLabel2 = new QLabel;
  saveButton = new QPushButton(QStringLiteral("Save Nexus"));
  savematButton = new QPushButton(QStringLiteral("Save matrix"));
  savematButton->setEnabled(false);
  graphsetButton = new QPushButton(QStringLiteral("Graph settings"));

  auto* panel = new QVBoxLayout;
  panel->addWidget(new QLabel(QStringLiteral("Algorithm")));
  panel->addWidget(algoCombo);
  panel->addWidget(new QLabel(QStringLiteral("Similarity index")));
  panel->addWidget(corrCombo);
  panel->addWidget(twowayCheck);
  panel->addWidget(constraintsBox);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Boot N:")), 0, 0);
  grid->addWidget(bootNumber, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Zoom:")), 1, 0);
  auto* zoomrow = new QHBoxLayout;
  zoomrow->addWidget(plusButton);
  zoomrow->addWidget(minusButton);
  grid->addLayout(zoomrow, 1, 1);
  grid->addWidget(cophLabel1, 2, 0);
  grid->addWidget(cophLabel2, 2, 1);
  panel->addLayout(grid);
  panel->addWidget(recomputeButton);
  panel->addWidget(flipCheck);
  panel->addWidget(saveButton);
  panel->addWidget(savematButton);
  panel->addWidget(graphsetButton);
  panel->addStretch();

  setdisplayonly({flipCheck, collapseCheck});
  // The listed controls decide what a run computes. flipCheck is not among them, because it only
  // changes how the stored trees are drawn.
  const Ttreewindow frame =
      treewindowframe(this, panel, QStringLiteral("clustering.html"),
                      {algoCombo, corrCombo, twowayCheck, constraintsBox, bootNumber, recomputeButton});
  dendrogramView = frame.view;
  buttons = frame.buttons;
  busy = frame.busy;
  task = new Tbackgroundtask(busy);
  dendrogramView->onresize = [this] { requestredraw(); };

  connect(algoCombo, &QComboBox::currentIndexChanged, this, &TclusterForm::setcorrenabled);
  connect(groupRadio, &QRadioButton::toggled, collapseCheck, &QCheckBox::setEnabled);
  connect(recomputeButton, &QPushButton::clicked, this, [this] {
    dendrogramView->resetzoom();
    dendroplot();
  });
  // These read the tree and its counts: during a run they wait for its end.
  connect(flipCheck, &QCheckBox::toggled, this, [this] { requestredraw(); });
  connect(collapseCheck, &QCheckBox::toggled, this, [this] { requestredraw(); });
  connect(plusButton, &QPushButton::clicked, this, [this] { busy->whenidle([this] { dendrogramView->zoomin(); }); });
  connect(minusButton, &QPushButton::clicked, this, [this] { busy->whenidle([this] { dendrogramView->zoomout(); }); });
  connect(saveButton, &QPushButton::clicked, this, [this] { busy->whenidle([this] { saveButtonClick(); }); });
  connect(savematButton, &QPushButton::clicked, this, [this] { busy->whenidle([this] { savematButtonClick(); }); });
  connect(graphsetButton, &QPushButton::clicked, this, [this] {
    busy->whenidle([this] {
      // The graph is made with the first drawing; until then there are no settings to show.
      if (grc) showgraphsettings(*grc);
    });
  });
}

TclusterForm::~TclusterForm() { freegraph(grc); }

// The similarity index means nothing to Ward's method, nor to one column.
void TclusterForm::setcorrenabled() {
  // Before the first successful run data is null, and the algorithm alone decides.
  corrCombo->setEnabled(algoCombo->currentIndex() != 2 && !(data && data->numcolumns == 1));
}

Tclusterconstraint TclusterForm::constraint() const {
  if (stratRadio->isChecked()) return Tclusterconstraint::stratigraphic;
  if (groupRadio->isChecked()) return Tclusterconstraint::groups;
  return Tclusterconstraint::none;
}

void TclusterForm::execute() {
  std::shared_ptr<const Tmyarray> fresh = fetchaccepted([](const Tmyarray& a) {
    if (a.numrows < 2) return QStringLiteral("At least 2 rows required");
    if (a.numrows > 8000) return QStringLiteral("Can not cluster more than 8000 rows");
    return QString();
  });
  if (!fresh) return;
  // This only warns: 801 to 8000 rows are clustered all the same. The limit of 800 is tested again
  // in compute, for the first drawing and for bigdata, and the three tests have to agree.
  if (fresh->numrows > 800)
    dialogs().showwarning(
        QStringLiteral("Showing compressed dendrogram (N>800), export as SVG or PDF for full resolution"));
  compute(std::move(fresh));
}

void TclusterForm::dendroplot() {
  // Works on the stored selection and fetches no new one, so it does nothing before a first run
  // has succeeded.
  if (data && !busy->processing()) compute(data);
}

// The controls are read here, work runs on what it has captured, and handback alone writes the
// result to the window. work captures no pointer to the window and must stay so, since it runs
// beside it.
void TclusterForm::compute(std::shared_ptr<const Tmyarray> selection) {
  // A refused, failed or stopped computation keeps the earlier selection and
  // tree; a window that showed none closes.
  const auto failed = [this] {
    // The window has WA_DeleteOnClose, so closing it also leads to its deletion; this waits until
    // no run is under way, and visibility is tested only then.
    busy->whenidle([this] {
      if (!isVisible()) close();
    });
  };
  const std::int32_t rows = selection->numrows, columns = selection->numcolumns;
  const bool wantstwoway = twowayCheck->isChecked();
  const std::int32_t boot = bootNumber->value();
  const Tdistanceitem chosen = corrCombo->item();
  const bool user = chosen == Tdistanceitem::usersimilarity || chosen == Tdistanceitem::userdistance;
  // The first test that holds gives the message, so their order counts: two-way mode on one column
  // with Boot N 100 is refused for its columns, not for the bootstrap.
  const QString refusal = [&] {
    if (wantstwoway && columns < 2) return QStringLiteral("At least 2 columns required in two-way mode");
    if (boot > 0 && rows > 4095) return QStringLiteral("Maximum 4095 rows in bootstrap mode");
    if (boot > 0 && user) return QStringLiteral("Can not bootstrap a user-defined distance matrix");
    if (wantstwoway && boot > 0) return QStringLiteral("Bootstrapping not supported in two-way mode");
    if (wantstwoway && groupRadio->isChecked())
      return QStringLiteral("Group-constrained clustering not supported in two-way mode");
    if (chosen == Tdistanceitem::mixed && boot > 0) return QStringLiteral("Bootstrapping not supported for mixed data");
    if (wantstwoway && chosen == Tdistanceitem::mixed) return QStringLiteral("Mixed data not supported in two-way mode");
    if (wantstwoway && user) return QStringLiteral("User-supplied matrix not supported in two-way mode");
    return QString();
  }();
  if (!refusal.isEmpty()) {
    dialogs().showerror(refusal);
    // The resets go by the opening words of the message, so a changed wording must be changed here
    // too. Mixed data in two-way mode with Boot N 100 is first refused for the bootstrap, which
    // sets Boot N to 0; the next Compute, with Groups off, is refused as mixed data, which unticks
    // "Two-way".
    if (boot > 0 && !refusal.startsWith(QLatin1String("At least"))) bootNumber->setValue(0);
    if (refusal.startsWith(QLatin1String("Mixed data"))) twowayCheck->setChecked(false);
    failed();
    return;
  }
  Thclusteroptions options;
  options.algorithm = static_cast<Tclusteralgorithm>(algoCombo->currentIndex());
  // Must come before the index is read into the options below, so that a Ward run gets the first
  // entry and not the one left in the disabled box.
  if (options.algorithm == Tclusteralgorithm::ward) corrCombo->setCurrentIndex(0);
  options.item = corrCombo->item();
  if (options.algorithm != Tclusteralgorithm::ward)
    options.mixed = askmixed(options.item, selection->datatypes, 1, this).at(0);
  options.constraint = constraint();
  options.twoway = wantstwoway;
  options.bootn = boot;
  // Set again before each run, so that its random draws do not depend on the runs before it.
  setruntimeseed(5);

  // A window not shown yet learns the size of its view as it shows: its
  // trees are drawn then.
  const bool drawnow = isVisible();
  // newdrawing is called here, as the lambda is made, because it reads the controls and may create
  // the graph. The lambda is mutable so that it can fill in the drawing and move it out.
  const auto work = [selection, options, drawnow, drawing = newdrawing(rows, columns, wantstwoway, rows > 800)](
                        const Tbackgroundtask::Treporter& reporter) mutable {
    // Needs a name: a temporary would be destroyed at the end of this line, not at the end of the
    // work.
    const Tinterruptscope stoppable = reporter.checkscope();
    Tclustershown shown;
    Thclusterrun& run = shown.run;
    run = hclusterrun(*selection, options, [&reporter](int percent) { reporter.progress(percent); });
    if (run.tree.root < 0 || !drawnow) return shown;
    reporter.check();
    // These two are known only after the clustering, so newdrawing leaves them open.
    drawing.options.leaflevel = run.leaflevel;
    drawing.options.bootn = run.bootstrap.completed;
    drawclustertrees(drawing, run.tree, run.coltree, selection->arr);
    shown.drawing = std::move(drawing);
    return shown;
  };
  const auto handback = [this, selection, wantstwoway, boot, failed](Tclustershown& shown) {
    // Comes before the early return, so that the index box gets its proper state after a refused
    // run as well.
    resetcorrafterrun();
    Thclusterrun& run = shown.run;
    showbuildfailures(run.buildwarnings, run.buildrefusal);
    // Up to here no tree or selection of the window has changed, so a refusal can leave the
    // earlier ones in place.
    if (!run.buildrefusal.isEmpty() || !showrunboxes({}, run.refusal)) {
      failed();
      return;
    }
    // A failed replicate ended the bootstrap: its build's words, then the window's.
    if (run.bootstrap.completed < boot) showinonebox({distfailuretext(run.bootstrap.err), illconditionedtext()});
    // The members that redraw and the save buttons read are replaced together from here on;
    // otherwise a later redraw could pair new trees with old row counts or names.
    data = selection;
    M = data->numrows;
    N = data->numcolumns;
    bigdata = M > 800;
    root = std::move(run.tree);
    root2 = std::move(run.coltree);
    twoway = wantstwoway;
    // The replicates completed, not those asked for: if 400 of 1000 were completed, later redraws
    // and the Nexus text are given 400.
    bootn = run.bootstrap.completed;
    leaflevel = run.leaflevel;
    // The correlation is optional, and a run without one shows "Undef". In two-way mode both
    // labels are hidden, so the old text can stay.
    if (!twoway) cophLabel2->setText(run.cophenetic ? myfloat(*run.cophenetic, 4, 2) : QStringLiteral("Undef"));
    cophLabel1->setVisible(!twoway);
    cophLabel2->setVisible(!twoway);
    // A two-way drawing is not rotated. The tick may still be set while the run is under way, so
    // newdrawing applies the same rule by itself.
    if (twoway) flipCheck->setChecked(false);
    flipCheck->setEnabled(!twoway);
    savematButton->setEnabled(twoway);
    const bool drawn = static_cast<bool>(shown.drawing.graph);
    if (drawn) showdrawing(shown.drawing);
    // Shown before the redraw is asked for, since newdrawing takes the size of the viewport. A
    // visible window is not affected.
    show();
    if (!drawn) requestredraw();
  };
  const auto stopped = [this, failed] {
    resetcorrafterrun();
    failed();
  };
  if (boot > 0)
    task->startreporting(work, handback, stopped);
  else
    task->startstoppable(work, handback, stopped);
}

// The end of a run enables the index, the requests made meanwhile run before
// it has: its state is set after both, unless a request began another run,
// whose end sets it.
void TclusterForm::resetcorrafterrun() {
  busy->whenidle([this] {
    // The zero timer runs after the events already waiting, and having this window as its context,
    // it is dropped if the window is deleted first.
    QTimer::singleShot(0, this, [this] {
      if (!busy->processing()) setcorrenabled();
    });
  });
}

void TclusterForm::makegraph() {
  // The graph is made once and kept, so later drawings do not put its settings back to the values
  // below.
  if (grc) return;
  Tzoompaintbox* box = dendrogramView->paintbox;
  grc = newgraph(&box->bitmap, box, this);
  // The paint box gets a plain pointer, while grc keeps the ownership.
  box->graph = grc.get();
  grc->frame = false;
  grc->axes = true;
  grc->fixedlabels = true;
  grc->filledpoly = true;
  grc->scrollbox = true;
  grc->ymargin = 100;
  grc->plotcallback = [this] { requestredraw(); };
}

// Gathers on the window's side what a background drawing needs. The font and label widths of the
// last drawing go in here and come back through showdrawing, so each drawing starts from the one
// shown before it.
Tclusterdrawing TclusterForm::newdrawing(std::int32_t rows, std::int32_t columns, bool istwoway, bool isbig) {
  makegraph();
  Tclusterdrawing d = newclusterdrawing(*grc, QSizeF(dendrogramView->viewport()->size()));
  d.font = compressedfont;
  d.twoway = istwoway;
  d.N = columns;
  d.maxqlabelwidth = maxqlabelwidth;
  d.maxrlabelwidth = maxrlabelwidth;
  Tdendrogramoptions& o = d.options;
  o.M = rows;
  // Ward's method counts as a distance whatever the index box holds; for the others the index
  // decides.
  o.distance = algoCombo->currentIndex() == 2 || isdistanceindex(corrCombo->item());
  o.rotated = !istwoway && flipCheck->isChecked();
  // collapseCheck keeps its tick when it is disabled, so "Groups" has to be tested as well.
  o.collapse = groupRadio->isChecked() && collapseCheck->isChecked();
  o.bigdata = isbig;
  return d;
}

void TclusterForm::showdrawing(Tclusterdrawing& d) {
  // "Save matrix" passes these on too, so its text is built with the orders of the drawing last
  // shown.
  qpermut = std::move(d.qpermut);
  rpermut = std::move(d.rpermut);
  maxqlabelwidth = d.maxqlabelwidth;
  maxrlabelwidth = d.maxrlabelwidth;
  compressedfont = d.font;
  showclusterdrawing(d, *grc, *dendrogramView->paintbox);
  // A view resized meanwhile (a new window takes its size as it shows) is
  // drawn again at its new size.
  if (d.view != QSizeF(dendrogramView->viewport()->size())) requestredraw();
}

void TclusterForm::requestredraw() {
  // Several requests during a run become one: after three resizes the view is drawn once, at its
  // last size.
  if (redrawasked) return;
  redrawasked = true;
  busy->whenidle([this] {
    // Cleared before the redraw, so that a request made from within it is queued and not lost.
    redrawasked = false;
    redraw();
  });
}

void TclusterForm::redraw() {
  // A request that ran earlier may have begun another run. This one is then dropped, as that run
  // took the display options from the controls when it began.
  if (root.root < 0 || busy->processing()) return;
  Tclusterdrawing drawing = newdrawing(M, N, twoway, bigdata);
  drawing.options.leaflevel = leaflevel;
  drawing.options.bootn = bootn;
  // The trees are copied and the selection is shared, so the drawing does not depend on the
  // members while it runs. A stopped redraw leaves the members and the shown drawing as they were.
  task->startstoppable(
      [drawing = std::move(drawing), rows = root, cols = root2,
       selection = data](const Tbackgroundtask::Treporter& reporter) mutable {
        const Tinterruptscope stoppable = reporter.checkscope();
        drawclustertrees(drawing, rows, cols, selection->arr);
        return drawing;
      },
      [this](Tclusterdrawing& drawn) {
        resetcorrafterrun();
        showdrawing(drawn);
      },
      [this] { resetcorrafterrun(); });
}

void TclusterForm::saveButtonClick() {
  // Without a tree no dialog opens.
  if (root.root < 0) return;
  Tfiledialog dialog;
  dialog.title = QStringLiteral("Save tree as Nexus");
  if (!dialogs().savedialog(dialog)) return;
  writedatafile(dialog.filename, clusternexustext(root, bootn));
}

void TclusterForm::savematButtonClick() {
  // Both trees must exist, as the text takes an order for the rows and one for the columns. data
  // needs no test of its own, because it is set together with the trees.
  if (!twoway || root.root < 0 || root2.root < 0) return;
  Tfiledialog dialog;
  dialog.title = QStringLiteral("Save matrix");
  if (!dialogs().savedialog(dialog)) return;
  writedatafile(dialog.filename, clustermatrixtext(data->arr, data->rownames, data->colnames, qpermut, rpermut));
}

}  // namespace vemra
