#pragma once
// The one-sample tests window ("One-sample tests"): one selected column
// tested against a typed value on four tabs (t test, Wilcoxon signed-rank
// test, single case, binomial proportion). execute only takes the column;
// each tab's "Compute" runs its test (onesample.h) on the values held, on
// the window's background task.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

#include <numerics/records.h>

class QLineEdit;
class QPushButton;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TonesampleForm : public QWidget {
  Q_OBJECT

 public:
  explicit TonesampleForm(QWidget* owner = nullptr);

  // Takes the single selected column (a refused selection keeps the column
  // and texts of the last run), shows the window, empties the four texts and
  // sets the proportion to 0.5. Runs no test.
  void execute();

  void ttest();
  void wilcoxontest();
  void singletest();
  void binomtest();

  Tresultarea* results;
  TmarkupText* t_HTMLText;
  TmarkupText* wilcox_HTMLText;
  TmarkupText* single_HTMLText;
  TmarkupText* binom_HTMLText;
  QLineEdit* meanEdit;
  QLineEdit* medianEdit;
  QLineEdit* singleEdit;
  QLineEdit* binomEdit;
  QPushButton* tcomputeButton;
  QPushButton* wilcox_computeButton;
  QPushButton* single_computeButton;
  QPushButton* binom_computeButton;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  // The selection of the last run and its column's values; the window owns them.
  TcolumnsP columns;
  std::shared_ptr<const TarrayD> vec;  // [1..N]
  std::int32_t N = 0;

 private:
  void computetab(TmarkupText* text, std::function<QString(const TarrayD&, QChar)> test);
  TmarkupText* addtab(const char* caption, const char* label, QLineEdit*& edit, QPushButton*& button);
};

}  // namespace vemra
