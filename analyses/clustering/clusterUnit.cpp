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
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/distancechoice.h>
#include <kit/runboxes.h>
#include <kit/distancecombo.h>
#include <kit/document.h>
#include <kit/windowkit.h>
#include <numerics/distfailures.h>
#include <numerics/runtimerandom.h>
#include <numerics/series.h>
#include <platform/dialogs.h>
#include <platform/textfile.h>

#include "dendrogramplot.h"
#include "dendrogramexport.h"
#include "hclusterboot.h"
#include "treeview.h"

namespace vemra {

namespace {

// The rows' group keys: their numbers in the first group column, or none
// (every key 0) when the selection has no group column, whose one group of
// all rows is no group to constrain or collapse.
TarrayI clustergroupkeys(const Tmyarray& a) { return a.numgroups > 0 ? a.group1nums : TarrayI(); }

}  // namespace

TclusterForm::TclusterForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Hierarchical clustering"));
  resize(640, 500);

  algoCombo = new QComboBox;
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
  const Ttreewindow frame =
      treewindowframe(this, panel, QStringLiteral("clustering.html"),
                      {algoCombo, corrCombo, twowayCheck, constraintsBox, bootNumber, recomputeButton});
  dendrogramView = frame.view;
  buttons = frame.buttons;
  busy = frame.busy;
  task = new Tbackgroundtask(busy);
  dendrogramView->onresize = [this] {
    busy->whenidle([this] {
      if (root.root >= 0) plotpage();
    });
  };

  connect(algoCombo, &QComboBox::currentIndexChanged, this, &TclusterForm::setcorrenabled);
  connect(groupRadio, &QRadioButton::toggled, collapseCheck, &QCheckBox::setEnabled);
  connect(recomputeButton, &QPushButton::clicked, this, [this] {
    dendrogramView->resetzoom();
    dendroplot();
  });
  // These read the tree and its counts: during a bootstrap they wait for its end.
  connect(flipCheck, &QCheckBox::toggled, this, [this] { busy->whenidle([this] { flipCheckChange(); }); });
  connect(collapseCheck, &QCheckBox::toggled, this, [this] { busy->whenidle([this] { flipCheckChange(); }); });
  connect(plusButton, &QPushButton::clicked, this, [this] { busy->whenidle([this] { dendrogramView->zoomin(); }); });
  connect(minusButton, &QPushButton::clicked, this, [this] { busy->whenidle([this] { dendrogramView->zoomout(); }); });
  connect(saveButton, &QPushButton::clicked, this, [this] { busy->whenidle([this] { saveButtonClick(); }); });
  connect(savematButton, &QPushButton::clicked, this, [this] { busy->whenidle([this] { savematButtonClick(); }); });
  connect(graphsetButton, &QPushButton::clicked, this, [this] {
    busy->whenidle([this] {
      if (grc) showgraphsettings(*grc);
    });
  });
}

TclusterForm::~TclusterForm() { freegraph(grc); }

// The similarity index means nothing to Ward's method, nor to one column.
void TclusterForm::setcorrenabled() {
  corrCombo->setEnabled(algoCombo->currentIndex() != 2 && !(data && data->numcolumns == 1));
}

Tclusterconstraint TclusterForm::constraint() const {
  if (stratRadio->isChecked()) return Tclusterconstraint::stratigraphic;
  if (groupRadio->isChecked()) return Tclusterconstraint::groups;
  return Tclusterconstraint::none;
}

void TclusterForm::execute() {
  if (busy->raiseifbusy()) return;
  TmyarrayP fresh = fetchaccepted([](const Tmyarray& a) {
    if (a.numrows < 2) return QStringLiteral("At least 2 rows required");
    if (a.numrows > 8000) return QStringLiteral("Can not cluster more than 8000 rows");
    return QString();
  });
  if (!fresh) return;
  auto earlier = std::make_shared<TmyarrayP>(std::move(data));
  data = std::move(fresh);
  M = data->numrows;
  N = data->numcolumns;
  bigdata = M > 800;
  if (bigdata)
    dialogs().showwarning(
        QStringLiteral("Showing compressed dendrogram (N>800), export as SVG or PDF for full resolution"));
  setcorrenabled();
  // A refused, failed or stopped computation keeps the earlier selection and tree.
  const auto restore = [this, earlier] {
    data = std::move(*earlier);
    if (data) {
      M = data->numrows;
      N = data->numcolumns;
      bigdata = M > 800;
    }
    if (!isVisible()) close();
  };
  if (!dendroplot(restore)) {
    restore();
    return;
  }
  show();
}

