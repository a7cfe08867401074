#pragma once
// Constrained optimisation of a composite sequence: the tables built once per
// run from a selection of sections (rows) x taxa (FAD, LAD column pairs), the
// coexistence relation that constrains the search, and the penalty of one
// candidate sequence. Each section places the events of the sequence at its
// own levels, greedily from the top, and charges every misfit in level units
// (an extended range its length, a shortened observed range 77 times as much).
// After Kemple, Sadler & Strauss (1995), "Extending graphic correlation to
// many dimensions: stratigraphic correlation as constrained optimization".

#include <QString>

#include <cstdint>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

// The Shell sort of this window: L[1..n] := 1..n ordered by key[L[i]],
// ascending. The first gap is 2^floor(log2 n) - 1, halved after each pass; a
// pass exchanges when key[L[i]] > key[L[i+g]] and then sinks the moved index
// past keys >= its own. Not stable: the order of equal keys is this
// procedure's, and the start sequence and section tables depend on it.
void conopasort(const double* key, std::int32_t n, std::int32_t* L);

// The penalty factor for shortening an observed range.
inline constexpr std::int32_t conoplarge = 77;

// The refusals of a selection before a run.
QString conoprefusal(const Tmyarray& arr);

class Tconoptables {
 public:
  // Reads the selection and builds every table. A section without an observed
  // event stops the building: refusal() is then "I>TWOSPC".
  explicit Tconoptables(const Tmyarray& arr);

  const QString& refusal() const { return refusal_; }  // empty when every table was built

  // Total penalty of the sequence perm[1..TWOSPC] (the position of each event,
  // 1 the lowest). Afterwards EVENTS describes this sequence: row r (top
  // first) holds taxon, type, the last section's target level and row, the
  // placed row there, and in column 5 + s the placed level in section s.
  double FNABR(const std::int32_t* perm);

  std::int32_t NSCT = 0, NSPC = 0, TWOSPC = 0, NOBS = 0;
  TarrayDD A, B;       // [t][s] FAD and LAD levels, 0 when not observed
  TarrayII EXIST;      // [t][1] FAD observed somewhere, [t][2] LAD
  TarrayDD W1, W2;     // [t][s] weight of the FAD and LAD: 1 when observed in s
  TarrayII COEXST;     // [j][k] 1 when the two taxa lived at the same time
  TarrayI NSE;         // [s] number of observed events of section s
  TarrayII SCTTAXON;   // [s][r] taxon of row r of section s (lowest first)
  TarrayII SCTTYPE;    // [s][r] 1 FAD, 2 LAD
  TarrayDD SCTLEVEL;   // [s][r] its level
  TarrayD LOL, HOF;    // [s] level of the lowest LAD and of the highest FAD
  TarrayI LOLROW, HOFROW;
  TarrayII ROWREF;     // [t][2s-1] target row of the FAD of t in s, [t][2s] of its LAD
  TarrayDD EVENTS;     // [r][1 .. 5 + NSCT]

 private:
  void read(const Tmyarray& arr);
  void BBSCT();
  void FTGTS();
  void BROREF();
  void BCOXST();
  void BVENT(const std::int32_t* perm);
  void BTGT(std::int32_t s);
  double PLACES(std::int32_t s);
  double EPEN(std::int32_t r, double L) const;
  double DPPEN(std::int32_t r, std::int32_t first, double level) const;

  QString refusal_;
  TarrayD acc_;         // [row] penalty accumulator of the section being placed
  TarrayI atposition_;  // [p] event at position p of the sequence evaluated
  // The event rows of the sequence evaluated, contiguous for the placement
  // loop: taxon, FAD or not, and in the section being placed the target
  // row, target level, weight and placed row.
  TarrayI rowtaxon_, rowtarget_, rowplaced_;
  TarrayByte rowfad_;
  TarrayD rowlevel_, rowweight_;
};

}  // namespace vemra
