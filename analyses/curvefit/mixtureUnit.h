#pragma once
// The "Mixture analysis" window: a mixture of groups of one distribution
// family fitted to one column (mixture.h), with its likelihood and AICc, the
// group and assignment tables, and the histogram with the group curves.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/arrays.h>
#include <numerics/records.h>

#include "mixture.h"

class QComboBox;
class QLabel;
class QSpinBox;

namespace vemra {

class Tgrid;
class Thistogramcontrols;

class TmixtureForm : public QWidget {
  Q_OBJECT

 public:
  explicit TmixtureForm(QWidget* owner = nullptr);

  // Takes the selected column (a refusal keeps the earlier one and its fit),
  // fits, chooses the bins and draws.
  void execute();
  // Fits the chosen family and number of groups: labels and tables.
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

 private:
  void fillgrid();
  double histogramarea() const;
  void addcurves(grcontext& g, double area);
};

}  // namespace vemra
