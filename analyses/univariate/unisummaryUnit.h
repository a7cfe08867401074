#pragma once
// The summary statistics window ("Univariate statistics"): seventeen
// descriptive statistics of each selected column, or of each group of a single
// selected column, with optional bootstrap limits. The statistics are computed
// by unisummary(); the window reads its options, runs it and shows the table.

#include <QWidget>

#include <functional>
#include <memory>

#include <numerics/records.h>

#include "unisummary.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class Tresultarea;
class Tstandardbuttons;

class TunisummaryForm : public QWidget {
  Q_OBJECT

 public:
  explicit TunisummaryForm(QWidget* owner = nullptr);

  // Takes the current selection (kept as it was when the selection is
  // refused), shows the window and computes.
  void execute();
  // Fills the table from the held selection with the current options, once
  // the computation on the background task has ended; ignored while busy.
  void compute();

  Tresultarea* results;
  Tgrid* univarGrid;
  QCheckBox* bootCheck;   // "Bootstrap"
  QComboBox* bootComb;    // "Simple", "Percentile", "BCa"
  QSpinBox* bootnNumber;  // replicates, 0 to 99999
  QPushButton* computeButton;
  Tstandardbuttons* buttons;
  Tbusystate* busy;

  // The selection the table shows; the window owns it.
  std::shared_ptr<const Tcolumns> columns;

 private:
  // Starts the statistics of a selection; taken() then makes it the
  // window's, before its table is shown.
  void summarize(std::shared_ptr<const Tcolumns> selection, const std::function<void()>& taken);
  Tunisummaryoptions options() const;
  void showtable(const Tunisummary& summary);
  void bootCheckChange();

  bool tablebootstrap_ = false;  // whether the table shows bootstrap limits
  Tbackgroundtask* task;
};

}  // namespace vemra
