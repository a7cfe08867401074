/*
 * Classifies the "?" rows of a selection by a naive Bayes model on a background task and shows the
 * classes with the leave-one-out score. execute() brings in a checked selection, while the model
 * buttons and the prior box go through compute(), which waits for a running task and then reuses
 * the held selection. Both end in classify(), which reads the controls before the task starts; its
 * hand-back alone replaces arr, along with the results that belong to it.
 */
#include "naivebayesUnit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/windowkit.h>

#include "classifierwindow.h"
#include "naivebayes.h"

namespace vemra {

TnaivebayesForm::TnaivebayesForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Naive Bayes classification"));
  resize(500, 380);

  auto* model = new QGroupBox(QStringLiteral("Model"));
  gaussRadio = new QRadioButton(QStringLiteral("Gaussian"));
  multinomRadio = new QRadioButton(QStringLiteral("Multinomial"));
  bernoulliRadio = new QRadioButton(QStringLiteral("Bernoulli"));
  // Has to come before the connections below: the signal would call compute(), which uses busy,
  // and that is not created yet.
  gaussRadio->setChecked(true);
  auto* radios = new QVBoxLayout(model);
  for (QRadioButton* r : {gaussRadio, multinomRadio, bernoulliRadio}) radios->addWidget(r);
  flatCheck = new QCheckBox(QStringLiteral("Flat prior"));

  auto* panel = new QWidget;
  auto* options = new QVBoxLayout(panel);
  options->setContentsMargins(0, 0, 0, 0);
  options->addWidget(model);
  options->addWidget(flatCheck);
  options->addSpacing(12);
  options->addWidget(new QLabel(QStringLiteral("Jackknifing:")));
  jackLabel = addcorrectrow(options);
  options->addStretch();

  results = new Tresultarea(this);
  // Despite its name, the grid holds the naive Bayes classes.
  knnGrid = results->addgrid(QStringLiteral("Classifications"), panel);
  buttons = new Tstandardbuttons(this, results, QStringLiteral("naivebayes.html"));
  // Listing the group box covers its three radio buttons, since a disabled Qt parent disables its
  // children.
  busy = new Tbusystate(this, {buttons->closeButton, model, flatCheck});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  // A radio button recomputes when it becomes selected, not when it is left.
  for (QRadioButton* r : {gaussRadio, multinomRadio, bernoulliRadio})
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      if (on) compute();
    });
  connect(flatCheck, &QCheckBox::toggled, this, &TnaivebayesForm::compute);
}

void TnaivebayesForm::execute() {
  // naivebayes() relies on this check. A group with equal values in a column takes 0.1 times the
  // column's variance (0.2 for a variance of 2), and the Gaussian score divides by it, so no
  // column may be constant.
  TmyarrayP fresh = fetchclassifierarray(true, naivebayescheck);
  if (!fresh) return;
  classify(std::move(fresh));
}

void TnaivebayesForm::compute() {
  // arr and the controls are read when the lambda runs, not when it is queued, so a selection
  // handed back in the meantime is the one classified.
  busy->whenidle([this] {
    if (arr) classify(arr);
  });
}

void TnaivebayesForm::classify(std::shared_ptr<const Tmyarray> selection) {
  const Tnaivebayesmodel model = multinomRadio->isChecked()    ? Tnaivebayesmodel::multinomial
                                 : bernoulliRadio->isChecked() ? Tnaivebayesmodel::bernoulli
                                                               : Tnaivebayesmodel::gaussian;
  // The options are copied in before the start, so the task reads no widget, and both lambdas
  // share the selection to keep it alive.
  task->start([selection, model, flat = flatCheck->isChecked()] { return naivebayes(*selection, model, flat); },
              [this, selection](const Tnaivebayes& result) {
                arr = selection;
                showclassifications(*knnGrid, *arr, result.classifications);
                jackLabel->setText(myfloat(result.jackknife, 4, 2));
                show();
              });
}

}  // namespace vemra
