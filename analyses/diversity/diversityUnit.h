#pragma once
// The diversity indices window ("Alpha diversity indices"): sixteen indices
// of every selected count column with no limits, analytic limits or
// bootstrap limits (diversity.h), in a table and plotted across the samples.

#include <QWidget>

#include <memory>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "diversity.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class TdiversityForm : public QWidget {
  Q_OBJECT

 public:
  explicit TdiversityForm(QWidget* owner = nullptr);
  ~TdiversityForm() override;

  // Takes the selection and computes; ignored while a bootstrap runs.
  void execute();
  // Computes the selection taken last with the options of "Numbers"; a
  // refusal leaves the selection, the table and the plot as they were.
  void compute();
  void fillgrid();
  void columnsplot();

  std::shared_ptr<const Tcolumns> columns;  // the selection of the last accepted computation
  Tdiversity result;

  Tresultarea* results;
  Tgrid* divGrid;
  QSpinBox* bootEdit;
  QComboBox* bootCombo;
  QPushButton* computeButton;
  QCheckBox* unbiasCheck;
  QCheckBox* chaoShannonCheck;
  QCheckBox* log2Check;
  TpaintBox* plotBox;
  QComboBox* indexCombo;
  QCheckBox* errorCheck;
  QCheckBox* fenceCheck;
  QCheckBox* flipCheck;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  grcontextP grc;

 private:
  // A run's indices, or the text of its refusal.
  struct Tdivrun {
    QString refusal;
    Tdiversity found;
  };

  QWidget* numberspanel();
  QWidget* plotpagewidget();
  // Computes the selection on the background task; its results, or the
  // refusal that keeps the earlier ones, show once the run has ended, and
  // the selection becomes the window's with its results.
  void computefrom(std::shared_ptr<const Tcolumns> selection, const QString& note);
  // Shows the results, or the refusal; `note` (a warning on the counts) is
  // shown in the same box as a refusal, or alone. False on a refusal.
  bool showresult(Tdivrun& run, const QString& note);

  Tbackgroundtask* task;
};

}  // namespace vemra
