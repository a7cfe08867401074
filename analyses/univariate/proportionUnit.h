#pragma once
// The single proportion window ("Single proportion"): an observed proportion
// of a sample of size N, typed into the window, tested against a
// hypothetical proportion, with exact and normal 95 % intervals
// (proportion.h); the help persona gives a plain-language verdict.

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace vemra {

class TmarkupText;
class Tpersona;
class Tresultarea;
class Tstandardbuttons;

class TproportionForm : public QWidget {
  Q_OBJECT

 public:
  explicit TproportionForm(QWidget* owner = nullptr);

  // Shows the window with an empty result text; the edits keep their texts.
  void execute();
  // Reads the three edits and writes the result text and, on success, the
  // persona's note; an invalid value gives its message and keeps the note.
  void tcomputeButtonClick();

  Tresultarea* results;
  TmarkupText* p_HTMLText;
  QLineEdit* obsEdit;
  QLineEdit* nEdit;
  QLineEdit* hypEdit;
  QPushButton* tcomputeButton;
  Tpersona* persona;
  Tstandardbuttons* buttons;
};

}  // namespace vemra
