#pragma once
// The non-metric multidimensional scaling window ("Non-metric
// Multidimensional Scaling"): "Compute" runs nmds() (nmds.h) on the
// distances between the rows of the selection, after the environmental
// columns, and shows the scatter plot with environmental vectors and
// weighted-average column scores, the scores, the Shepard plot with the
// stress, the axes' R² and a verdict of the help persona, and the spread of
// each group about its centroid.
//
// execute takes a new selection and clears the results. "Compute" takes the
// data and the options it reads and runs on a background task, with those
// options disabled meanwhile; a failed or stopped "Compute" keeps the
// results it had. The displays follow the dimensionality of the stored
// result, not the "3D" button. The window's methods are in two files:
// nmdsUnit.cpp (frame, execute, recompute) and nmdsviews.cpp (plots, tables,
// persona note).

#include <QWidget>

#include <functional>

#include <graph/grcontext.h>
#include <kit/ordinationwindow.h>
#include <numerics/records.h>

#include "nmds.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tdistancecombo;
class Tgrid;
class TpaintBox;
class Tpersona;
class Tresultarea;
class Tstandardbuttons;

// The verdict of the help persona on a stress value.
QString nmdsnote(double stress);

// What a computation of the window hands back: its result when accepted, or
// else a refusal to show (empty when the failure has shown its message).
struct Tnmdsoutcome {
  bool accepted = false;
  QString refusal;
  Tnmdsresult result;
};

class TnmdsForm : public QWidget {
  Q_OBJECT

 public:
  explicit TnmdsForm(QWidget* owner = nullptr);
  ~TnmdsForm() override;

  // Takes the current selection, clears the results and shows the window;
  // nothing is computed until "Compute".
  void execute();
  // The whole computation ("Compute"), on a background task.
  void recompute();

  Tresultarea* results;
  // "Scatter plot"
  TpaintBox* scatterBox;
  Tdistancecombo* corrCombo;  // "Similarity index"
  QRadioButton* dim2DRadio;
  QRadioButton* dim3DRadio;
  QSpinBox* envirNumber;      // "Environm. variabs:"
  QPushButton* recomputeButton;
  QGroupBox* axesGroup;       // "Plot axes"
  QRadioButton* ax12Radio;
  QRadioButton* ax23Radio;
  Toverlaychecks overlays;    // "95% ellipses" ... "Group legend"
  QCheckBox* speciesCheck;    // "Column scores (WA)"
  // "Scores"
  QComboBox* dataCombo;
  Tgrid* scoresGrid;
  // "Shepard plot"
  TpaintBox* shepardBox;
  QLabel* stressLabel;
  QLabel* R2Label1;
  QLabel* R2Label2;
  QLabel* R2Label3;
  QLabel* axis3Label;         // "Axis 3:"
  Tpersona* persona;
  // "Variance"
  Tgrid* varianceGrid;

  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  TmyarrayP arr;           // the selection of the last execute
  Tnmdsresult result;      // the last successful computation on it
  bool computed = false;
  grcontextP grc, grc2;    // scatter and Shepard plots, made at their first drawing

 private:
  QWidget* scatterpage();
  QWidget* scorespanel();
  QWidget* shepardpage();
  grcontext* currentgraph() const;
  // The hand-back of a computation: its messages, then its result.
  void takeresult(Tnmdsoutcome& outcome);
  void showresults();
  // Enables "Graph settings" while the tab in front shows a plot that exists.
  std::function<void()> updategraphbutton;

  // nmdsviews.cpp
  void plotplot();
  void plotshepard();
  void fillscores();
  void fillvariance();
};

}  // namespace vemra
