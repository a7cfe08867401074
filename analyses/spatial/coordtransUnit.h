#pragma once
// The "Map coordinate transformation" window: converts the selected rows of
// coordinates from one of eight formats into another (coordtrans.h) and lists
// the result.

#include <QWidget>

#include <numerics/records.h>

class QListWidget;
class QPushButton;

namespace vemra {

class Tgrid;
class Tresultarea;
class Tstandardbuttons;

class TcoordtransForm : public QWidget {
  Q_OBJECT

 public:
  explicit TcoordtransForm(QWidget* owner = nullptr);

  // Takes the current selection (the one held stays when it is refused),
  // selects the first format in both lists and shows the window.
  void execute();
  // "Convert": the held selection from the format of "Convert from" into
  // that of "Convert to".
  void goButtonClick();

  QListWidget* fromListBox;  // "Convert from"
  QListWidget* toListBox;    // "Convert to"
  QPushButton* goButton;     // "Convert"
  Tresultarea* results;
  Tgrid* outGrid;
  Tstandardbuttons* buttons;

  // The selection being converted; the window owns it.
  TmyarrayP arr;
};

}  // namespace vemra
