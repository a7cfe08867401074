#pragma once
// The "Point events" window: one column of event times tested for a trend in
// the density of events and for a Poisson process (pointevents.h).

#include <QWidget>

#include <numerics/arrays.h>

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TpointeventsForm : public QWidget {
  Q_OBJECT

 public:
  explicit TpointeventsForm(QWidget* owner = nullptr);

  // Takes the selected column (a refusal keeps the earlier values and text),
  // computes and shows the window; ignored while the Monte Carlo runs go on.
  void execute();
  // Both tests on the background task, then into the result text; the Monte Carlo runs continue the
  // program's uniform stream.
  void compute();

  TarrayD vec;  // [1..N] the event times, ascending
  std::int32_t N = 0;

  Tresultarea* results;
  TmarkupText* eventsText;
  Tstandardbuttons* buttons;
  Tbusystate* busy;

 private:
  Tbackgroundtask* task;
};

}  // namespace vemra
