#pragma once
// The simulated-annealing search for the composite sequence of least penalty
// (conop.h): the start sequence from the first section, random neighbour
// moves that keep each FAD below its own LAD and respect the coexistence
// relation, and the cooling schedule. Every draw comes from the runtime
// generator (numerics/runtimerandom.h) in the order given below.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>

#include "conop.h"

namespace vemra {

struct Tconopschedule {
  std::int32_t steps = 300;   // cooling steps
  std::int32_t trials = 20;   // trials per step
  double T = 400;             // initial temperature
  double R = 0.95;            // cooling ratio
  QStringList warnings;       // the values replaced, in the order of the boxes
};

// The schedule from the window's boxes ("Cooling steps", "Trials per step",
// "Initial temperature", "Cooling ratio" in per cent), each invalid value
// replaced, with its warning.
Tconopschedule conopschedule(double steps, double trials, double T, double ratio);

// The run's display every tenth cooling step: `cooling` before the trials
// with the percentage done and the temperature, `cooled` after them with the
// best penalty so far. Either may be empty.
struct Tconopprogress {
  std::function<void(int percent, double T)> cooling;
  std::function<void(double best)> cooled;
};

inline constexpr const char* conopnomovetext = "No admissible move found";
// Consecutive discarded moves after which the search gives up.
inline constexpr std::int32_t conopmaxdiscards = 100000;

struct Tconopresult {
  QString refusal;        // the run stopped: nothing else is meaningful
  std::int32_t NSPC = 0, NSCT = 0;
  TarrayI BSTPRM;         // [e] position of event e in the best sequence
  double best = 0;        // its penalty
  TarrayD Thistory;       // [1..steps] temperature after each cooling step
  TarrayD Phistory;       // [1..steps] best penalty so far
  TarrayDD EVENTS;        // the placement of the best sequence (conop.h)
};

// The start sequence (positions [1..TWOSPC]): the events of section 1 in
// order of level, missing FADs at random positions below them and missing
// LADs at random positions above, then a one-pass repair of LADs found below
// the FAD of a coexisting taxon.
TarrayI conopstart(const Tconoptables& tb);

// The neighbour moves of a sequence. `next` draws a trial from the current
// sequence; false when conopmaxdiscards moves in a row were discarded.
class Tconopneighbour {
 public:
  explicit Tconopneighbour(const Tconoptables& tb);
  // Marks the current sequence as free of coexistence violations: trials
  // then need only check the pairs of the moved event.
  void violationfree() { clean_ = true; }
  bool next(const TarrayI& current, TarrayI& trial);

 private:
  bool admissible(const TarrayI& trial, std::int32_t moved) const;
  const Tconoptables& tb_;
  TarrayI atposition_;
  bool clean_ = false;
};

// The run: tables, start, annealing, and the placement of the best sequence
// evaluated last.
Tconopresult simana(const Tmyarray& arr, const Tconopschedule& schedule, const Tconopprogress& progress = {});

}  // namespace vemra
