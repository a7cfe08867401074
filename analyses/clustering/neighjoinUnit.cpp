/*
 * Fetches a selection of rows, joins them into a tree on a background task and draws the result.
 * Both execute and rerun go through compute, which builds the distance matrix on the calling
 * thread, gives the task its own copies of what it needs, and finally moves the finished tree into
 * root and replots. For a fresh selection, take then settles which rows the window holds. Drawing
 * runs from replot through plot_tree, which turns root into graph objects, to formresize, which
 * sizes the drawing and paints it. Saving, collecting and replotting do nothing while root.root is
 * negative.
 */
#include "neighjoinUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include <graph/graphprefUnit.h>
#include <graph/lines.h>
#include <graph/plot.h>
#include <graph/textobjects.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/distancechoice.h>
#include <kit/runboxes.h>
#include <kit/distancecombo.h>
#include <kit/document.h>
#include <kit/windowkit.h>
#include <numerics/distfailures.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/textfile.h>

#include "dendrogramplot.h"
#include "dendrogramexport.h"
#include "njexport.h"
#include "treeview.h"

namespace vemra {

namespace {

// What the joining and the bootstrap on the background task hand back.
struct Tnjrun {
  bool joined = false;  // false: the data were ill conditioned
  Tbootstrapcount bootstrap;  // how far the bootstrap replicates went
  Tnjtree tree;
};

}  // namespace

TneighjoinForm::TneighjoinForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Neighbour joining clustering"));
  resize(570, 420);

  corrCombo = new Tdistancecombo;
  rootCombo = new QComboBox;
  bootNumber = new QSpinBox;
  // 0 means no bootstrap: compute then skips its bootstrap refusals and plot_tree writes no
  // percentages.
  bootNumber->setRange(0, 100000);
  recomputeButton = new QPushButton(QStringLiteral("Compute"));
  flipCheck = new QCheckBox(QStringLiteral("Rotate tree"));
  saveButton = new QPushButton(QStringLiteral("Save Nexus"));
  addcollectionButton = new QPushButton(QStringLiteral("Add to collection"));
  graphsetButton = new QPushButton(QStringLiteral("Graph settings"));

  auto* panel = new QVBoxLayout;
  panel->addWidget(new QLabel(QStringLiteral("Similarity index")));
  panel->addWidget(corrCombo);
  panel->addWidget(new QLabel(QStringLiteral("Root")));
  panel->addWidget(rootCombo);
  auto* boot = new QGridLayout;
  boot->addWidget(new QLabel(QStringLiteral("Boot N:")), 0, 0);
  boot->addWidget(bootNumber, 0, 1);
  panel->addLayout(boot);
  panel->addWidget(recomputeButton);
  panel->addWidget(flipCheck);
  panel->addWidget(saveButton);
  panel->addWidget(addcollectionButton);
  panel->addWidget(graphsetButton);
  panel->addStretch();

  setdisplayonly({flipCheck});
  const Ttreewindow frame = treewindowframe(this, panel, QStringLiteral("neighborjoin.html"),
                                            {corrCombo, rootCombo, bootNumber, recomputeButton});
  treeView = frame.view;
  buttons = frame.buttons;
  busy = frame.busy;
  // The task shares the busy state that rerun and the whenidle handlers below consult, so they all
  // see the same running computation.
  task = new Tbackgroundtask(busy);
  treeView->paintbox->bitmap = QImage(391, 380, QImage::Format_ARGB32_Premultiplied);
  treeView->paintbox->bitmap.fill(Qt::white);
  // The view can be resized before the first tree exists, hence the test.
  treeView->onresize = [this] {
    if (root.root >= 0) formresize();
  };

  connect(recomputeButton, &QPushButton::clicked, this, &TneighjoinForm::rerun);
  // These read the tree: during a computation they wait for its end.
  connect(flipCheck, &QCheckBox::toggled, this, [this](bool rotated) {
    busy->whenidle([this, rotated] {
      // An existing graph has to be told the new label angle here; one created later reads the
      // check box in replot.
      if (grc) grc->vertfontrotation = rotated ? 0 : 90;
      replot();
    });
  });
  connect(saveButton, &QPushButton::clicked, this, [this] { busy->whenidle([this] { saveButtonClick(); }); });
  connect(addcollectionButton, &QPushButton::clicked, this,
          [this] { busy->whenidle([this] { addcollectionButtonClick(); }); });
  connect(graphsetButton, &QPushButton::clicked, this, [this] {
    busy->whenidle([this] {
      if (grc) showgraphsettings(*grc);
    });
  });
}

