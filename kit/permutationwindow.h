#pragma once
// The frame of the permutation test windows (one-way ANOSIM and PERMANOVA,
// the dispersion test, the two-way tests): a result area whose "Summary"
// text has the options of permutationpanel at its right, the standard
// buttons and the busy state under it, with the background task on which the
// windows run their tests. A window adds its own pages after the constructor
// and then calls finishframe; the options' button calls compute.
//
//   TxxxForm::TxxxForm(QWidget* owner) : Tpermutationwindow(owner, {caption, ...}) {
//     pairs = addpairwisetab(*results, ...);   // pages after "Summary"
//     finishframe();                            // buttons and busy state under them
//   }

#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

#include <numerics/records.h>

class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tdistancecombo;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class Tpermutationwindow : public QWidget {
  Q_OBJECT

 public:
  // Takes the current selection when it passes the window's checks (a
  // refused one keeps what the window held) and shows the window; a window
  // that computes on opening computes then. Ignored during a run.
  void execute();
  // The test on the held selection with the current settings.
  virtual void compute() = 0;

  Tresultarea* results;
  TmarkupText* summaryText;
  Tdistancecombo* corrCombo;
  QSpinBox* nNumber;
  QPushButton* recomputeButton;
  Tstandardbuttons* buttons = nullptr;
  Tbusystate* busy = nullptr;
  Tbackgroundtask* task = nullptr;

  TmyarrayP arr;  // the selection

 protected:
  struct Tframe {
    QString caption;
    QSize size;
    QString helppage;
    int minimum, maximum;  // of the permutation count
    // Computes on execute: the button reads "Recompute" and the summary
    // "Computing ..." until the first result. Otherwise the button reads
    // "Compute" and the empty summary asks for it.
    bool computeonopen;
    // The checks of a selection: the first refusal, or nothing.
    std::function<QString(const Tmyarray&)> refusal;
    // During a run "Close" is disabled; otherwise it stays enabled (closing
    // is refused all the same).
    bool disableclose = true;
  };
  Tpermutationwindow(QWidget* owner, Tframe frame);

  // Puts the standard buttons and the busy state under the pages added, and
  // makes the task.
  // During a run the whole options column is disabled, the test reading
  // every option in it.
  void finishframe();
  // Called when execute has taken a new selection, before the window shows.
  virtual void accepted() {}

  // The options column: a window's own boxes go in before the button.
  QVBoxLayout* optionscolumn;

 private:
  Tframe frame_;
  QWidget* optionspanel_;
};

}  // namespace vemra
