#pragma once
// The frame that the two-sample circular window and the circular correlation
// window share: the check box "Axial (orientations)" above a result text and
// the standard buttons below it. A subclass fetches and checks the selection;
// the frame computes its text on the window's background task, from the
// samples accepted or, when the check box changes, from those held.

#include <QWidget>

#include <memory>

#include <numerics/arrays.h>
#include <numerics/records.h>

class QCheckBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

// An accepted selection as its computation reads it: the two columns (their
// names) and the angles taken from them, vec1[1..n1] and vec2[1..n2].
struct Tcircsamples {
  TcolumnsP columns;
  TarrayD vec1, vec2;
  std::int32_t n1 = 0, n2 = 0;
};

// The result text of the samples, as axes or not, with the decimal separator;
// runs on the background task.
using Tcirctext = QString (*)(const Tcircsamples& samples, bool axial, QChar separator);

class Tcirctextwindow : public QWidget {
  Q_OBJECT

 public:
  Tcirctextwindow(QWidget* owner, const QString& caption, const QString& helppage, Tcirctext resulttext);

  // The selection when it has two columns; otherwise nullptr, after the
  // selection's message or "Two columns must be selected".
  static TcolumnsP fetchpair();
  // Computes the text of accepted samples on the task; the hand-back holds
  // them, shows the text and the window.
  void commit(Tcircsamples fresh);

  QCheckBox* orientationsCheck;
  Tresultarea* results;
  TmarkupText* text;
  Tstandardbuttons* buttons;
  Tbusystate* busy;

  // The samples of the text shown; none before the first hand-back.
  std::shared_ptr<const Tcircsamples> samples;

 private:
  void compute(std::shared_ptr<const Tcircsamples> taken);

  Tcirctext resulttext_;
  Tbackgroundtask* task_;
};

// The non-missing values of a column in order, into v[1..]; their count.
std::int32_t circcolumnvalues(const Tcolumn& c, TarrayD& v);

}  // namespace vemra
