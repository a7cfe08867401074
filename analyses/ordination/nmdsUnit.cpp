/*
 * Builds the scaling window and carries a computation from its controls to its displays. recompute
 * copies the selection and the options into a Tnmdsinput, nmdscompute turns that into an outcome
 * on the background task, and takeresult stores an accepted one. The displays read the shared arr,
 * result and computed, so these three must change together: execute resets the last two whenever
 * it replaces the first. After either change showresults brings every display up to date.
 */
#include "nmdsUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <graph/paintbox.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/distancechoice.h>
#include <kit/distancecombo.h>
#include <kit/persona.h>
#include <kit/plotpage.h>
#include <kit/resulthint.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

namespace vemra {

namespace {

// Two radio buttons in a titled group, the first on.
QGroupBox* radiopair(const QString& title, QRadioButton*& first, const QString& a, QRadioButton*& second,
                     const QString& b) {
  auto* group = new QGroupBox(title);
  // The group is the parent of both buttons, which makes them exclude each other without touching
  // another pair on the same page.
  first = new QRadioButton(a, group);
  second = new QRadioButton(b, group);
  // Set before a caller connects toggled, so building a page triggers no drawing.
  first->setChecked(true);
  auto* layout = new QHBoxLayout(group);
  layout->addWidget(first);
  layout->addWidget(second);
  return group;
}

// What a computation reads, taken from the window when "Compute" is pressed.
struct Tnmdsinput {
  std::int32_t rows = 0, columns = 0, envn = 0, dims = 2;
  TarrayDD data, env;    // [1..rows] x the data columns, the environmental columns
  QStringList datatypes;  // of the data columns
  Tdistanceitem item = Tdistanceitem::euclidean;
  Tmixedchoice mixed;     // the answer of the "Mixed" dialog, asked before
};

// Splits the selection at envn: with envn 2 and 5 columns, data columns 1..3 come from columns
// 3..5 of the array. envn must be smaller than the number of columns, which recompute has checked.
Tnmdsinput nmdsinput(const Tmyarray& a, std::int32_t envn, std::int32_t dims, Tdistanceitem item, QObject* owner) {
  Tnmdsinput in;
  in.rows = a.numrows;
  in.envn = envn;
  in.columns = a.numcolumns - envn;
  in.dims = dims;
  in.item = item;
  // Index 0 of both dimensions stays unused, hence the extra row and column.
  in.data = TarrayDD(in.rows + 1, in.columns + 1);
  in.env = TarrayDD(in.rows + 1, envn + 1);
  for (std::int32_t i = 1; i <= in.rows; ++i) {
    for (std::int32_t e = 1; e <= envn; ++e) in.env[i][e] = a.arr[i][e];
    for (std::int32_t j = 1; j <= in.columns; ++j) in.data[i][j] = a.arr[i][envn + j];
  }
  // The list counts from 0, so entry envn is the type of data column 1.
  in.datatypes = a.datatypes.mid(envn);
  in.mixed = askmixed(item, in.datatypes, 1, owner).at(0);
  return in;
}

// The distances and the runs, on the background task; the stop points of
// the distances and of the start's decomposition check for "Stop" too.
Tnmdsoutcome nmdscompute(const Tnmdsinput& in, const Tbackgroundtask::Treporter& reporter) {
  // Must stay a named variable: it has to live until the function returns to cover the distances
  // as well as the runs.
  const Tinterruptscope stoppable = reporter.checkscope();
  Tnmdsoutcome out;
  TarrayDD carr;
  std::int32_t err = 0;
  if (!buildchosen(in.item, Tdistanceform::distance, in.data, carr, in.rows, in.columns, err, in.datatypes,
                   in.mixed)) {
    out.refusal = distfailuretext(err);
    return out;
  }
  // Has to come before the call of nmds, which takes carr over.
  if (nmdsidentical(carr, in.rows)) {
    out.refusal = nmdscoincidetext();
    return out;
  }
  out.result = nmds(std::move(carr), in.rows, in.dims, in.env, in.envn, in.data, in.columns,
                    [&reporter](int percent) { reporter.progress(percent); });
  // Reached only when nmds has returned; the refusals above leave it false, and takeresult then
  // keeps the old result.
  out.accepted = true;
  return out;
}

}  // namespace

// The order counts: scatterpage and its siblings set the widget members that the busy state is
// given below, and the graph button, the busy state and the task each need the objects made before
// them.
TnmdsForm::TnmdsForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // Closing deletes the window, so it has to be created with new.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Non-metric Multidimensional Scaling"));
  resize(700, 500);

