#pragma once
// The thin-plate spline window ("Thin-plate spline deformation"): one 2D
// landmark configuration (the mean shape or a row) deformed into another
// (a row) by the interpolating thin-plate spline, with the deformed grid,
// expansion factors, vectors, links and principal strains; the affine part
// and the partial warps of the deformation, each amplified at will; and the
// uniform and partial-warp scores of every specimen. Rows hold x1 y1 x2 y2
// ...; an odd last column is left out. The spline, its warps and the scores
// of a pair of shapes are computed on the window's background task.

#include <QWidget>

#include <memory>

#include <graph/grcontext.h>
#include <numerics/records.h>
#include <numerics/thinplatespline.h>

#include "deformationplot.h"
#include "landtps.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TpaintBox;
struct Ttpsplotoptions;
class Tresultarea;
class Tstandardbuttons;

class TlandtpsForm : public QWidget {
  Q_OBJECT

 public:
  explicit TlandtpsForm(QWidget* owner = nullptr);
  ~TlandtpsForm() override;

  // Takes the current selection, draws both graphs, fills the scores and
  // shows the window.
  void execute();
  // The graph of the spline from the from shape to the to shape.
  void columnsplot();
  // The affine part or the chosen partial warp, amplified.
  void columnsplot2();

  Tresultarea* results;
  TpaintBox* deformationBox;
  QComboBox *fromCombo, *toCombo;
  QCheckBox *vectorCheck, *splineCheck, *jacobiCheck, *linkCheck, *strainCheck;
  QSpinBox* gridlinesSpin;
  QCheckBox *extendxCheck, *extendyCheck;
  TpaintBox* warpBox;
  QComboBox* compoCombo;     // "Affine", "Warp 1" ..
  QDoubleSpinBox* scoreSpin;  // "Amplification"
  QCheckBox *vectorCheck2, *splineCheck2, *jacobiCheck2, *linkCheck2;
  QSpinBox* gridlinesSpin2;
  Tgrid* warpScoresGrid;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  std::shared_ptr<const Tmyarray> arr;
  int M = 0, k = 0;
  Tlandmarks from, to;           // of the last deformation drawing
  Tthinplatespline spline;       // from -> to, with the bending-energy block
  bool splinevalid = false;      // false after a singular system
  Tpartialwarps warps;           // of the from shape
  Tgridextent frame;             // of the last drawing with the mean shape
  grcontextP grc, grc2;

 private:
  // Computes the deformation between the shapes of the combos on the
  // background task; a fresh selection is taken with it and the window then
  // shows.
  void deform(std::shared_ptr<const Tmyarray> selection, bool fresh);
  void takeselection(std::shared_ptr<const Tmyarray> selection);
  QWidget* deformationpage();
  QWidget* warppage();
  Ttpsplotoptions options(bool second) const;
  grcontext* currentgraph() const;
};

}  // namespace vemra
