#pragma once
// The "Network plot" window: the rows of the selection as nodes joined when
// their rescaled similarity reaches the cut-off (circular, force-directed or
// principal coordinates layout), or rows and columns as the two kinds of
// nodes of a bipartite network, with statistics of the one-mode network on a
// second tab. A refused selection or a failed recomputation keeps the
// window's selection, picture and statistics.

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

#include <kit/plotframe.h>
#include <numerics/mixeddist.h>
#include <numerics/records.h>

#include "networkplot.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

namespace vemra {

class TmarkupText;
class Tbackgroundtask;
class Tbusystate;

// A network drawn on the background task: its display list in a copy of
// the window's graph, rendered into a bitmap of the paint box's size.
struct Tnetworkdrawing {
  std::shared_ptr<grcontext> graph;
  QImage bitmap;
};

class TnetworkForm : public QWidget {
  Q_OBJECT

 public:
  explicit TnetworkForm(QWidget* owner = nullptr);

  // Takes the current selection, computes, draws and shows the window.
  void execute();
  // Recomputes for the chosen layout on the background task and redraws;
  // nothing changes after a refusal or failure, or while a recomputation
  // runs.
  void recomputeanddraw();
  // Redraws the held layout with the current options on the background
  // task, which can be stopped; nothing while a run goes on.
  void redraw();

  Tplotframe frame;
  QComboBox* corrCombo;
  QComboBox* algoCombo;
  QSpinBox* cutoffNumberBox;
  QPushButton* redrawButton;
  QCheckBox* labelsCheck;
  QCheckBox* scalenodesCheck;
  QCheckBox* edgelengthCheck;
  QSlider* nodesizeTrack;
  QLabel* nodesizeLabel;
  TmarkupText* statsText;
  Tbusystate* busy;

  TmyarrayP arr;
  Tnetworkstate state;
  QString stats;

  Tnetworkalgorithm algorithm() const;
  bool processing() const;

 private:
  void setbuttons();
  void resetbuttonsafterrun();
  // A drawing for the background task: a copy of the window's graph
  // settings (the graph made first when there is none) and a bitmap of the
  // paint box's size.
  Tnetworkdrawing newdrawing();
  // The drawing made on the task put into the window's graph and paint box.
  void showdrawing(Tnetworkdrawing& d, Tnetworkalgorithm algorithm);
  Tnetworkoptions options() const;
  void dispatch(std::shared_ptr<TmyarrayP> fresh, std::function<void()> refused);

  Tbackgroundtask* task;
};

}  // namespace vemra
