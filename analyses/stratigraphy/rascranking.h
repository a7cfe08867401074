#pragma once
// Ranking of biostratigraphic events observed in several wells (RASC): the
// table of wells x events (a cell is the depth at which the event was found
// in the well, 0 where it was not found; a smaller depth lies higher), the
// pair-frequency matrix, the presorting by score, the exchange method with
// its cycle breaking, and the ranges of uncertainty of the optimum sequence.
// Position 1 of a sequence is its highest event.
//
// Every array is used from index 1.

#include <QString>
#include <QStringList>

#include <cstdint>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

struct Trascoptions {
  std::int32_t kc = 1;   // well threshold: wells an event must be found in to be retained
  std::int32_t mc1 = 1;  // pair threshold of the ranking
  std::int32_t mc2 = 1;  // pair threshold of the scaling
  double tol = 0;        // tolerance of the ranking
};

// An event is found in a well when its cell is neither 0 nor empty (an empty
// or "?" cell arrives as the missing value).
inline bool rascfound(double cell) { return cell != 0 && !ismissing(cell); }

// The retained events: N columns of the selection found in at least kc of
// its M wells, in column order.
struct Trascevents {
  std::int32_t M = 0, N = 0;
  TarrayDD events;       // [1..M][1..N] depth of retained event j in well m, 0 when not found
  TarrayI eventindices;  // [1..N] column of the selection of retained event j
};
Trascevents rascevents(const Tmyarray& arr, std::int32_t kc);

// Pair frequencies of the events taken in the given order (order[p] is the
// event at place p): s[p][q] = wells in which both are found and event
// order[q] lies deeper than event order[p], plus 0.5 for each well in which
// they lie at equal depth; s[p][p] = 0. Pairs seen together in fewer than
// `threshold` wells get 0 in both directions.
TarrayDD pairfrequencies(const Trascevents& ev, const TarrayI& order, std::int32_t threshold);
// The same in retained-event order, with the pair threshold (compute_s).
TarrayDD compute_s(const Trascevents& ev, std::int32_t mc1);

// Presorting (presort): the score Ai[i] = (N - 1) / b x the sum over the b
// events j paired with i of 1, 0.5 or 0 as i lies above j in more, half or
// fewer of their common wells; rank := events by descending score (a plain
// exchange sort in which equal scores keep their order); s2 := s in that
// order. Ai ends up in the sorted order.
void presort(const TarrayDD& s, std::int32_t N, TarrayD& Ai, TarrayI& rank, TarrayDD& s2);

inline constexpr std::int32_t rascmaxexchanges = 90000;
inline constexpr std::int32_t rascmaxslots = 3000;
inline constexpr const char* rasccyclestext = "NUMBER OF CYCLES HAS EXCEEDED THE ALLOWED MAXIMUM";
inline constexpr const char* rascexchangestext = "NUMBER OF ALLOWED MATRIX TRANSFORMATIONS EXCEEDED";

struct Thayresult {
  std::int32_t exchanges = 0;  // exchanges made ("Ranking iterations:")
  std::int32_t cycles = 0;     // cycles broken ("Number of cycles:")
  QStringList warnings;        // the limit that ended the ranking early, if one did
};

// The exchange method on s2 (haymethod, after Hay's ranking of
// stratigraphic events): for each position j, the first
// event below j that lies above it in more than tol wells more is exchanged
// into j (rows and columns of s2 and the rank) and the scan starts again at
// j + 1. After 100 exchanges at one position each further exchange looks for
// a cycle in the last ten events moved into j; the weakest link of a cycle is
// cut (its two entries of s2 logged and set to 0) and the position starts
// afresh. When all positions are done the logged entries are put back.
// The ranking ends early, with the error text and nothing put back, after
// 90000 exchanges or 1500 broken cycles; s2 and rank then hold the sequence
// reached.
Thayresult haymethod(TarrayDD& s2, TarrayI& rank, std::int32_t N, double tol);

// Ranges of uncertainty (computeranges): irange[p][1] = the largest l < p
// whose event lies above the event at p in more wells (0 when none),
// irange[p][2] = the smallest h > p whose event lies below it in more wells
// (N + 1 when none).
TarrayII computeranges(const TarrayDD& s2, std::int32_t N);
// The "Range" cell of position p: a = lower - p + 1 and b = upper - p - 1
// joined by "-" ("-2-1"), empty when both are 0.
QString rangetext(const TarrayII& irange, std::int32_t p);

}  // namespace vemra
