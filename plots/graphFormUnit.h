#pragma once
// The "Graph" window: the selected columns as series against their row
// position, or the selected rows against their column position ("Plot
// rows"), drawn by graphplot() (graphplot.h) in the plot window frame.
// A refused selection keeps the window's selection, graph and settings.

#include <QWidget>

#include <memory>

#include <kit/plotframe.h>

#include "graphplot.h"

class QCheckBox;

namespace vemra {

class TgraphForm : public QWidget {
  Q_OBJECT

 public:
  explicit TgraphForm(QWidget* owner = nullptr);

  // Takes the current selection, draws it and shows the window.
  void execute();
  // Draws the held selection with the current options.
  void columnsplot();

  Tplotframe frame;
  // "Plot style"
  QCheckBox* lineCheck;
  QCheckBox* pointsCheck;
  QCheckBox* silhouetteCheck;
  QCheckBox* barsCheck;
  QCheckBox* stepsCheck;
  QCheckBox* stemsCheck;
  QCheckBox* logCheck;
  QCheckBox* avgCheck;
  QCheckBox* xlabelsCheck;    // "Row labels"
  QCheckBox* labelcolorCheck; // "Label colors", enabled while "Row labels" is checked
  QCheckBox* flipCheck;
  QCheckBox* rowsCheck;       // "Plot rows"

  // The selection of the last accepted execute.
  std::unique_ptr<Tgraphdata> data;

 private:
  Tgraphoptions options() const;
  // "Plot rows" and "Row labels" as the new selection allows them.
  void enableoptions();
};

}  // namespace vemra
