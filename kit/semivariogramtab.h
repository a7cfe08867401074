#pragma once
// The "Semivariogram" tab of the windows that fit a semivariogram model to
// binned point pairs (the modern analogue technique and gridding windows):
// the paint box beside "Model:", "Nugget:", "Range:", "Scale:", "Optimize",
// "SSerror:", "Bins:", the "Plot" choice of "Semivariogram" or "Distance
// counts" and "Graph settings". The window owns the pairs; the tab holds the
// model, the bin count and the graph.

#include <QList>
#include <QSize>

#include <cstdint>
#include <functional>

#include <graph/grcontext.h>
#include <numerics/arrays.h>
#include <numerics/semivariogram.h>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QString;
class QWidget;

namespace vemra {

class TpaintBox;

class Tsemivariogramtab {
 public:
  // The page with a paint box of the given bitmap size; "Bins:" 1 to
  // maxbins, 10 at first.
  Tsemivariogramtab(QWidget* owner, QSize bitmap, int maxbins);
  ~Tsemivariogramtab();
  Tsemivariogramtab(const Tsemivariogramtab&) = delete;
  Tsemivariogramtab& operator=(const Tsemivariogramtab&) = delete;

  QWidget* page;
  TpaintBox* PaintBox;
  QComboBox* modelCombo;
  QLineEdit* nuggetNumber;
  QLineEdit* rangeNumber;
  QLineEdit* scaleNumber;
  QPushButton* optimButton;
  QLabel* r2Label;  // "SSerror:"
  QSpinBox* binsNumber;
  QRadioButton* semiRadio;
  QRadioButton* countRadio;
  QPushButton* graphsetButton;
  grcontextP grc;

  Tsemiparameters semi;
  std::int32_t numbins = 10;

  // Wires the controls, each change run through `schedule` (the window's
  // busy state): the model, the plot choice, a typed nugget or scale, a
  // typed range above 0 (0 or less, or a text that is no number, is
  // ignored) and a bin count set semi or numbins and call redraw; "Optimize"
  // calls optimize.
  void connectcontrols(QWidget* owner, const std::function<void(std::function<void()>)>& schedule,
                       std::function<void()> redraw, std::function<void()> optimize);
  // The controls whose values a run of the window reads or its hand-back
  // replaces: the model, its parameters, the bin count and "Optimize". The
  // window's busy state disables them.
  QList<QWidget*> runcontrols() const;
  // Writes nugget, range and scale into their boxes.
  void showparameters(const std::function<QString(double)>& text);
  // Draws the model chosen in "Model:" as 100 red segments from 0 to maxx
  // with the bins as blue dots, or the blue histogram of `distances()` in
  // numbins bins from 0 to maxx; "SSerror:" gets the squared differences of
  // the bins from the model, written by sserrortext. The axes start at 0.
  void plot(QWidget* owner, const std::function<void()>& rebuild, const Tsemibins& bins, double maxx,
            const std::function<TarrayD()>& distances, const std::function<QString(double)>& sserrortext);
  // "Optimize"'s result: one message for fits without F or a failed
  // decomposition, the model chosen in "Model:" (without a redraw) and the
  // parameters with 6 significant digits in the locale's format.
  void takeoptimum(const Tsemioptimum& best);
};

}  // namespace vemra
