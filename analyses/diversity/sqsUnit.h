#pragma once
// The "Shareholder quorum subsampling" window: the richness of each selected
// sample at a fixed coverage (sqs.h), one table.

#include <QWidget>

#include <vector>

#include <numerics/records.h>

class QCheckBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
struct Tsqssample;
class Tbusystate;
class Tgrid;
class Tresultarea;
class Tstandardbuttons;

class TsqsForm : public QWidget {
  Q_OBJECT

 public:
  explicit TsqsForm(QWidget* owner = nullptr);

  // Takes the selection (a refused selection keeps the earlier one and its
  // table), computes (a refused quorum leaves the table as it was, for a
  // "Recompute" on the new selection) and shows the window.
  void execute();
  // "Recompute": the table of the held selection with the current options.
  void compute();

  TcolumnsP columns;
  std::int32_t ncols = 0;

  Tresultarea* results;
  Tgrid* sqsGrid;
  QDoubleSpinBox* quotaNumber;
  QSpinBox* trialsNumber;
  QCheckBox* singletonCheck;
  QCheckBox* dominantCheck;
  QPushButton* computeButton;
  Tstandardbuttons* buttons;
  Tbusystate* busy;

 private:
  // False after "Quota must be >0 and <1".
  bool quotaaccepted() const;
  // Starts the samples of the held selection on the background task, each
  // in turn until one stops.
  void filltable();
  // The table: the samples before the one that stopped keep their cells,
  // and that one's message follows.
  void showsamples(const std::vector<Tsqssample>& found);

  Tbackgroundtask* task;
};

}  // namespace vemra
