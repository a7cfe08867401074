#pragma once
// The elliptic Fourier coefficient window ("Elliptic Fourier shape
// coefficients"): size and 30 normalised harmonics of each closed outline of
// the selection (efaoutlines.h) in a table, optionally invariant to rotation
// and starting point, and on "Shapes" any outline rebuilt from its first
// harmonics. A refused selection or a failed outline leaves an open window's
// selection, table and drawing as they were; a new window stays hidden. The
// coefficients and their table are made on the window's background task.

#include <QWidget>

#include <memory>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "efaoutlines.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

// Harmonics in the coefficient table.
inline constexpr std::int32_t efatableharmonics = 30;

class TefacoeffForm : public QWidget {
  Q_OBJECT

 public:
  explicit TefacoeffForm(QWidget* owner = nullptr);
  ~TefacoeffForm() override;

  // Takes the current selection, fills the table, draws the first outline
  // and shows the window.
  void execute();
  // Draws the outline chosen in "Shape:" from its first "Modes:" harmonics.
  void drawshape();

  Tresultarea* results;
  Tgrid* coeffGrid;
  QCheckBox* rotCheck;     // "Invariant to rotation+start"
  TpaintBox* shapeBox;
  QComboBox* shapeCombo;   // "Shape:"
  QSpinBox* modesSpin;     // "Modes:", 1..30
  QPushButton* graphsetButton;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  std::shared_ptr<const Tmyarray> arr;  // the selection of the table shown
  Tefacoefficients coefficients;  // its numbers, which the drawing uses
  grcontextP grc;

 private:
  // The coefficients of a selection with the current "Invariant to
  // rotation+start" on the background task; a fresh selection is taken with
  // them, and the window then shows.
  void compute(std::shared_ptr<const Tmyarray> selection, bool fresh);
};

}  // namespace vemra