TneighjoinForm::~TneighjoinForm() { freegraph(grc); }

void TneighjoinForm::execute() {
  // The function returns the reason for a refusal, or an empty string to accept; 2 and 8000 rows
  // both still pass.
  TmyarrayP fetched = fetchaccepted([](const Tmyarray& a) {
    if (a.numrows < 2) return QStringLiteral("At least 2 rows required");
    if (a.numrows > 8000) return QStringLiteral("Can not cluster more than 8000 rows");
    return QString();
  });
  if (!fetched) {
    // A window that was never shown has nothing to keep; with WA_DeleteOnClose, closing it also
    // disposes of the form.
    if (!isVisible()) close();
    return;
  }
  if (fetched->numrows > 800)
    dialogs().showwarning(
        QStringLiteral("Showing compressed plot (N>800), export as SVG or PDF for full resolution"));
  // Remembered before the list is refilled, so that take can select it again if the computation
  // fails. The refilled list starts at "Final branch", so a new selection is first joined without
  // an outgroup.
  const QString chosenroot = rootCombo->currentText();
  rootCombo->clear();
  rootCombo->addItem(QStringLiteral("Final branch"));
  rootCombo->addItems(fetched->rownames);
  // A std::function must be copyable, so the callback holds the selection through a shared pointer
  // and moves it out only when take runs.
  auto fresh = std::make_shared<TmyarrayP>(std::move(fetched));
  compute(**fresh, [this, fresh, chosenroot](Toutcome outcome) { take(std::move(*fresh), chosenroot, outcome); });
}

void TneighjoinForm::take(TmyarrayP fresh, const QString& chosenroot, Toutcome outcome) {
  if (outcome == Toutcome::failed) {
    // The earlier selection and tree stay, with their root list.
    rootCombo->clear();
    rootCombo->addItem(QStringLiteral("Final branch"));
    if (data) rootCombo->addItems(data->rownames);
    // findText gives -1 for a name that is not in the list, which max turns into 0, "Final
    // branch".
    rootCombo->setCurrentIndex(std::max(0, rootCombo->findText(chosenroot)));
    if (!isVisible()) close();
    return;
  }
  data = std::move(fresh);
  M = data->numrows;
  N = data->numcolumns;
  bigdata = M > 800;
  // Clearing root matters as much as clearing the plot: with root.root at -1 the save, collection
  // and resize paths find no tree of the previous rows to work on.
  if (outcome == Toutcome::refused) {
    // A bootstrap refusal leaves no tree of the new selection.
    root = Tnjtree{};
    clearplot();
  }
  show();
}

void TneighjoinForm::rerun() {
  if (!data || busy->processing()) return;
  // The selection is already the window's own, so nothing is left to do with the outcome.
  compute(*data, [](Toutcome) {});
}

