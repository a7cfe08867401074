#pragma once
// The correspondence analysis window ("Correspondence analysis"): the
// selection, its missing cells filled by their column means, ordinated by
// correspondence() (correspond.h). It shows the eigenvalues, a biplot of rows
// and columns under one of three scalings, the scores, the absolute and
// relative contributions and the relay plot of the columns along axis 1.
//
// A new selection and its results are taken together once the analysis has
// succeeded: a refused table, a failed decomposition or a table without a
// non-trivial axis leaves the earlier selection and results in place, and a
// window that has shown nothing yet stays hidden.

#include <QWidget>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "correspond.h"
#include "rowcolumnscatter.h"

class QCheckBox;
class QComboBox;
class QScrollArea;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class TcorrespondForm : public QWidget {
  Q_OBJECT

 public:
  explicit TcorrespondForm(QWidget* owner = nullptr);
  ~TcorrespondForm() override;

  // Takes the current selection, computes and shows the window.
  void execute();

  Tresultarea* results;
  Tgrid* summaryGrid;
  // "Scatter plot"
  TpaintBox* scatterBox;
  QComboBox* pc1Combo;
  QComboBox* pc2Combo;
  QComboBox* scaleCombo;  // "Row principal", "Column principal", "Symmetric"
  Trowcolumnchecks checks;
  Tgrid* rowScoresGrid;      // "Row scores"
  Tgrid* columnScoresGrid;   // "Column scores"
  Tgrid* rowContribGrid;     // "Row contrib."
  Tgrid* columnContribGrid;  // "Col contrib."
  // "Relay plot"
  QScrollArea* relayScrollArea;
  TpaintBox* relayBox;
  QCheckBox* invertCheck;
  QCheckBox* logCheck;

  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  // The selection (missing cells filled) and the results of the last
  // successful run.
  TmyarrayP arr;
  Tcorrespondresult result;
  bool computed = false;
  grcontextP grc, grc2;

 protected:
  // The relay bitmap follows the size of the scroll area's viewport.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* scatterpage();
  QWidget* relaypage();
  Tcascaling scaling() const;
  // A run that ended without results closes a window that has none.
  void closeifempty();
  struct Tcatables;
  static Tcatables catables(const Tcorrespondresult& r, const Tmyarray& data, Tcascaling s, QChar separator);
  void showtables(Tcatables& t);
  void fillsummary();
  // The tables of the results held in the scaling chosen.
  void fillgrid();
  void columnsplot();
  void relayplot();
  // The relay bitmap: the scroll area's size, at least 50 N + 100 wide.
  void sizerelay();
};

}  // namespace vemra
