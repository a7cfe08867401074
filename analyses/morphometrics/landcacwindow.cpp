/*
 * Carries a common allometric component analysis from the selected rows to tables and plots. A run
 * starts in execute or recompute, and both hand a record to compute, which does the heavy work on
 * the background task and stores record and results in orgarr and cac only if it succeeded.
 * Everything shown is then drawn from those two members, so option changes redraw without a new
 * decomposition. A derived window must add its own page and call finish before the first run,
 * because finish makes the task, the busy state and the loadings table.
 */
#include "landcacwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <memory>

#include <graph/paintbox.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/preparedgrid.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "landmarkcacplots.h"

namespace vemra {

namespace {

QString rscname(int k) { return QStringLiteral("RSC %1").arg(k); }

// Empties g to rows + 1 rows under the headers "CAC", "RSC 1" ...
void cacgrid(Tgrid& g, int numcomp, int rows) {
  // Clears at the old size first, so cells that survive the resize keep no text from the last run.
  // RSC k sits in column k + 1, after the names and the CAC: numcomp = 4 gives columns 0 to 4,
  // with RSC 3 in column 4.
  g.clearcells(0, 0, g.colcount() - 1, g.rowcount() - 1);
  g.setcolcount(numcomp + 1);
  g.setrowcount(rows + 1);
  g.setcell(1, 0, QStringLiteral("CAC"));
  for (int k = 1; k < numcomp; ++k) g.setcell(k + 1, 0, rscname(k));
}

// The "Scores" table: each specimen's CAC score and RSC scores, the RSCs
// scaled by sqrt(d_k) when `scaled`.
void fillcacscores(Tgrid& g, const Tlandmarkcac& cac, const QStringList& rownames, bool scaled, QChar separator) {
  // The separator comes in as an argument because this function also runs on the background task,
  // where compute has fetched it beforehand.
  const auto number = [separator](double v) { return generalfloattext(v, 5, 2, separator); };
  g.beginupdate();
  cacgrid(g, cac.numcomp, cac.M);
  for (int i = 1; i <= cac.M; ++i) {
    // Row names count from 0 and specimens from 1; a name beyond the end of the list comes out
    // empty.
    g.setcell(0, i, rownames.value(i - 1));
    g.setcell(1, i, number(cac.cacscore(i)));
    for (int k = 1; k < cac.numcomp; ++k) g.setcell(k + 1, i, number(cac.rscscore(i, k, scaled)));
  }
  g.endupdate();
}

}  // namespace

Tlandcacwindow::Tlandcacwindow(QWidget* owner, const Tlandcacsetup& setup)
    : QWidget(owner, Qt::Window), setup_(setup) {
  // Closing destroys the window together with its held record and results, so a pointer to it must
  // not outlive the close.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(setup.caption);
  resize(640, 480);
  results = new Tresultarea(this);
  summaryGrid = results->addgrid(QStringLiteral("Summary"), summarypanel());
  results->addpage(scatterpage(), setup.scattercaption, [this] { return scatterBox->bitmap; });
  scoresGrid = results->addgrid(QStringLiteral("Scores"));
}

void Tlandcacwindow::finish(const QString& helppage) {
  loadingsGrid = results->addgrid(QStringLiteral("Loadings"));
  results->addpage(screepage(), QStringLiteral("Scree plot"), [this] { return screeBox->bitmap; });
  buttons = new Tstandardbuttons(this, results, helppage);
  followplotinfront(buttons, results, [this] { return currentgraph(); });
  // The busy state takes the Close button and the options panel, and the task takes the busy
  // state, so these three are made in this order.
  busy = new Tbusystate(this, {buttons->closeButton, optionsPanel});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  // Without an indicator the busy state still exists, since the task and the option slots depend
  // on it.
  layout->addLayout(buttonrow(buttons, setup_.indicator ? busy : nullptr));

  connect(recomputeButton, &QPushButton::clicked, this, &Tlandcacwindow::recompute);
  // Option changes made while the decomposition runs on its background task
  // are drawn once it is over.
  const auto scatter = [this] { busy->whenidle([this] { columnsplot1(); }); };
  // currentIndexChanged also fires when code changes the index, which is why fillcombos blocks
  // these signals while it refills the lists.
  for (QComboBox* c : {pc1Combo, pc2Combo}) connect(c, &QComboBox::currentIndexChanged, this, scatter);
  for (QCheckBox* c : QList<QCheckBox*>{scaleCheck} + overlays.all()) connect(c, &QCheckBox::toggled, this, scatter);
  connect(brstickCheck, &QCheckBox::toggled, this, [this] { busy->whenidle([this] { columnsplot3(); }); });
}

Tlandcacwindow::~Tlandcacwindow() {
  // Child widgets are deleted in the base class destructor, after this body, so the paint boxes
  // still exist while their graphs are freed.
  freegraph(grc1);
  freegraph(grc3);
}

QWidget* Tlandcacwindow::summarypanel() {
  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);
  // Options that the setup leaves out keep their null pointers; fillsummary tests for the missing
  // label, and compute takes a missing check box as switched on.
  if (setup_.r2andlog) {
    auto* r2 = new QHBoxLayout;
    r2->addWidget(new QLabel(QStringLiteral("CAC R2:")));
    R2Label = new QLabel(QStringLiteral("-"));
    r2->addWidget(R2Label);
    r2->addStretch();
    column->addLayout(r2);
  }
  // The options and the compute button share one widget so that finish can hand them to the busy
  // state together; the R2 label stays outside it.
  optionsPanel = new QWidget;
  summaryoptions = new QVBoxLayout(optionsPanel);
  summaryoptions->setContentsMargins(0, 0, 0, 0);
  if (setup_.groupoption) centerCheck = addcheck(summaryoptions, QStringLiteral("Center group means"), true);
  if (setup_.r2andlog) logCheck = addcheck(summaryoptions, QStringLiteral("Log transform sizes"), true);
  recomputeButton = new QPushButton(setup_.computecaption);
  summaryoptions->addWidget(recomputeButton);
  column->addWidget(optionsPanel);
  column->addStretch();
  return panel;
}

