#pragma once
// The two-way PERMANOVA window ("Two-way PERMANOVA"): opens on a crossed
// design with replication without computing; "Compute" runs the test of
// twowaypermanova.h with the chosen index and permutation count and shows
// its table. While it runs, "Close" and "Compute" are disabled, the window
// refuses to close and a new execute is ignored.

#include <QWidget>

#include <numerics/records.h>

class QPushButton;
class QSpinBox;

namespace vemra {

class Tbusystate;
class Tdistancecombo;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TtwowaypermanovaForm : public QWidget {
  Q_OBJECT

 public:
  explicit TtwowaypermanovaForm(QWidget* owner = nullptr);

  // Takes the current selection when it passes the checks (a refused one
  // keeps what the window held) and shows the window.
  void execute();
  // The test on the held selection with the current settings.
  void compute();

  Tresultarea* results;
  TmarkupText* summaryText;
  Tdistancecombo* corrCombo;
  QSpinBox* nNumber;
  QPushButton* recomputeButton;
  Tstandardbuttons* buttons;
  Tbusystate* busy;

  TmyarrayP arr;  // the selection
};

}  // namespace vemra
