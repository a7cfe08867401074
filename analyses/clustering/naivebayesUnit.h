#pragma once
// The naive Bayes window ("Naive Bayes classification"): the rows whose first
// group column reads "?" are classified by a Gaussian, multinomial or
// Bernoulli naive Bayes model of the training rows (naivebayes.h), with the
// leave-one-out score. Changing the model or the prior classifies again.
// The classification runs on the window's background task.

#include <QWidget>

#include <memory>

#include <numerics/records.h>

class QCheckBox;
class QLabel;
class QRadioButton;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class Tresultarea;
class Tstandardbuttons;

class TnaivebayesForm : public QWidget {
  Q_OBJECT

 public:
  explicit TnaivebayesForm(QWidget* owner = nullptr);

  // Takes the current selection (a refused one keeps what the window held),
  // shows the window and classifies.
  void execute();
  // Classifies the held selection with the current model and prior, once
  // a run going on has ended.
  void compute();

  QRadioButton* gaussRadio;      // "Gaussian"
  QRadioButton* multinomRadio;   // "Multinomial"
  QRadioButton* bernoulliRadio;  // "Bernoulli"
  QCheckBox* flatCheck;          // "Flat prior"
  QLabel* jackLabel;             // "% correct:"
  Tresultarea* results;
  Tgrid* knnGrid;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  // The selection classified.
  std::shared_ptr<const Tmyarray> arr;

 private:
  // Classifies the selection on the background task; the hand-back makes it
  // the window's, shows its classification and the window.
  void classify(std::shared_ptr<const Tmyarray> selection);
};

}  // namespace vemra
