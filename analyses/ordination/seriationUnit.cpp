/*
 * Shows a seriation in a window and recomputes it when the constraint changes. A run takes a
 * shared selection and the radio state, computes without touching the window, and hands back a
 * result that is stored together with its selection. The grid text, the cell painting, the figures
 * and the SVG export all read that stored result. Until the first hand-back there is no selection,
 * and the radio buttons, painting and saving do nothing.
 */
#include "seriationUnit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/ordinationwindow.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/grid.h>
#include <platform/gridview.h>
#include <platform/textfile.h>

#include "seriationexport.h"

namespace vemra {

namespace {

// A caption and its figure label side by side; both appended to labels.
QLabel* seriationfigure(QVBoxLayout* column, const QString& caption, QList<QLabel*>& labels) {
  auto* row = new QHBoxLayout;
  auto* head = new QLabel(caption);
  auto* figure = new QLabel;
  row->addWidget(head);
  row->addWidget(figure, 1);
  column->addLayout(row);
  labels << head << figure;
  return figure;
}

}  // namespace

TseriationForm::TseriationForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // Closing the window deletes it, so it has to be created with new and no pointer to it may be
  // used after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Seriation"));
  resize(720, 540);
  results = new Tresultarea(this);

  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);
  auto* constraints = new QGroupBox(QStringLiteral("Constraints"));
  auto* radios = new QVBoxLayout(constraints);
  constrainedRadio = new QRadioButton(QStringLiteral("Constrained"));
  unconstrainedRadio = new QRadioButton(QStringLiteral("Unconstrained"));
  // Checked before the toggled signals are connected below, so setting the default starts no run.
  constrainedRadio->setChecked(true);
  radios->addWidget(constrainedRadio);
  radios->addWidget(unconstrainedRadio);
  column->addWidget(constraints);
  // This list is only needed for the call and then dropped: the criterion applies in both modes,
  // so its labels are never hidden.
  QList<QLabel*> criterion;
  critLabel = seriationfigure(column, QStringLiteral("Criterion:"), criterion);
  auto* montecarlo = new QLabel(QStringLiteral("Monte Carlo:"));
  column->addWidget(montecarlo);
  // The heading joins the four caption and figure pairs, 1 + 4 * 2 = 9 labels, so that the whole
  // block is shown or hidden together.
  montecarloLabels << montecarlo;
  meanLabel = seriationfigure(column, QStringLiteral("Mean:"), montecarloLabels);
  stdLabel = seriationfigure(column, QStringLiteral("StdDev:"), montecarloLabels);
  zLabel = seriationfigure(column, QStringLiteral("Z:"), montecarloLabels);
  pLabel = seriationfigure(column, QStringLiteral("p(random):"), montecarloLabels);
  saveButton = new QPushButton(QStringLiteral("Save as SVG"));
  column->addWidget(saveButton);
  column->addStretch();
  seriGrid = results->addgrid(QStringLiteral("Seriation"), panel);
  seriGrid->setdefaultsizes(20, 40);
  if (auto* view = qobject_cast<TgridView*>(seriGrid->parent()))
    view->cellafterdraw = [this](QPainter& painter, int c, int r, const QRect& cell) {
      // Presences black, absences white, over the whole numbers (kept for "Copy").
      if (!arr || c < 1 || r < 1 || c > result.N || r > result.M) return;
      // The grid passes column before row while serdata takes the row first. The guard above keeps
      // out the name row and column and any cell beyond the current result.
      painter.fillRect(cell, result.serdata[r][c] > 0 ? Qt::black : Qt::white);
    };

  // These three are built in this order because busy reads the close button from buttons, and task
  // takes busy.
  buttons = new Tstandardbuttons(this, results, QStringLiteral("seriation.html"));
  busy = new Tbusystate(this, {buttons->closeButton, constrainedRadio, unconstrainedRadio, saveButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  // Choosing one radio button unchecks the other, so both emit toggled; testing on lets just the
  // newly checked one start a run.
  for (QRadioButton* radio : {constrainedRadio, unconstrainedRadio})
    connect(radio, &QRadioButton::toggled, this, [this](bool on) {
      if (on && arr) compute(arr);
    });
  connect(saveButton, &QPushButton::clicked, this, &TseriationForm::saveButtonClick);
}

void TseriationForm::execute() {
  TmyarrayP fresh = fetchordinationarray();
  // Nothing has been changed at this point, so a refused selection leaves the held one and its
  // result as they were.
  if (!fresh) return;
  compute(std::move(fresh));
  show();
}

// The seriation of the selection, always from its own order, on the run; the
// window holds the selection from the hand-back on.
void TseriationForm::compute(std::shared_ptr<const Tmyarray> selection) {
  // The radio state is read here, when the run is set up, so the work itself uses no widget. Both
  // functions hold the shared selection, which keeps the record alive until the hand-back.
  task->start(
      [selection, constrained = constrainedRadio->isChecked()] {
        return seriate(selection->arr, selection->numrows, selection->numcolumns, selection->rownames,
                       selection->colnames, constrained);
      },
      [this, selection](Tseriation& found) {
        // Selection and result are replaced together, so a later recompute starts from the record
        // that the shown result came from.
        arr = selection;
        result = std::move(found);
        showresult();
      });
}

void TseriationForm::showresult() {
  const Tseriation& s = result;
  Tgrid& g = *seriGrid;
  g.beginupdate();
  // One extra row and column hold the names, so grid cell (j, i) matches serdata[i][j] without an
  // offset.
  g.setrowcount(s.M + 1);
  g.setcolcount(s.N + 1);
  g.setcolwidth(0, 64);
  g.setrowheight(0, 64);
  g.setcell(0, 0, QString());
  for (std::int32_t j = 1; j <= s.N; ++j) g.setcell(j, 0, s.colnames.value(j - 1));
  for (std::int32_t i = 1; i <= s.M; ++i) {
    g.setcell(0, i, s.rownames.value(i - 1));
    for (std::int32_t j = 1; j <= s.N; ++j) g.setcell(j, i, QString::number(s.serdata[i][j]));
  }
  g.endupdate();
  auto figure = [](double v) { return myfloat(v, 6, 2); };
  critLabel->setText(figure(s.dcrit));
  // An unconstrained result leaves these figures at their initial 0, so the texts are emptied
  // rather than showing zeros that were never computed.
  meanLabel->setText(s.montecarlo ? figure(s.mean) : QString());
  stdLabel->setText(s.montecarlo ? figure(s.sd) : QString());
  zLabel->setText(s.montecarlo ? figure(s.z) : QString());
  pLabel->setText(s.montecarlo ? figure(s.p) : QString());
  for (QLabel* label : montecarloLabels) label->setVisible(s.montecarlo);
}

void TseriationForm::saveButtonClick() {
  if (!arr) return;
  Tfiledialog dialog;
  dialog.title = QStringLiteral("Save as SVG");
  dialog.filter = QStringLiteral("SVG (*.svg)");
  dialog.defaultext = QStringLiteral("svg");
  // A cancelled dialog ends here without writing anything.
  if (!dialogs().savedialog(dialog)) return;
  QString error;
  // The picture comes from the stored result, not from the radio buttons, so it matches what the
  // grid shows.
  if (!writefilesafely(dialog.filename, seriationsvg(result), error)) dialogs().showerror(error);
}

}  // namespace vemra
