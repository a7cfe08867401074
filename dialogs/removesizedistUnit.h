#pragma once
// The window "Remove size from distances": replaces a selected table of
// distance measurements (rows specimens, columns distances) by size-free
// values (removesize()), in the sheet the selection came from, as one undo
// step. "OK" writes and closes the window; a refusal writes nothing and
// closes it too.

#include <QWidget>

#include <numerics/records.h>

class QPushButton;
class QRadioButton;

namespace vemra {

class TremovesizedistForm : public QWidget {
  Q_OBJECT

 public:
  explicit TremovesizedistForm(QWidget* owner = nullptr);

  // Takes the current selection with its missing cells filled by column
  // means and shows the window.
  void execute();
  // "OK".
  void computeButtonClick();

  QRadioButton* RadioIsoBurnaby;
  QRadioButton* RadioAlloBurnaby;
  QRadioButton* RadioAlloStandard;
  QPushButton* computeButton;  // "OK"
  QPushButton* closeButton;

  TmyarrayP arr;
  int sheet = 1;
};

}  // namespace vemra
