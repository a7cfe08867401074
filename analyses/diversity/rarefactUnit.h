#pragma once
// The "Individual rarefaction" window: rarefaction curves of the samples
// (rarefaction.h) with their confidence bands, or all samples at the
// largest size they share, and the "Numbers" table.

#include <QWidget>

#include <numerics/records.h>
#include <plots/plotframe.h>

#include "rarefaction.h"

class QCheckBox;
class QComboBox;

namespace vemra {

class Tgrid;

class TrarefactForm : public QWidget {
  Q_OBJECT

 public:
  explicit TrarefactForm(QWidget* owner = nullptr);

  // Takes the selection (a refusal keeps the earlier one and its results),
  // computes and shows the window.
  void execute();
  // Computes from the held selection with the current step option; a
  // refusal keeps the earlier results (false then).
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

 private:
  // The computation of a selection, or nothing after the refusal's message.
  bool computefrom(const Tmyarray& a, Trarefaction& found) const;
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