  results = new Tresultarea(this);
  results->addpage(scatterpage(), QStringLiteral("Scatter plot"), [this] { return scatterBox->bitmap; });
  scoresGrid = results->addgrid(QStringLiteral("Scores"), scorespanel(), true);
  results->addpage(shepardpage(), QStringLiteral("Shepard plot"), [this] { return shepardBox->bitmap; });
  varianceGrid = results->addgrid(QStringLiteral("Variance"));

  buttons = new Tstandardbuttons(this, results, QStringLiteral("nmds.html"));
  updategraphbutton = followplotinfront(buttons, results, [this] { return currentgraph(); });
  // The options that "Compute" reads stay as the run took them.
  busy = new Tbusystate(this, {buttons->closeButton, recomputeButton, corrCombo, dim2DRadio, dim3DRadio, envirNumber});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  connect(recomputeButton, &QPushButton::clicked, this, &TnmdsForm::recompute);
}

TnmdsForm::~TnmdsForm() {
  freegraph(grc);
  freegraph(grc2);
}

QWidget* TnmdsForm::scatterpage() {
  scatterBox = plotpaintbox(this, QSize(521, 434));
  sethint(scatterBox, QString::fromLatin1(computehint));
  QVBoxLayout* c;
  QWidget* page = plotpage(scatterBox, c);
  corrCombo = new Tdistancecombo;
  corrCombo->setMaxVisibleItems(24);
  addlabelled(c, QStringLiteral("Similarity index"), corrCombo);
  c->addWidget(radiopair(QStringLiteral("Dimensionality"), dim2DRadio, QStringLiteral("2D"), dim3DRadio,
                         QStringLiteral("3D")));
  envirNumber = spinbox(0, 100, 0);
  addcaptionrow(c, QStringLiteral("Environm. variabs:"), envirNumber, 0);
  recomputeButton = new QPushButton(QStringLiteral("Compute"));
  c->addWidget(recomputeButton);
  axesGroup =
      radiopair(QStringLiteral("Plot axes"), ax12Radio, QStringLiteral("1+2"), ax23Radio, QStringLiteral("2+3"));
  c->addWidget(axesGroup);
  overlays = addoverlaychecks(c);
  speciesCheck = addcheck(c, "Column scores (WA)");
  // These change only what is drawn from the stored result; none of them needs a new computation.
  setdisplayonly({ax12Radio, ax23Radio, speciesCheck});
  c->addStretch();

  for (QRadioButton* radio : {ax12Radio, ax23Radio})
    connect(radio, &QRadioButton::toggled, this, [this](bool on) {
      // A switch toggles both buttons, one off and one on; answering only the one turned on draws
      // once.
      if (on) plotplot();
    });
  QList<QCheckBox*> boxes = overlays.all();
  boxes << speciesCheck;
  for (QCheckBox* box : boxes) connect(box, &QCheckBox::toggled, this, &TnmdsForm::plotplot);
  return page;
}

QWidget* TnmdsForm::scorespanel() {
  auto* panel = new QWidget;
  dataCombo = new QComboBox(panel);
  dataCombo->addItems(
      {QStringLiteral("Scores"), QStringLiteral("Column scores (WA)"), QStringLiteral("Environmental variables")});
  // Stays off until takeresult has stored a result to choose from.
  dataCombo->setEnabled(false);
  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(dataCombo);
  layout->addStretch();
  setdisplayonly({dataCombo});
  // Connected after addItems, which selects the first entry and would otherwise call fillscores
  // before scoresGrid is set.
  connect(dataCombo, &QComboBox::currentIndexChanged, this, &TnmdsForm::fillscores);
  return panel;
}

