#pragma once
// The propagate errors window ("Propagate errors"): values with their
// standard deviations (one per row) through a sum, product, ratio or power
// (propagate.h), recomputed on every change of the function or of "a:". A
// refused selection leaves the window with the selection it held; nothing is
// written to the sheet.

#include <QWidget>

#include <numerics/records.h>

#include "propagate.h"

class QDoubleSpinBox;
class QRadioButton;

namespace vemra {

class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TpropagateForm : public QWidget {
  Q_OBJECT

 public:
  explicit TpropagateForm(QWidget* owner = nullptr);

  // Fetches and checks the selection, computes and shows the window.
  void execute();
  // Computes the selected function on the selection held and writes the
  // text, or shows the message of a row count that does not fit it.
  void compute();

  Tresultarea* results;
  TmarkupText* resultText;
  QRadioButton* sumRadio;
  QRadioButton* productRadio;
  QRadioButton* ratioRadio;
  QRadioButton* powerRadio;
  QRadioButton* power2Radio;
  QDoubleSpinBox* aNumber;
  Tstandardbuttons* buttons;

  TmyarrayP arr;  // the last accepted selection

 private:
  Tpropagatefunction function() const;
};

}  // namespace vemra