bool TclusterForm::dendroplot(std::function<void()> stopped) {
  if (!data || busy->processing()) return false;
  const bool wantstwoway = twowayCheck->isChecked();
  std::int32_t boot = bootNumber->value();
  const Tdistanceitem chosen = corrCombo->item();
  const bool user = chosen == Tdistanceitem::usersimilarity || chosen == Tdistanceitem::userdistance;
  const QString refusal = [&] {
    if (wantstwoway && N < 2) return QStringLiteral("At least 2 columns required in two-way mode");
    if (boot > 0 && M > 4095) return QStringLiteral("Maximum 4095 rows in bootstrap mode");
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
    if (boot > 0 && !refusal.startsWith(QLatin1String("At least"))) bootNumber->setValue(0);
    if (refusal.startsWith(QLatin1String("Mixed data"))) twowayCheck->setChecked(false);
    return false;
  }
  const auto algorithm = static_cast<Tclusteralgorithm>(algoCombo->currentIndex());
  if (algorithm == Tclusteralgorithm::ward) corrCombo->setCurrentIndex(0);
  const Tdistanceitem item = corrCombo->item();
  const bool distance = algorithm == Tclusteralgorithm::ward || isdistanceindex(item);
  const double level = distance ? 0.0 : selflevel(item, data->arr);
  const Tclusterconstraint con = constraint();
  setruntimeseed(5);

  // Everything is built into temporaries and committed once it succeeded.
  Tclustertree tree = makeleaves(M, level, data->rownames, data->rowcolors, clustergroupkeys(*data));
  const TarrayD colmeans = varmeans(data->arr, M, N);
  TarrayDD S;
  std::int32_t err = 0;
  // A failed build shows the one box of the run: why it failed.
  const QString illconditioned = QStringLiteral("Ill conditioned data, cannot cluster");
  bool built = true, ok = false;
  if (algorithm == Tclusteralgorithm::ward) {
    ok = wardcluster(data->arr, M, N, colmeans, tree);
    // The cophenetic correlation of Ward's tree compares with Euclidean distances.
    if (ok && !wantstwoway) {
      built = buildchosen(Tdistanceitem::euclidean, Tdistanceform::similarity, *data, S, err, this, illconditioned);
      ok = built;
    }
  } else {
    built = buildchosen(item, Tdistanceform::similarity, *data, S, err, this, illconditioned);
    ok = built && linkagecluster(algorithm, S, tree, con);
  }
  if (ok && con == Tclusterconstraint::stratigraphic) {
    set_tree_ordpos(tree, tree.root);
    fixconstraintree(tree, tree.root);
  }
  Tclustertree coltree;
  if (ok && wantstwoway) {
    TarrayDD transposed(N + 1, M + 1);
    for (std::int32_t i = 1; i <= M; ++i)
      for (std::int32_t j = 1; j <= N; ++j) transposed[j][i] = data->arr[i][j];
    TarrayCol black(N + 1);
    black.fill(0xFF000000u);
    coltree = makeleaves(N, distance ? 0.0 : 1.0, data->colnames, black);
    if (algorithm == Tclusteralgorithm::ward) {
      ok = wardcluster(transposed, N, M, varmeans(transposed, N, M), coltree);
    } else {
      TarrayDD S2;
      built = buildchosen(item, Tdistanceform::similarity, transposed, S2, N, M, err, {}, this, illconditioned);
      ok = built && linkagecluster(algorithm, S2, coltree, con);
    }
  }
  if (!ok) {
    if (built) dialogs().showerror(illconditioned);
    return false;
  }

  auto found = std::make_shared<Tclusterfound>(Tclusterfound{std::move(tree), std::move(coltree), std::move(S)});
  if (boot == 0) {
    showtrees(*found, wantstwoway, 0, level);
    return true;
  }
  Tclusterbootoptions options{algorithm, con, clustergroupkeys(*data), distance ? 0.0 : 1.0, colmeans};
  // The end of the run enables the index, the requests made meanwhile run
  // before it has: its state is set after both.
  const auto resetcorr = [this] {
    busy->whenidle([this] { QTimer::singleShot(0, this, [this] { setcorrenabled(); }); });
  };
  task->startreporting(
      [found, x = data->arr, M = M, N = N, options = std::move(options), item,
       boot](const Tbackgroundtask::Treporter& reporter) {
        return clusterbootstrap(
            found->tree, x, M, N, options,
            [&](const TarrayDD& resampled, TarrayDD& s, std::int32_t& e) {
              return buildchosen(item, Tdistanceform::similarity, resampled, s, M, N, e, {}, Tmixedchoice{});
            },
            boot, [&reporter](int percent) { reporter.progress(percent); },
            item != Tdistanceitem::raupcrick);  // its builder draws from the same generator
      },
      [this, found, boot, level, resetcorr, illconditioned](const Tbootstrapcount& count) {
        // A failed replicate ended the bootstrap: its build's words, then the window's.
        if (count.completed < boot) showinonebox({distfailuretext(count.err), illconditioned});
        resetcorr();
        showtrees(*found, false, count.completed, level);
      },
      [stopped, resetcorr] {
        resetcorr();
        if (stopped) stopped();
      });
  return true;
}