void TneighjoinForm::compute(const Tmyarray& selection, const std::function<void(Toutcome)>& then) {
  const std::int32_t rows = selection.numrows, cols = selection.numcolumns;
  const std::int32_t boot = bootNumber->value();
  const Tdistanceitem item = corrCombo->item();
  // The checks apply only when replicates are asked for. With 4096 rows, for example, boot 0 goes
  // ahead while boot 1 is refused.
  const QString refusal = [&] {
    if (boot >= 1 && rows >= 4096) return QStringLiteral("Maximum 4095 rows in bootstrap mode");
    if (boot >= 1 && (item == Tdistanceitem::usersimilarity || item == Tdistanceitem::userdistance))
      return QStringLiteral("Cannot bootstrap a user-defined distance matrix");
    if (boot >= 1 && item == Tdistanceitem::mixed) return QStringLiteral("Cannot bootstrap in mixed-distance mode");
    return QString();
  }();
  if (!refusal.isEmpty()) {
    dialogs().showerror(refusal);
    // Back to 0, so that the next "Compute" on the same rows is not refused for the same reason.
    bootNumber->setValue(0);
    // This may run take at once, which moves the selection away; selection must not be read after
    // the call.
    then(Toutcome::refused);
    return;
  }
  // Item 0 is "Final branch" and item k is row k, so the index serves directly as the outgroup
  // row. An empty choice (-1) also becomes 0.
  const std::int32_t outgroup = std::max(0, rootCombo->currentIndex());
  TarrayDD d;
  std::int32_t err = 0;
  if (!buildchosen(item, Tdistanceform::distance, selection, d, err, this,
                   QStringLiteral("Ill conditioned data, cannot cluster"))) {
    then(Toutcome::failed);
    return;
  }
  // The joining and the bootstrap run on the background task and can be
  // stopped; a stopped run, like a failed one, keeps the earlier selection
  // and tree. The window shows meanwhile, so that its "Stop" can be reached.
  show();
  // The work captures its inputs by value and no pointer to the form, so it never touches members
  // the window may be using. The raw data are copied only for a bootstrap, and the lambda is
  // mutable because the joining consumes tree and d.
  task->startreporting(
      [tree = njleaves(rows, selection.rownames, selection.rowcolors), d = std::move(d),
       x = boot > 0 ? selection.arr : TarrayDD(), rows, cols, outgroup, boot,
       item](const Tbackgroundtask::Treporter& reporter) mutable {
        Tnjrun run;
        const auto progress = [&reporter](int percent) { reporter.progress(percent); };
        if (!neighjoin(tree, d, rows, outgroup, progress)) return run;
        run.joined = true;
        if (boot > 0)
          run.bootstrap = njbootstrap(
              tree, x, rows, cols,
              [&](const TarrayDD& resampled, TarrayDD& s, std::int32_t& e) {
                // Mixed and user-defined distances were refused above for a bootstrap, so an empty
                // mixed choice is enough here.
                return buildchosen(item, Tdistanceform::distance, resampled, s, rows, cols, e, {}, Tmixedchoice{});
              },
              outgroup, boot, progress,
              item != Tdistanceitem::raupcrick);  // its builder draws from the same generator
        run.tree = std::move(tree);
        return run;
      },
      [this, rows, boot, then](Tnjrun& run) {
        if (!run.joined) {
          dialogs().showerror(QStringLiteral("Ill conditioned data, cannot cluster"));
          then(Toutcome::failed);
          return;
        }
        // A failed replicate ended the bootstrap: its build's words, then the window's.
        if (run.bootstrap.completed < boot)
          showinonebox({distfailuretext(run.bootstrap.err), QStringLiteral("Ill conditioned replicate, cannot cluster")});
        root = std::move(run.tree);
        // Percentages refer to the replicates that finished: if 1000 were asked for and the 38th
        // failed, bootn is 37. If the first failed it is 0, and the tree is drawn without
        // percentages.
        bootn = run.bootstrap.completed;
        // Set before replot, which needs the new row count for mirroring and sizing; take updates
        // them only after then is called.
        M = rows;
        bigdata = M > 800;
        replot();
        then(Toutcome::done);
      },
      [then] { then(Toutcome::failed); });
}

void TneighjoinForm::replot() {
  if (root.root < 0) return;
  Tzoompaintbox* box = treeView->paintbox;
  // The graph is created with the first tree and reused afterwards. Its plotcallback leads back
  // here, so a redraw requested by the graph rebuilds the objects from root.
  if (!grc) {
    grc = newgraph(&box->bitmap, box, this);
    box->graph = grc.get();
    grc->frame = false;
    grc->axes = false;
    grc->fixedlabels = true;
    grc->scrollbox = true;
    grc->vertfontrotation = flipCheck->isChecked() ? 0 : 90;
    grc->plotcallback = [this] { replot(); };
  } else {
    cleargraph(*grc);
  }
  updatescale(*grc);
  std::int32_t index = 0;
  plot_tree(root.root, 0, index);
  autoscale(*grc, false, false);
  grcontext& g = *grc;
  // Leaves get one position of margin, and the depth axis grows by a fifth to make room for the
  // names at the tips: a range of 0 to 5 ends at 6.
  if (flipCheck->isChecked()) {
    g.yscalestart -= 1;
    g.yscaleend += 1;
    g.xscaleend += 0.2 * (g.xscaleend - g.xscalestart);
  } else {
    g.xscaleend += 1;
    g.yscaleend += 0.2 * (g.yscaleend - g.yscalestart);
  }
  formresize();
}

