#pragma once
// The "Shareholder quorum subsampling" window: the richness of each selected
// sample at a fixed coverage (sqs.h), one table.

#include <QWidget>

#include <numerics/records.h>

class QCheckBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;

namespace vemra {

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
  // The table of the held selection: each sample in turn until one stops
  // with its message (the samples before it keep their cells).
  void filltable();
};

}  // namespace vemra
