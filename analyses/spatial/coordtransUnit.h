#pragma once
// The "Map coordinate transformation" window: converts the selected rows of
// coordinates from one of eight formats into another (coordtrans.h) and lists
// the result. The command opens the window; "Convert" converts on the
// window's background task.

#include <QWidget>

#include <memory>

#include <numerics/records.h>

class QListWidget;
class QPushButton;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class Tresultarea;
class Tstandardbuttons;

class TcoordtransForm : public QWidget {
  Q_OBJECT

 public:
  explicit TcoordtransForm(QWidget* owner = nullptr);

  // Takes the current selection (the one held stays when it is refused),
  // selects the first format in both lists and shows the window; raises the
  // window while it converts.
  void execute();
  // "Convert": the held selection from the format of "Convert from" into
  // that of "Convert to", on the task; a refusal keeps the table shown.
  // Pressed during a conversion, it converts once that has ended.
  void goButtonClick();

  QListWidget* fromListBox;  // "Convert from"
  QListWidget* toListBox;    // "Convert to"
  QPushButton* goButton;     // "Convert"
  Tresultarea* results;
  Tgrid* outGrid;
  Tstandardbuttons* buttons;
  Tbusystate* busy;

  // The selection being converted.
  std::shared_ptr<const Tmyarray> arr;

 private:
  void convert();

  Tbackgroundtask* task;
};

}  // namespace vemra