QWidget* Tlandcacwindow::scatterpage() {
  scatterpage_ = new QWidget;
  scatterBox = plotpaintbox(scatterpage_, QSize(480, 414));
  QVBoxLayout* controls;
  plotpage(scatterpage_, scatterBox, controls);
  pc1Combo = addcombo(controls, QStringLiteral("X axis:"));
  pc2Combo = addcombo(controls, QStringLiteral("Y axis:"));
  overlays = setup_.grouplegend ? addoverlaychecks(controls)
                                 : addoverlaychecks(controls, {Toverlaybox::ellipses, Toverlaybox::hulls,
                                                               Toverlaybox::spanningtree, Toverlaybox::rowlabels,
                                                               Toverlaybox::grouplabels});
  if (setup_.disabledbiplot) addcheck(controls, QStringLiteral("Biplot"))->setEnabled(false);
  scaleCheck = addcheck(controls, QStringLiteral("Eigenvalue scale"));
  controls->addStretch();
  setdisplayonly({pc1Combo, pc2Combo, scaleCheck});
  return scatterpage_;
}

QWidget* Tlandcacwindow::screepage() {
  screepage_ = new QWidget;
  screeBox = plotpaintbox(screepage_, QSize(480, 414));
  QVBoxLayout* controls;
  plotpage(screepage_, screeBox, controls);
  brstickCheck = addcheck(controls, QStringLiteral("Broken stick"));
  setdisplayonly({brstickCheck});
  controls->addStretch();
  return screepage_;
}

// Also returns null on the two plot pages until a first result is drawn, because the graphs are
// made by columnsplot1 and columnsplot3.
grcontext* Tlandcacwindow::currentgraph() const {
  const QWidget* page = results->currentWidget();
  if (page == scatterpage_) return grc1.get();
  if (page == screepage_) return grc3.get();
  return nullptr;
}

QString Tlandcacwindow::number(double v, int precision) const { return myfloat(v, precision, 2); }

// No offset is needed: shape variable j is column j + 1 of the record, and the names count from 0.
// Variable 1 thus gets the name of column 2, the first after the size.
QString Tlandcacwindow::variablename(int j) const { return orgarr->colnames.value(j); }

QString Tlandcacwindow::refusal(const Tmyarray& a) const {
  // N counts the coordinates after the size column. In 2D, 5 columns give N = 4, two landmarks,
  // while 6 give N = 5 and are refused; in 3D, 7 columns give N = 6, also two landmarks. These
  // checks come first, so the loops below have at least two rows to compare.
  const int N = a.numcolumns - 1;
  if (setup_.dims == 2) {
    if (a.numrows < 2 || a.numcolumns < 5) return QStringLiteral("At least 2 rows and 5 columns required");
    if (N % 2 != 0) return QStringLiteral("Odd number of columns required (size plus x-y landmarks)");
  } else {
    if (a.numrows < 2 || a.numcolumns < 7) return QStringLiteral("At least 2 rows and 7 columns required");
    if (N % 3 != 0) return QStringLiteral("Incorrect number of columns (require size plus x-y-z landmarks)");
  }
  if (N > 10000) return QStringLiteral("PCA handles maximum 10,000 columns");
  // A missing entry in column 1 gets this message, because the size tests come afterwards.
  for (int i = 1; i <= a.numrows; ++i)
    for (int j = 1; j <= a.numcolumns; ++j)
      if (a.arr[i][j] == missingvalue) return QStringLiteral("Missing values not supported");
  for (int i = 1; i <= a.numrows; ++i)
    if (a.arr[i][1] <= 0) return QStringLiteral("Size values (column 1) must be non-zero, positive");
  // Equal sizes leave the CAC undefined (its direction would be 0/0).
  for (int i = 2; i <= a.numrows; ++i)
    if (a.arr[i][1] != a.arr[1][1]) return {};
  // Reached only when each size equals the first. With sizes 3, 3, 4 the loop has already accepted
  // the selection at the third row.
  return QStringLiteral("Size values (column 1) must not all be equal");
}

