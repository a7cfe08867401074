#pragma once
// The "Lomb periodogram" window: the Lomb normalized periodogram of the
// selected series (lomb.h) on a background task, its peak with p(random),
// the 0.01 and 0.05 levels, the plot and the "Numbers" table.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "lomb.h"

class QLabel;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;

class TspectralForm : public QWidget {
  Q_OBJECT

 public:
  explicit TspectralForm(QWidget* owner = nullptr);

  // Takes the selection (refusals keep the earlier selection and results),
  // shows the window and starts the periodogram; ignored while one runs.
  void execute();
  // The plot of the current results (none before the first).
  void columnsplot();
  void fillgrid();

  TcolumnsP columns;
  Tlomb result;  // the results shown, replaced when a run hands back

  Tplotframe frame;
  QLabel* fLabel;
  QLabel* powLabel;
  QLabel* pLabel;
  QLabel* p01LineLabel;
  QLabel* p05LineLabel;
  Tgrid* spectrumGrid;
  Tbusystate* busy;
  Tbackgroundtask* task;

 private:
  void showresult(Tlomb& found);
};

}  // namespace vemra
