#pragma once
// The "Sample rarefaction" window: Mao's tau with its band and the
// extrapolation to four times the samples (samprarefaction.h), plot and
// "Numbers" table.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "samprarefaction.h"

class QCheckBox;
class QComboBox;

namespace vemra {

class Tgrid;

class TsamprarefactForm : public QWidget {
  Q_OBJECT

 public:
  explicit TsamprarefactForm(QWidget* owner = nullptr);

  // Takes the selection (a refusal keeps the earlier one and its results),
  // computes and shows the window.
  void execute();
  void columnsplot();
  void fillgrid();

  TmyarrayP arr;
  Tsamprarefaction result;
  bool computed = false;

  Tplotframe frame;
  QCheckBox* confCheck;
  QCheckBox* extraCheck;
  QComboBox* gridCombo;
  Tgrid* rarefactionGrid;
};

}  // namespace vemra