QWidget* TnmdsForm::shepardpage() {
  shepardBox = plotpaintbox(this, QSize(521, 434));
  shepardBox->panzoom = false;
  sethint(shepardBox, QString::fromLatin1(computehint));
  QVBoxLayout* c;
  QWidget* page = plotpage(shepardBox, c);
  auto* labels = new QGridLayout;
  stressLabel = addgridvalue(labels, QStringLiteral("Stress:"));
  labels->addWidget(new QLabel(QStringLiteral("R^2:")), labels->rowCount(), 0);
  R2Label1 = addgridvalue(labels, QStringLiteral("Axis 1:"));
  R2Label2 = addgridvalue(labels, QStringLiteral("Axis 2:"));
  // This value and its caption are kept as members so that plotshepard can hide both for a
  // two-dimensional result.
  R2Label3 = new QLabel;
  axis3Label = addgridrow(labels, QStringLiteral("Axis 3:"), R2Label3);
  c->addLayout(labels);
  persona = new Tpersona;
  persona->setEnabled(false);  // no note before the first computation
  c->addWidget(persona);
  c->addStretch();
  return page;
}

// Either context is null until its plot is first drawn.
grcontext* TnmdsForm::currentgraph() const {
  return graphinfront(results, {{scatterBox, grc.get()}, {shepardBox, grc2.get()}});
}

void TnmdsForm::execute() {
  TmyarrayP fresh = fetchordinationarray();
  // Without a new selection the old one stays, together with its results.
  if (!fresh) return;
  arr = std::move(fresh);
  // The old result is indexed by the rows and columns of the old selection, so it may not outlive
  // it.
  result = Tnmdsresult();
  computed = false;
  dataCombo->setEnabled(false);
  persona->setEnabled(false);
  showresults();
  show();
}

void TnmdsForm::recompute() {
  if (!arr || busy->processing()) return;
  const std::int32_t envN = envirNumber->value();
  // The environmental columns do not count: with 3 of them, 4 columns leave only 1 to analyse and
  // the message asks for 5.
  if (arr->numrows < 2 || arr->numcolumns - envN < 2) {
    dialogs().showerror(QStringLiteral("At least 2 rows and %1 columns required").arg(envN + 2));
    return;
  }
  // A stopped run hands nothing back: the window keeps the results it showed.
  task->startreporting([in = nmdsinput(*arr, envN, dim2DRadio->isChecked() ? 2 : 3, corrCombo->item(), this)](
                           const Tbackgroundtask::Treporter& reporter) { return nmdscompute(in, reporter); },
                       [this](Tnmdsoutcome& outcome) { takeresult(outcome); });
}

// A refusal with an empty text needs no message here but still ends without a result, so the text
// and accepted are tested separately.
void TnmdsForm::takeresult(Tnmdsoutcome& outcome) {
  if (!outcome.refusal.isEmpty()) dialogs().showerror(outcome.refusal);
  if (!outcome.accepted) return;
  // Read before the next line moves the result away.
  showrunboxes(outcome.result.warnings, {});
  result = std::move(outcome.result);
  computed = true;
  dataCombo->setEnabled(true);
  persona->setEnabled(true);
  showresults();
}

// Everything shown from the stored result: the "Plot axes" group only for a
// three-dimensional one.
void TnmdsForm::showresults() {
  const bool threed = computed && result.dims == 3;
  axesGroup->setEnabled(threed);
  if (!threed) {
    // Without the blocker, going back to "1+2" would call plotplot here and again below. The other
    // button's signal for turning off is ignored by its handler.
    const QSignalBlocker quiet(ax12Radio);
    ax12Radio->setChecked(true);
  }
  plotplot();
  plotshepard();
  fillscores();
  fillvariance();
  // Comes last because the plots above create the contexts that the button's state depends on.
  updategraphbutton();
}

}  // namespace vemra
