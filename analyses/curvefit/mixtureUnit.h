#pragma once
// The "Mixture analysis" window: a mixture of groups of one distribution
// family fitted to one column (mixture.h), with its likelihood and AICc, the
// group and assignment tables, and the histogram with the group curves.

#include <QWidget>

#include <functional>

#include <kit/plotframe.h>
#include <numerics/arrays.h>
#include <numerics/records.h>

#include "mixture.h"

class QComboBox;
class QLabel;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class Thistogramcontrols;

// A selected column as the window keeps it: see the members of TmixtureForm.
struct Tmixturesample {
  TcolumnsP columns;
  TarrayD original, sorted;
  QStringList names;
};

class TmixtureForm : public QWidget {
  Q_OBJECT

 public:
  explicit TmixtureForm(QWidget* owner = nullptr);

  // Fits the selected column on the background task (a refusal keeps the
  // earlier one and its fit); at the hand-back takes it over, shows the fit,
  // chooses the bins, draws and shows the window.
  void execute();
  // Fits the chosen family and number of groups to the column taken on the
  // background task; labels, tables and the graph follow at the hand-back.
  void compute();
  // The histogram and the group curves scaled to its area; the graph's plot
  // callback.
  void columnsplot();

  TcolumnsP columns;
  TarrayD vec;      // the present values, ascending
  TarrayD vecorg;   // the same in sheet order
  std::int32_t sample_size = 0;
  QStringList rownames;  // the row name of each value in vecorg
  Tmixturefit fit;  // the last fit; failed when its error is set
  std::int32_t groups = 0;
  Tmixturefamily family = mixnormal;

  Tplotframe frame;
  QComboBox* modelCombo;
  QSpinBox* groupSpin;
  QLabel* lhoodLabel;
  QLabel* akaLabel;
  Thistogramcontrols* histogram;
  Tgrid* groupGrid;
  Tgrid* assignmentGrid;
  Tbusystate* busy;
  Tbackgroundtask* task;

 private:
  // Fits n sorted values with the family and number of groups chosen now;
  // the hand-back keeps the fit and its choices, then runs handback.
  void startfit(TarrayD sorted, std::int32_t n, std::function<void()> handback);
  // The labels and tables of the fit, after its error box when it failed.
  void showfit();
  void fillgrid();
  double histogramarea() const;
  void addcurves(grcontext& g, double area);
};

}  // namespace vemra
