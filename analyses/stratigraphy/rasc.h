#pragma once
// Ranking-scaling of biostratigraphic events as one computation: the
// retained events, their optimum sequence with its ranges of uncertainty
// (rascranking.h) and the scaling of that sequence (rascscaling.h).

#include <functional>

#include <numerics/records.h>

#include "rascranking.h"
#include "rascscaling.h"

namespace vemra {

struct Trascresult {
  Trascevents ev;
  TarrayDD s;       // pair frequencies in retained-event order
  TarrayD Ai;       // presorting scores, in presorted order
  TarrayI rank;     // rank[p]: retained event at position p of the optimum sequence
  TarrayDD s2;      // pair frequencies in the order of rank
  Thayresult hay;
  TarrayII irange;  // ranges of uncertainty
  Tscaling scaling;
};

inline constexpr const char* rasctoofewtext = "At least two events must be retained";

// Ranks and scales the events of the selection (rows wells, columns events,
// cells depths). With fewer than two retained events only `ev` is filled.
// progress, when given, hears the percentage done after each stage.
Trascresult rasc(const Tmyarray& arr, const Trascoptions& options, const std::function<void(int)>& progress = {});

}  // namespace vemra