void Tlandcacwindow::execute() {
  // The check goes through the virtual refusal, so a derived window's own rules apply here.
  // Without an accepted record nothing in the window changes.
  TmyarrayP fresh = fetchaccepted([this](const Tmyarray& a) { return refusal(a); });
  if (!fresh) return;
  compute(std::move(fresh), true);
}

void Tlandcacwindow::recompute() {
  // orgarr is empty until a run has succeeded, so there is nothing to compute again before that.
  // The held record passed refusal when it was taken and is not checked a second time.
  if (busy->processing() || !orgarr) return;
  // The held record serves again; compute leaves it where it is on failure.
  compute(std::make_unique<Tmyarray>(*orgarr), false);
}

Tlandcacwindow::Tcacwork Tlandcacwindow::cacwork() const {
  return [](const Tmyarray& record) {
    Tcacvariables made;
    const int M = record.numrows;
    made.N = record.numcolumns - 1;
    // Arrays here are used from index 1, hence the extra element. A record of 5 columns gives N =
    // 4, and Y[i][1] to Y[i][4] come from columns 2 to 5.
    made.Y.setlength(M + 1, made.N + 1);
    made.size.setlength(M + 1);
    for (int i = 1; i <= M; ++i) {
      made.size[i] = record.arr[i][1];
      for (int j = 1; j <= made.N; ++j) made.Y[i][j] = record.arr[i][j + 1];
    }
    return made;
  };
}

void Tlandcacwindow::compute(TmyarrayP record, bool fresh) {
  Tlandmarkcacoptions options;
  // A check box this window does not have counts as switched on.
  options.logsizes = !logCheck || logCheck->isChecked();
  options.centregroups = !centerCheck || centerCheck->isChecked();
  options.reserved = setup_.reserved;
  struct Tcacrun {
    Tcacvariables variables;
    Tlandmarkcac found;
    Tpreparedgrid scores;
  };
  // The work and the closing step share one holder: the work reads the record through it, and the
  // closing step moves the record into orgarr.
  auto held = std::make_shared<TmyarrayP>(std::move(record));
  // Read here because the work must not touch widgets. At the end the box either still has this
  // value or the opposite one, so the refill there can pass !scaled.
  const bool scaled = scaleCheck->isChecked();
  // Closing stays refused until the new results are shown.
  task->start(
      [held, variables = cacwork(), options, scaled, separator = decimalseparator()] {
        const Tmyarray& r = **held;
        Tcacrun run;
        run.variables = variables(r);
        // An early return leaves the scores grid unprepared; the closing step tests the same
        // failure and refusal before it uses that grid.
        if (!run.variables.failure.isEmpty()) return run;
        landmarkcac(run.variables.Y, run.variables.size, r.numgroups > 0 ? r.group1nums : TarrayI(), r.numrows,
                    run.variables.N, options, run.found);
        if (!run.found.refusal.isEmpty()) return run;
        run.scores = prepareresultgrid();
        fillcacscores(*run.scores, run.found, r.rownames, scaled, separator);
        return run;
      },
      [this, held, fresh, scaled](Tcacrun& run) {
        for (const QString& text : run.variables.failure) dialogs().showerror(text);
        // Returning before the assignments below is what keeps the earlier record, results and
        // drawings after a failed run.
        if (!run.variables.failure.isEmpty() || !showrunboxes({}, run.found.refusal)) return;
        orgarr = std::move(*held);
        cac = std::move(run.found);
        // Comes before showresults, so what a derived window takes from the run is in place when
        // the plots and tables ask for it.
        commitvariables(run.variables);
        showresults();
        // "Eigenvalue scale" changed during the run: the table follows it.
        if (scaleCheck->isChecked() == scaled)
          showprepared(*scoresGrid, *run.scores);
        else
          fillcacscores(*scoresGrid, cac, orgarr->rownames, !scaled, decimalseparator());
        // Only a new selection brings the window to the front; a recomputation leaves it where it
        // is.
        if (fresh)
          busy->whenidle([this] {
            show();
            raise();
          });
      });
}

void Tlandcacwindow::showresults() {
  // The lists come first because the scatter plot and the deformation page read their choices from
  // them.
  fillcombos();
  fillsummary();
  columnsplot1();
  showdeformation();
  columnsplot3();
  filloadtable();
}