// Walks the tree depth first. index counts the leaves placed so far, so leaves receive positions 1
// to M in drawing order, and depth is the summed branch length from the root.
void TneighjoinForm::plot_tree(std::int32_t node, double depth, std::int32_t& index) {
  Tnjnode& n = root.nodes[node];
  grcontext& g = *grc;
  const bool rotated = flipCheck->isChecked();
  auto at = [&](double position, double level) {
    // Rotated, positions are mirrored so that the first leaf gets the largest y: with M = 5, leaf
    // 1 lies at y = 5 and leaf 5 at y = 1.
    return rotated ? QPointF(level, M + 1 - position) : QPointF(position, level);
  };
  if (n.isleaf()) {
    n.xpos = ++index;
    const QPointF p = at(n.xpos, depth);
    if (rotated)
      addtext(g, p.x(), p.y(), 1, n.color, QLatin1Char(' ') + n.name, true);
    else
      addtextrot(g, p.x(), p.y(), 1, 0, n.color, n.name);
    return;
  }
  // The child with more leaves first, the right one when they have as many.
  const bool leftfirst = root.nodes[n.left].nodesabove > root.nodes[n.right].nodesabove;
  // A leaf's nodesabove is 0, so an inner node always goes before a leaf sister, and of two leaves
  // the right one comes first.
  const std::int32_t first = leftfirst ? n.left : n.right, second = leftfirst ? n.right : n.left;
  // The lengths belong to the left and right child, whichever is drawn first.
  auto length = [&](std::int32_t child) { return child == n.left ? n.lbranchlength : n.rbranchlength; };
  plot_tree(first, depth + length(first), index);
  plot_tree(second, depth + length(second), index);
  const Tnjnode& l = root.nodes[n.left];
  const Tnjnode& r = root.nodes[n.right];
  // Halfway between the children, which is why both must be placed before their parent.
  n.xpos = (l.xpos + r.xpos) / 2;
  const double width = bigdata ? (g.penwidth == 2 ? 1.0 : 0.5) : -1.0;
  auto line = [&](QPointF a, QPointF b) { addline(g, a.x(), a.y(), b.x(), b.y(), 1, claBlue, TStrokeDash::Solid, width); };
  // A bar at this node's depth joins the children and a branch runs from it to each. With children
  // at 1 and 2, depth 3 and a left length of 2, the bar runs from (1, 3) to (2, 3) and the left
  // branch to (1, 5).
  line(at(l.xpos, depth), at(r.xpos, depth));
  line(at(l.xpos, depth), at(l.xpos, depth + n.lbranchlength));
  line(at(r.xpos, depth), at(r.xpos, depth + n.rbranchlength));
  if (bootn > 0) {
    const QPointF p = at(n.xpos, depth);
    addtext(g, p.x(), p.y(), 1, claBlack, QString::number(bootstrappercent(n.numrep, bootn)), true);
  }
}

void TneighjoinForm::formresize() {
  if (!grc) return;
  Tzoompaintbox* box = treeView->paintbox;
  const QSize view = treeView->viewport()->size();
  const bool rotated = flipCheck->isChecked();
  // Each leaf gets at least 10 units along its axis, so 60 rows need 700 and a smaller view
  // scrolls. Beyond 800 rows the length stays at 8100, the value the formula gives for 800, and
  // the leaves move closer together.
  const int along = bigdata ? 8100 : std::max(rotated ? view.height() : view.width(), 10 * M + 100);
  box->setdrawingsize(rotated ? QSize(view.width(), along) : QSize(along, view.height()));
  compressedfont.apply(*grc, bigdata, M);
  updatescale(*grc);
  plot(*grc);
  box->update();
}

void TneighjoinForm::clearplot() {
  if (!grc) return;
  cleargraph(*grc);
  // The graph is kept but not plotted again here, so the old picture has to be painted over by
  // hand.
  treeView->paintbox->bitmap.fill(Qt::white);
  treeView->paintbox->update();
}

void TneighjoinForm::saveButtonClick() {
  if (root.root < 0) return;
  Tfiledialog dialog;
  dialog.title = QStringLiteral("Save tree as Nexus");
  if (!dialogs().savedialog(dialog)) return;
  writedatafile(dialog.filename, njnexustext(root));
}

void TneighjoinForm::addcollectionButtonClick() {
  if (root.root < 0) return;
  // The collection receives a separate copy, so later computations in this window do not change
  // it.
  document().treecollection().append(copytree_nj(root));
}

}  // namespace vemra
