#pragma once
// The controls of a histogram on a plot page: "Bins:" (1 to 1000), "Start:"
// and "End:" (numbers shown in the locale's format, typed with either
// decimal mark), optionally "Fit normal" and "Kernel density", and "Flip
// axes", appended to the page's column of controls in that order. What the
// user changes is stored and redraws the plot; what the window writes with
// setvalues redraws nothing.
//
//   histogram = new Thistogramcontrols(column, true, [this] { columnsplot(); });
//   histogram->setvalues(histbins(values), lo, hi, lotext, hitext);  // no redraw
//   ... plothistogram(g, values, 0, 1, colour, histogram->numbins, histogram->startbin,
//                     histogram->endbin, ...);

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class QCheckBox;
class QLineEdit;
class QSpinBox;
class QVBoxLayout;

namespace vemra {

class Thistogramcontrols : public QObject {
  Q_OBJECT

 public:
  // curves: with "Fit normal" and "Kernel density". redraw: the window's plot
  // routine.
  Thistogramcontrols(QVBoxLayout* column, bool curves, std::function<void()> redraw);

  QSpinBox* binsSpin;
  QLineEdit* startEdit;
  QLineEdit* endEdit;
  QCheckBox* normalCheck = nullptr;  // "Fit normal", with curves
  QCheckBox* kernelCheck = nullptr;  // "Kernel density", with curves
  QCheckBox* flipCheck;              // "Flip axes"

  // The histogram's bins and range: set by the user in the controls (a text
  // that does not read as a number is ignored) or by setvalues.
  std::int32_t numbins = 1;
  double startbin = 0, endbin = 0;

  // Writes the bins (held to 1..1000) and the range into the controls, the
  // range as the texts given, without redrawing.
  void setvalues(std::int32_t bins, double start, double end, const QString& starttext, const QString& endtext);
  // Enables "Bins:", "Start:" and "End:", and with curves also the two
  // curve boxes.
  void setenabled(bool enabled, bool curves);

 private:
  void edited(QLineEdit* edit, double& value);

  std::function<void()> redraw_;
  bool writing_ = false;  // setvalues is writing the controls
};

}  // namespace vemra
