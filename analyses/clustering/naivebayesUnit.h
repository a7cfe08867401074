#pragma once
// The naive Bayes window ("Naive Bayes classification"): the rows whose first
// group column reads "?" are classified by a Gaussian, multinomial or
// Bernoulli naive Bayes model of the training rows (naivebayes.h), with the
// leave-one-out score. Changing the model or the prior classifies again.

#include <QWidget>

#include <numerics/records.h>

class QCheckBox;
class QLabel;
class QRadioButton;

namespace vemra {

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
  // Classifies the held selection with the current model and prior.
  void compute();

  QRadioButton* gaussRadio;      // "Gaussian"
  QRadioButton* multinomRadio;   // "Multinomial"
  QRadioButton* bernoulliRadio;  // "Bernoulli"
  QCheckBox* flatCheck;          // "Flat prior"
  QLabel* jackLabel;             // "% correct:"
  Tresultarea* results;
  Tgrid* knnGrid;
  Tstandardbuttons* buttons;

  // The selection classified; the window owns it.
  TmyarrayP arr;
};

}  // namespace vemra
