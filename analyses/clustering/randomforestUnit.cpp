#include "randomforestUnit.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <vector>

#include <kit/backgroundtask.h>
#include <kit/windowkit.h>

#include "classifierwindow.h"

namespace vemra {

namespace {

// What the growing on the background task hands back: the forest and its
// votes on the rows to classify.
struct Tforestrun {
  Tforest forest;
  std::vector<Tclassified> votes;
};

}  // namespace

TrandomforestForm::TrandomforestForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Random forest"));
  resize(520, 380);

  treesSpin = new QSpinBox;
  treesSpin->setRange(2, 10000);
  treesSpin->setSingleStep(100);
  treesSpin->setValue(100);
  mSpin = new QSpinBox;
  mSpin->setMinimum(1);
  computeButton = new QPushButton(QStringLiteral("Recompute"));
  auto* panel = new QWidget;
  auto* options = new QVBoxLayout(panel);
  options->setContentsMargins(0, 0, 0, 0);
  options->addWidget(new QLabel(QStringLiteral("Number of trees:")));
  options->addWidget(treesSpin);
  options->addWidget(new QLabel(QStringLiteral("M (splitting variables):")));
  options->addWidget(mSpin);
  options->addWidget(computeButton);
  options->addStretch();

  results = new Tresultarea(this);
  classGrid = results->addgrid(QStringLiteral("Classifications"), panel);
  buttons = new Tstandardbuttons(this, results, QStringLiteral("randomforest.html"));
  // While the forest grows its settings are disabled; "Close" stays enabled.
  busy = new Tbusystate(this, {treesSpin, mSpin, computeButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  connect(computeButton, &QPushButton::clicked, this, &TrandomforestForm::compute);
}

TrandomforestForm::~TrandomforestForm() { delete task; }

bool TrandomforestForm::processing() const { return busy->processing(); }

void TrandomforestForm::execute() {
  TmyarrayP fresh = fetchclassifierarray();
  if (!fresh) return;
  mSpin->setMaximum(fresh->numcolumns);
  mSpin->setValue(std::max(fresh->numcolumns / 2, 1));
  show();
  auto in = std::make_shared<Tforestinput>(forestinput(*fresh, 1));
  grow(std::move(in), std::move(fresh));
}

void TrandomforestForm::compute() {
  if (!input || processing()) return;
  grow(std::make_shared<Tforestinput>(*input), nullptr);
}

// Grows a forest on the input with the options shown; the hand-back takes
// the forest, its votes and, from a new selection, the selection and input
// together, so that a stopped run leaves all of them as they were.
void TrandomforestForm::grow(std::shared_ptr<Tforestinput> in, TmyarrayP fresh) {
  const std::int32_t T = treesSpin->value();
  in->m = mSpin->value();
  std::shared_ptr<Tmyarray> selection = std::move(fresh);
  task->startreporting(
      [in, T](const Tbackgroundtask::Treporter& report) {
        Tforestrun run;
        run.forest = randomforest(
            *in, T, [&report](int percent) { report.progress(percent); }, [&report] { report.hidebar(); },
            [&report] { report.check(); });
        run.votes = forestvotes(*in, run.forest);
        return run;
      },
      [this, in, selection](Tforestrun& run) {
        if (selection) arr = std::make_unique<Tmyarray>(std::move(*selection));
        input = in;
        forest = std::move(run.forest);
        showclassifications(*classGrid, *arr, run.votes, QStringLiteral("Votes %"), 4);
      });
}

}  // namespace vemra
