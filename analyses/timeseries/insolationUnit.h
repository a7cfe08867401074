#pragma once
// The insolation window ("Insolation"): insolation at the top of the
// atmosphere through time, from the orbital parameters file the user names
// when the window opens. The tab "Control" holds the choices and "Compute";
// the tab "Output" the table of times (kyr) and insolations (W/m2).

#include <QString>
#include <QWidget>

#include "insolation.h"
#include "orbitalfile.h"

class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class Tresultarea;
class Tstandardbuttons;

class TinsolationForm : public QWidget {
  Q_OBJECT

 public:
  // Asks for the orbital parameters file (an information box, then the open
  // dialog); a cancelled dialog leaves the name empty.
  explicit TinsolationForm(QWidget* owner = nullptr);

  // Sets the start time to -2 and shows the window.
  void execute();
  // Compute: reads the blocks the range needs (once per range) and fills the
  // output table, each step on the background task; refusals and file errors
  // leave the earlier table.
  void insola();

  QString insolationfilename;
  Torbitalblocks blocks;  // binfile and numbinfile of the last read

  Tresultarea* results;
  QRadioButton* truelongRadio;  // "Daily insolation/true longitude"
  QRadioButton* meanlongRadio;  // "Daily insolation/mean longitude"
  QRadioButton* monthlyRadio;   // "Insolation in a given month"
  QRadioButton* annualRadio;    // "Mean annual insolation"
  QSpinBox* startNumber;
  QSpinBox* endNumber;
  QSpinBox* stepNumber;
  QDoubleSpinBox* latNumber;
  QDoubleSpinBox* longNumber;
  QDoubleSpinBox* meanlongNumber;
  QLabel* longLabel;
  QLabel* meanlongLabel;
  QListWidget* meanlongList;
  QGroupBox* datesGroup;         // "Approximate dates"
  QRadioButton* monthRadio[12];  // months 1 to 12
  QPushButton* computeButton;
  QLabel* statusLabel;
  Tgrid* outputGrid;
  Tstandardbuttons* buttons;
  Tbusystate* busy;

 private:
  Tinsolationrequest request() const;
  // The output choice's enabling rules.
  void outputchanged();
  // The second step of Compute, once the blocks are read.
  void computeseries(const Tinsolationrequest& r, double recordstep);
  void fillgrid(const Tinsolationseries& series);
  void setstatus(const QString& text);
  // Once the end of the run has enabled every box: the enabling rules, and
  // "Done".
  void finishrun();

  Tbackgroundtask* task;
};

}  // namespace vemra
