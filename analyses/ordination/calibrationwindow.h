#pragma once
// The parts the calibration windows (modern analogue technique, weighted
// averaging, WA-PLS) share: taking and checking the selection, the plot page
// of observed against estimated values with its check boxes and value
// labels, and the "Reconstructions" and "Cross validation" tables.

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

#include <graph/grcontext.h>

#include <kit/ordinationscatter.h>
#include <kit/ordinationwindow.h>
#include <numerics/records.h>

#include "calibration.h"

class QCheckBox;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace vemra {

class Tbusystate;
class Tgrid;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

// What a calibration window asks of its selection.
enum class Tcalibrationkind {
  analogues,          // downcore rows required
  weightedaveraging,  // downcore rows optional; every modern row and taxon with some abundance
};

// The current selection split into modern and downcore rows, or nullptr once
// the selection's message or the refusal of splitcalibration (and, for
// weighted averaging, of calibrationtotalrefusal) has been shown as an
// error. A refusal of the split closes the window, so that no result of an
// earlier selection stays beside it. Without downcore rows, for weighted
// averaging, the record is returned with split.nodowncore set: the window
// warns once its run has succeeded (warnnodowncore), so that a run shows one
// message.
TmyarrayP fetchcalibration(Tcalibrationkind kind, Tcalibrationsplit& split, QWidget& window);
// Shows the refusal of the window's own checks of a new selection and
// closes the window, as fetchcalibration does with the split's.
void refusecalibration(const QString& refusal, QWidget& window);

// The warning "No downcore samples specified" when the split has none.
void warnnodowncore(const Tcalibrationsplit& split);

// The "Plot" tab: the paint box, then in its column "Row labels",
// "95% ellipses", "Convex hulls" and the "R2:" value label; the window adds
// its own controls to column.
struct Tcalibrationplotpage {
  QWidget* page = nullptr;
  TpaintBox* box = nullptr;
  Toverlaychecks overlays;
  QLabel* r2Label = nullptr;
  QVBoxLayout* column = nullptr;
};
Tcalibrationplotpage calibrationplotpage(QWidget* owner);

// Draws observed against estimated values on the tab's paint box
// (plotreconstruction) and shows r^2 in the given format beside "R2:"
// (nothing after a zero variance, and false).
bool calibrationplot(Tcalibrationplotpage& tab, grcontextP& grc, QWidget* owner, const std::function<void()>& rebuild,
                     const Tmyarray& data, const TarrayD& observed, const TarrayD& estimated,
                     const std::function<QString(double)>& format);

// The frame of the weighted-averaging windows: the "Plot" tab with the
// window's controls at the top of its column and "RMSE:" and "RMSEP:" under
// "R2:", the "Optima", "Reconstructions" and "Cross validation" tables, the
// standard buttons with "Graph settings" of graph, and the busy state, which
// disables "Close" and the controls. The check boxes redraw through replot.
struct Tcalibrationframe {
  Tresultarea* results = nullptr;
  Tcalibrationplotpage plottab;
  QLabel* rmseLabel = nullptr;
  QLabel* rmsepLabel = nullptr;
  Tgrid* optimaGrid = nullptr;
  Tgrid* reconGrid = nullptr;
  Tgrid* crossvalGrid = nullptr;
  Tstandardbuttons* buttons = nullptr;
  Tbusystate* busy = nullptr;
};
Tcalibrationframe calibrationframe(QWidget* window, const QList<QWidget*>& controls, const QString& helppage,
                                   const grcontextP& graph, const std::function<void()>& replot);
// Empties the frame's value labels and tables and leaves the plot white: a
// run without results.
void clearcalibration(Tcalibrationframe& frame);

// A value through myfloat, or "?" for calibrationundefined (no estimate) and
// a value that is not finite (an error of no estimates).
QString calibrationvalue(double value, int precision, int digits);

// "Reconstructions": header "Sample" and the first column's name, then one
// row per downcore row (data rows nmod + 1..nmod + npal) with its name and
// estimate (myfloat, precision 4, digits 2); with bootstrap, a third column
// "Bootstrap RMSEP" left empty for the bootstrap.
void fillcalibrationrecon(Tgrid& g, const Tmyarray& data, std::int32_t nmod, std::int32_t npal,
                          const TarrayD& estimates, bool bootstrap);
// "Cross validation": header empty, the first column's name, "Reconstructed",
// "Residual"; one row per modern row: name, observed, estimate, estimate -
// observed (myfloat, precision 5, digits 2; "?" where no estimate; 0 within
// rounding of the observed values' largest magnitude).
void fillcalibrationcrossval(Tgrid& g, const Tmyarray& data, std::int32_t nmod, const TarrayD& observed,
                             const TarrayD& estimates);

}  // namespace vemra
