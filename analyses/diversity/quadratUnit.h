#pragma once
// The "Quadrat richness" window: Chao 2, the jackknifes and the bootstrap
// estimator of the taxa in rows over the quadrats in columns (quadrat.h).

#include <QWidget>

#include <numerics/records.h>

namespace vemra {

class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TquadratForm : public QWidget {
  Q_OBJECT

 public:
  explicit TquadratForm(QWidget* owner = nullptr);

  // Takes the selection (a refusal keeps the earlier one and its text),
  // computes and shows the window.
  void execute();
  // Writes the estimates of the held selection.
  void compute();

  TmyarrayP arr;
  Tresultarea* results;
  TmarkupText* richnessText;
  Tstandardbuttons* buttons;
};

}  // namespace vemra
