#pragma once
// The "Graph of means" tab of the two-way ANOVA windows: the paint box with
// the graph of cell means and its panel ("Flip axes", "Factor order"). The
// window tells the tab where its means come from; the tab draws them
// (columnsplot, also the graph's plotcallback) whenever its own controls
// change.

#include <QWidget>

#include <functional>

#include <graph/grcontext.h>

#include "meansgraph.h"

class QCheckBox;
class QRadioButton;

namespace vemra {

class TpaintBox;

class Tmeanstab : public QWidget {
  Q_OBJECT

 public:
  // owner: the window that owns the graph's preferences; data: the means to
  // draw (called at every drawing); size: the bitmap's first size.
  Tmeanstab(QWidget* owner, std::function<Tmeansgraphdata()> data, QSize size);
  ~Tmeanstab() override;

  // Rebuilds and renders the graph (made at the first call).
  void columnsplot();

  TpaintBox* meansBox;
  QCheckBox* flipCheck;  // "Flip axes"
  QRadioButton* ARadio;  // "Factor A"
  QRadioButton* BRadio;  // "Factor B"
  grcontextP grc;

 private:
  QWidget* owner_;
  std::function<Tmeansgraphdata()> data_;
};

}  // namespace vemra
