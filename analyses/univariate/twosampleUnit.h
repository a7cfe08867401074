#pragma once
// The two-sample tests window ("Two-sample tests"): eight tabs of tests of
// two independent samples (two columns, or one column split by a group
// column of two labels). The Mood median test runs on the user-interface
// thread; the seven other tests run on one background task, and each
// "Recompute" button reruns its tab's test on a task of its own, on the
// samples of the last execute with the current number boxes. The tests are
// the functions of twosampletests.h, their texts those of twosampletabs.h.

#include <QWidget>

#include <array>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include <numerics/records.h>

#include "twosampletests.h"

class QPushButton;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class TmarkupText;
class Tpersona;
class Tresultarea;
class Tstandardbuttons;

// The tabs, in order.
enum Ttwosampletabindex : int {
  twosampleT,
  twosampleF,
  twosampleMann,
  twosampleMood,
  twosampleKS,
  twosampleAnderson,
  twosampleEpps,
  twosampleCV,
  twosampletabcount
};

class TtwosampleForm : public QWidget {
  Q_OBJECT

 public:
  explicit TtwosampleForm(QWidget* owner = nullptr);

  // Takes the two samples of the selection (a refused selection keeps the
  // samples, texts and notes of the last run), shows the window, runs the
  // Mood test and starts the other tests on a background task. Does nothing
  // while a task runs.
  void execute();
  bool processing() const;

  Tresultarea* resultTabs;
  std::array<TmarkupText*, twosampletabcount> texts;  // t_HTMLText ... cvar_HTMLText
  QSpinBox* ttest_bootN_Number;
  QSpinBox* ttest_permN_Number;
  QSpinBox* ftest_permN_Number;
  QSpinBox* mwtest_permN_Number;
  QSpinBox* kstest_permN_Number;
  QSpinBox* cv_bootN_Number;
  QPushButton* computeButton;  // "t test"
  QPushButton* F_computeButton;
  QPushButton* mann_computeButton;
  QPushButton* ks_computeButton;
  QPushButton* cvar_computeButton;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;
  Tpersona* persona;

  // The selection of the last run and its samples; the window owns them.
  TcolumnsP columns;
  Ttwosamples samples;
  // The persona's note of each tab (oltra_ttest ... oltra_coeffvar).
  std::array<QString, twosampletabcount> notes;

 private:
  Ttwosampleoptions options() const;
  // Runs the tests of the listed tabs on a background task.
  // stopped: what a stopped run restores.
  void runtests(const std::vector<int>& tabs, std::function<void()> stopped = {});
  QWidget* strip(std::initializer_list<std::pair<const char*, QSpinBox*>> boxes, QPushButton* button);
};

}  // namespace vemra
