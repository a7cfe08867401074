#pragma once
// The correlation window ("Correlation"): one correlation statistic for
// every pair of the selected columns, shown as a square table and as a
// correlation-matrix plot. The statistics come from correlationcompute; a
// refused selection or a failed computation leaves the held selection,
// table and plot as they were.

#include <QWidget>

#include <functional>
#include <memory>

#include <graph/grcontext.h>
#include <kit/preparedgrid.h>
#include <numerics/records.h>

#include "correlation.h"
#include "correlationplot.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class TcorrelationForm : public QWidget {
  Q_OBJECT

 public:
  explicit TcorrelationForm(QWidget* owner = nullptr);
  ~TcorrelationForm() override;

  // Takes the current selection, computes and shows the window.
  void execute();
  // Computes again from the held selection; the table and plot follow only
  // when the computation succeeds.
  void recalc();
  void filltable();
  void columnsplot();

  Tresultarea* results;
  QGroupBox* corrGroup;
  QRadioButton *pearsonRadio, *spearmanDRadio, *spearmanRSRadio, *kendallRadio, *polyserialRadio, *partialRadio,
      *phiRadio, *tetraRadio;
  QGroupBox* tableGroup;
  QRadioButton *stat_and_pRadio, *statisticRadio, *pRadio, *permutRadio, *BayesRadio;
  QCheckBox* bonfCheck;
  Tgrid* corrGrid;
  QGroupBox* sigGroup;
  QRadioButton *pnoneRadio, *pcrossRadio, *pblankRadio, *ppinkRadio;
  QCheckBox *diagonalCheck, *lowerCheck, *ellipseCheck, *pointsCheck, *numbersCheck;
  TpaintBox* matrixBox;
  Tstandardbuttons* buttons;
  Tbusystate* busy;

  // The selection and the results of the last successful computation.
  std::shared_ptr<const Tmyarray> arr;
  Tcorrelations result;
  grcontextP grc;

 private:
  QWidget* tablepage();
  QWidget* plotpage();
  Tcorrstatistic statistic() const;
  // The "Table format" choice and "Bonferroni correction".
  enum class Tcorrtableformat { statandp, statistic, p, permutation, bayes };
  struct Tcorrtableoptions {
    Tcorrtableformat format = Tcorrtableformat::statandp;
    bool bonferroni = false;
    bool operator==(const Tcorrtableoptions&) const = default;
  };
  Tcorrtableoptions tableoptions() const;
  static Tpreparedgrid correlationtable(const Tmyarray& data, const Tcorrelations& found, const Tcorrtableoptions& o,
                                        QChar separator);
  Tcorrplotoptions plotoptions() const;
  // The matrix plot's graph, made on first use.
  grcontext& plotgraph();
  // Computes from the selection and draws its matrix plot on the background
  // task; taken(found) then shows the results and the plot is put in, or the
  // error box comes instead.
  void compute(std::shared_ptr<const Tmyarray> selection, const std::function<void(Tcorrelations&)>& taken);
  void statisticChange(QRadioButton* radio, bool checked);
  void permutChange(bool checked);
  void enablebonferroni();

  Tbackgroundtask* task;
};

}  // namespace vemra
