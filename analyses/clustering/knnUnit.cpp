/*
 * Classifies the "?" rows of a selection by their nearest training rows and shows the classes with
 * the leave-one-out score. execute() brings a new selection and compute() reuses the held one;
 * both go through classifywith(), which reads the options and asks its question before the task
 * starts. The task builds the distances and calls knn() without touching a widget, collecting its
 * messages in a Tknnrun. The hand-back shows those messages and takes over the selection only if
 * there was no refusal, so arr, the limit of K and the grid stay in step.
 */
#include "knnUnit.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <kit/backgroundtask.h>
#include <kit/distancechoice.h>
#include <kit/distancecombo.h>
#include <kit/document.h>
#include <kit/windowkit.h>
#include <numerics/distfailures.h>

#include "classifierwindow.h"
#include "knn.h"

namespace vemra {

namespace {

// What the classification on the background task hands back.
struct Tknnrun {
  QStringList warnings;  // the boxes of the distance build
  // Empty means that the distances were built and found is filled in; the hand-back decides by
  // this alone.
  QString refusal;
  Tknn found;
};

}  // namespace

TknnForm::TknnForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("K-nearest neigbors classification"));
  resize(520, 400);

  kSpin = new QSpinBox;
  kSpin->setRange(1, 20);
  kSpin->setValue(2);
  corrCombo = new Tdistancecombo;
  auto* weighting = new QGroupBox(QStringLiteral("Weighting"));
  noneRadio = new QRadioButton(QStringLiteral("None"));
  inverseRadio = new QRadioButton(QStringLiteral("Inverse"));
  dudaniRadio = new QRadioButton(QStringLiteral("Dudani 1976"));
  gouRadio = new QRadioButton(QStringLiteral("Gou et al."));
  // The same weighting that classifywith() falls back on when none of the other three is checked.
  dudaniRadio->setChecked(true);
  auto* radios = new QVBoxLayout(weighting);
  // The shared parent that the layout gives the buttons makes them exclude one another.
  for (QRadioButton* r : {noneRadio, inverseRadio, dudaniRadio, gouRadio}) radios->addWidget(r);
  computeButton = new QPushButton(QStringLiteral("Recompute"));

  auto* panel = new QWidget;
  auto* options = new QVBoxLayout(panel);
  options->setContentsMargins(0, 0, 0, 0);
  options->addWidget(new QLabel(QStringLiteral("Neighbors K:")));
  options->addWidget(kSpin);
  options->addWidget(new QLabel(QStringLiteral("Distance index")));
  options->addWidget(corrCombo);
  options->addWidget(weighting);
  options->addWidget(computeButton);
  jackLabel = addcorrectrow(options);
  options->addStretch();

  results = new Tresultarea(this);
  knnGrid = results->addgrid(QStringLiteral("Classifications"), panel);
  buttons = new Tstandardbuttons(this, results, QStringLiteral("knn.html"));
  runoptions = Trunoptions({kSpin, corrCombo, noneRadio, inverseRadio, dudaniRadio, gouRadio});
  busy = new Tbusystate(this, QList<QWidget*>{buttons->closeButton, computeButton} + runoptions.controls());
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  // Changing K, the index or the weighting starts nothing by itself; the results stay until this
  // button is clicked.
  connect(computeButton, &QPushButton::clicked, this, &TknnForm::compute);
}

void TknnForm::execute() {
  TmyarrayP fresh = fetchclassifierarray();
  if (!fresh) return;
  // k can be at most the number of training rows less 1, so that every
  // training row left out still has k neighbours.
  const int maxk = static_cast<int>(classifierrows(*fresh).training.size()) - 1;
  // The limit is worked out in a statement of its own because fresh is empty once moved from.
  classifywith(std::move(fresh), maxk);
}

void TknnForm::compute() {
  // The maximum of the spin box is the limit of the held selection, set when that selection was
  // taken over, so the training rows need no recount.
  if (arr && !busy->processing()) classifywith(arr, kSpin->maximum());
}

void TknnForm::classifywith(std::shared_ptr<const Tmyarray> selection, int maxk) {
  const Trunoptions::Tsnapshot read = runoptions.take();
  // The spin box may still carry the limit of an earlier selection: 15 with 12 training rows gives
  // a k of 11.
  const int k = std::min(read.value(kSpin), maxk);
  const Tdistanceitem item = distanceitemat(read.index(corrCombo), corrCombo->list());
  // Asked here because it needs the window, and Qt allows widgets only on the GUI thread.
  const Tmixedchoice mixed = askmixed(item, selection->datatypes, 1, this).at(0);
  const Tknnweighting weighting = read.checked(noneRadio)      ? Tknnweighting::none
                                  : read.checked(inverseRadio) ? Tknnweighting::inverse
                                  : read.checked(gouRadio)     ? Tknnweighting::gou
                                                               : Tknnweighting::dudani;
  task->start(
      [selection, item, mixed, weighting, k] {
        Tknnrun run;
        // The reference stays valid throughout the run, as the lambda shares ownership of the
        // selection.
        const Tmyarray& a = *selection;
        TarrayDD D;
        std::int32_t err = 0;
        // Takes the answer given beforehand and a list for the warnings in place of a window, so
        // that no box has to open on the task's thread.
        if (!buildchosen(item, Tdistanceform::distance, a, D, err, mixed, &run.warnings)) {
          run.refusal = distfailuretext(err, QStringLiteral("Error in distance computation"));
          return run;
        }
        run.found = knn(D, a.group1nums, a.numrows, a.numgroups1, k, weighting);
        return run;
      },
      [this, selection, maxk, read](Tknnrun& run) {
        runoptions.show(read);
        showbuildfailures(run.warnings, run.refusal);
        if (run.refusal.isEmpty()) {
          // compute() passes arr itself, so the pointers differ only for a new selection. The new
          // maximum also lowers a larger K on show to the k that was used.
          if (selection != arr) {
            kSpin->setMaximum(maxk);
            arr = selection;
          }
          showclassifications(*knnGrid, *arr, run.found.classifications);
          jackLabel->setText(myfloat(run.found.jackknife, 4, 2));
        }
        show();
      });
}

}  // namespace vemra
