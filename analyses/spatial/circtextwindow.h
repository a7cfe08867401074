#pragma once
// The frame that the two-sample circular window and the circular correlation
// window share: the check box "Axial (orientations)" above a result text and
// the standard buttons below it. The check box recomputes from the values
// held; a subclass fetches, checks and computes.

#include <QWidget>

#include <numerics/arrays.h>
#include <numerics/records.h>

class QCheckBox;

namespace vemra {

class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class Tcirctextwindow : public QWidget {
  Q_OBJECT

 public:
  Tcirctextwindow(QWidget* owner, const QString& caption, const QString& helppage);

  // Computes from the held values and writes the result text.
  virtual void compute() = 0;
  // The selection when it has two columns; otherwise nullptr, after the
  // selection's message or "Two columns must be selected".
  static TcolumnsP fetchpair();
  // Holds an accepted selection and its values, computes and shows.
  void commit(TcolumnsP fresh, TarrayD a, TarrayD b);

  QCheckBox* orientationsCheck;
  Tresultarea* results;
  TmarkupText* text;
  Tstandardbuttons* buttons;

  TcolumnsP columns;
  Tcolumn* col1 = nullptr;
  Tcolumn* col2 = nullptr;
  TarrayD vec1, vec2;
};

// The non-missing values of a column in order, into v[1..]; their count.
std::int32_t circcolumnvalues(const Tcolumn& c, TarrayD& v);

}  // namespace vemra
