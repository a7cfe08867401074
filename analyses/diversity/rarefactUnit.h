#pragma once
// The "Individual rarefaction" window: rarefaction curves of the samples
// (rarefaction.h) with their confidence bands, or all samples at the
// largest size they share, and the "Numbers" table.

#include <QWidget>

#include <functional>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "rarefaction.h"

class QCheckBox;
class QComboBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;

// The options the "Numbers" table is written with: the positions in "Index",
// "95% confidence" and the standard-error choice above the table, and the
// decimal separator.
struct Trarefactview {
  int index = 0, confidence = 0, sigmas = 0;
  QChar separator;
  bool operator==(const Trarefactview&) const = default;
};

class TrarefactForm : public QWidget {
  Q_OBJECT

 public:
  explicit TrarefactForm(QWidget* owner = nullptr);
  ~TrarefactForm() override;

  // Takes the selection (a refusal keeps the earlier one and its results),
  // shows the window and computes on a background task; the selection and
  // its results replace the earlier ones once computed, and a stop keeps
  // the earlier ones.
  void execute();
  // Starts computing the held selection with the current step option; a
  // refusal keeps the earlier results (false then), and so does a stop. The
  // "Step by one" box then sets itself back after a stop, and after a
  // refusal stays as set with the results emptied.
  bool compute();
  void columnsplot();
  void fillgrid();

  TmyarrayP arr;
  Trarefaction result;
  bool computed = false;

  Tplotframe frame;
  QComboBox* sampleCombo;
  QComboBox* indexCombo;
  QComboBox* confCombo;
  QCheckBox* oneNCheck;
  QCheckBox* onestepCheck;
  QComboBox* gridCombo;
  Tgrid* rarefactionGrid;
  Tbusystate* busy;
  Tbackgroundtask* task;

 private:
  // Whether the selection can be computed with the current step option;
  // false after the refusal's message.
  bool acceptable(const Tmyarray& a) const;
  // Computes the counts of `a` with the current step option on the task,
  // with their table: handback(results) once computed, then the table shown,
  // or stopped() after a stop.
  void start(const Tmyarray& a, const std::function<void(Trarefaction&)>& handback,
             const std::function<void()>& stopped = {});
  Trarefactview currentview() const;
  // The results of a new selection, held with it.
  void takeselection(TmyarrayP fresh, Trarefaction& found);
  // "Step by one" back to the step of the results shown.
  void keepstep();
  void onestepCheckChange();
  void oneNCheckChange();
  void indexComboChange();
  // The plotted value of row k of sample i by the index chosen.
  double indexvalue(std::int32_t k, std::int32_t i) const;
  // SE of row k of sample i by the confidence chosen (0 for "None").
  double standarderror(std::int32_t k, std::int32_t i) const;
  // The two plots; false when they have nothing to draw.
  bool smallestNplot(grcontext& g);
  bool curvesplot(grcontext& g);
};

}  // namespace vemra