void Tlandcacwindow::fillcombos() {
  QComboBox* compo = componentcombo();
  // Without the blockers, clearing and refilling would start redraws from half-filled lists.
  const QSignalBlocker b1(pc1Combo), b2(pc2Combo), b3(compo);
  for (QComboBox* c : {pc1Combo, pc2Combo, compo}) c->clear();
  // The axis lists begin with "Size" but the component list does not. RSC 2 is therefore index 3
  // on an axis and index 2 in the component list, where the index is directly the item that
  // movedshape expects.
  pc1Combo->addItem(QStringLiteral("Size"));
  pc2Combo->addItem(QStringLiteral("Size"));
  for (QComboBox* c : {pc1Combo, pc2Combo, compo}) c->addItem(QStringLiteral("CAC"));
  for (int k = 1; k <= cac.offered(); ++k)
    for (QComboBox* c : {pc1Combo, pc2Combo, compo}) c->addItem(rscname(k));
  pc1Combo->setCurrentIndex(0);
  pc2Combo->setCurrentIndex(1);
  compo->setCurrentIndex(0);
}

void Tlandcacwindow::fillsummary() {
  Tgrid& g = *summaryGrid;
  g.beginupdate();
  g.clearcells(0, 0, g.colcount() - 1, g.rowcount() - 1);
  g.setcolcount(3);
  // One header row plus numcomp - 1 residual components, since the CAC itself has no row here:
  // numcomp = 4 lists RSC 1 to 3.
  g.setrowcount(cac.numcomp);
  g.setcell(0, 0, QStringLiteral("RSC"));
  g.setcell(1, 0, QStringLiteral("Eigenvalue"));
  g.setcell(2, 0, QStringLiteral("% variance"));
  for (int k = 1; k < cac.numcomp; ++k) {
    g.setcell(0, k, QString::number(k));
    g.setcell(1, k, number(cac.eigenvalue(k), 6));
    // The share of the total variance in percent: d[k] = 2 out of 8 shows as 25.
    g.setcell(2, k, number(cac.d[k] * 100 / cac.totalvariance, 5));
  }
  g.endupdate();
  if (R2Label) R2Label->setText(number(cac.R2, 6));
}

void Tlandcacwindow::columnsplot1() {
  // Options can be changed before any result exists; there is nothing to draw then.
  if (!orgarr) return;
  if (!grc1) {
    // The graph is made once and afterwards only cleared, so the same object serves every redraw.
    grc1 = setup_.scattercallback ? newboxgraph(*scatterBox, this, [this] { columnsplot1(); })
                                  : newboxgraph(*scatterBox, this);
    grc1->axes = true;
  } else {
    cleargraph(*grc1);
  }
  Tcacscatteroptions o;
  // An empty list has index -1, which is taken as the first entry, "Size".
  o.xaxis = std::max(0, pc1Combo->currentIndex());
  o.yaxis = std::max(0, pc2Combo->currentIndex());
  o.eigenvaluescale = scaleCheck->isChecked();
  o.overlays = overlayoptions(overlays);
  o.sizes = scattersizes();
  cacscatterplot(*grc1, cac, *orgarr, o);
  scatterBox->update();
}

void Tlandcacwindow::columnsplot3() {
  if (!orgarr) return;
  if (!grc3)
    grc3 = newboxgraph(*screeBox, this, [this] { columnsplot3(); });
  else
    cleargraph(*grc3);
  cacscreeplot(*grc3, cac, brstickCheck->isChecked());
  screeBox->update();
}

void Tlandcacwindow::filloadtable() {
  Tgrid& g = *loadingsGrid;
  g.beginupdate();
  // One row per shape variable. The loadings are written as they are; "Eigenvalue scale" does not
  // affect this table.
  cacgrid(g, cac.numcomp, cac.N);
  for (int j = 1; j <= cac.N; ++j) {
    g.setcell(0, j, variablename(j));
    g.setcell(1, j, number(cac.a[j], 5));
    for (int k = 1; k < cac.numcomp; ++k) g.setcell(k + 1, j, number(cac.V[j][k], 5));
  }
  g.endupdate();
}

TarrayD Tlandcacwindow::movedshape(int item, bool scaled, double s) const {
  TarrayD shape;
  shape.setlength(cac.N + 1);
  // Each coordinate is the mean plus s times its loading: mean 10, loading 0.5 and s = 2 give 11,
  // and s = 0 gives back the mean shape. `scaled` has no effect on item 0.
  for (int j = 1; j <= cac.N; ++j)
    shape[j] = cac.meanshape[j] + s * (item == 0 ? cac.a[j] : cac.loading(j, item, scaled));
  return shape;
}

}  // namespace vemra