void TclusterForm::showtrees(Tclusterfound& found, bool wantstwoway, std::int32_t completed, double level) {
  root = std::move(found.tree);
  root2 = std::move(found.coltree);
  twoway = wantstwoway;
  bootn = completed;
  leaflevel = level;
  if (!twoway) {
    const std::optional<double> r = copheneticcorrelation(root, found.S, M);
    cophLabel2->setText(r ? myfloat(*r, 4, 2) : QStringLiteral("Undef"));
  }
  cophLabel1->setVisible(!twoway);
  cophLabel2->setVisible(!twoway);
  if (twoway) flipCheck->setChecked(false);
  flipCheck->setEnabled(!twoway);
  savematButton->setEnabled(twoway);
  plotpage();
}

void TclusterForm::plotpage() {
  Tzoompaintbox* box = dendrogramView->paintbox;
  if (!grc) {
    grc = newgraph(&box->bitmap, box, this);
    box->graph = grc.get();
    grc->frame = false;
    grc->axes = true;
    grc->fixedlabels = true;
    grc->filledpoly = true;
    grc->scrollbox = true;
    grc->ymargin = 100;
    grc->plotcallback = [this] { plotpage(); };
  }
  formresize();
  if (twoway) {
    // Drawn once to measure the labels, then again at the size that fits them.
    plotpagetwoway();
    formresize();
    plotpagetwoway();
  } else {
    grc->vertfontrotation = flipCheck->isChecked() ? 0 : 90;
    Tdendrogramoptions o;
    o.M = M;
    o.leaflevel = leaflevel;
    o.distance = algoCombo->currentIndex() == 2 || isdistanceindex(corrCombo->item());
    o.rotated = flipCheck->isChecked();
    o.collapse = groupRadio->isChecked() && collapseCheck->isChecked();
    o.bigdata = bigdata;
    o.bootn = bootn;
    qpermut = plotdendrogram(*grc, root, o);
  }
  plot(*grc);
  box->update();
}

void TclusterForm::plotpagetwoway() {
  const Tvaluerange range = presentrange(data->arr, M, N);
  Tclustertree rows = root, cols = root2;  // the drawing rescales the levels of its copies
  const QSizeF widths = plottwoway(*grc, rows, cols, data->arr, range.lo, range.hi, qpermut, rpermut);
  maxqlabelwidth = widths.width();
  maxrlabelwidth = widths.height();
}

void TclusterForm::formresize() {
  Tzoompaintbox* box = dendrogramView->paintbox;
  const QSizeF size = dendrogramsize(QSizeF(dendrogramView->viewport()->size()), M, N, twoway, flipCheck->isChecked(),
                                     bigdata, maxqlabelwidth, maxrlabelwidth);
  compressedfont.apply(*grc, bigdata, M);
  box->setdrawingsize(size.toSize());
  updatescale(*grc);
}

void TclusterForm::flipCheckChange() {
  if (twoway || root.root < 0) return;
  plotpage();
}

void TclusterForm::saveButtonClick() {
  if (root.root < 0) return;
  Tfiledialog dialog;
  dialog.title = QStringLiteral("Save tree as Nexus");
  if (!dialogs().savedialog(dialog)) return;
  writedatafile(dialog.filename, clusternexustext(root, bootn));
}

void TclusterForm::savematButtonClick() {
  if (!twoway || root.root < 0 || root2.root < 0) return;
  Tfiledialog dialog;
  dialog.title = QStringLiteral("Save matrix");
  if (!dialogs().savedialog(dialog)) return;
  writedatafile(dialog.filename, clustermatrixtext(data->arr, data->rownames, data->colnames, qpermut, rpermut));
}

}  // namespace vemra
