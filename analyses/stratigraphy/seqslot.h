#pragma once
// Sequence slotting (Gordon and Reyment 1979): two stratigraphic sequences
// of samples merged into one combined sequence that keeps the order within
// each and has the smallest sum of dissimilarities between neighbours (the
// combined path length, CPL), found by dynamic programming over the states
// "A_1..A_i and B_1..B_j placed, ending with A_i" (EA) or "... with B_j"
// (EB), under optional constraints that forbid states.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include <numerics/records.h>

namespace vemra {

// The dissimilarities of the "Similarity index" list, in its order.
enum Tslotindex : int {
  sloteuclidean,
  slotchord,
  slotmanhattan,
  slotbraycurtis,
  slotcosine,
  slotmorisita,
  slothorn,
  slotcorrelation,
  slotdice,
  slotjaccard,
  slotochiai,
  slotkulczynski,
  slotsimpson,
  slothamming
};
// The list's item texts.
QStringList slotindexnames();

// The value of an undefined dissimilarity.
inline constexpr double slotundefined = 2147483647.0;

// The last column, counting down from the selection's last, that holds a
// value in rows first..last; 0 when none does.
std::int32_t findN(const Tmyarray& a, std::int32_t first, std::int32_t last);

// The dissimilarity `index` between rows r and s over columns 1..C (a column
// used when neither row misses it), of the values times `unit` (a power of
// two: exact), or slotundefined. Values equal within rounding differ by
// nothing (valuedifference), a cosine, Morisita overlap or correlation
// within rounding of 1 is 1, and a row of values equal within rounding has
// a correlation distance of 1: rows equal in exact arithmetic are at 0.
double pairdist(const Tmyarray& a, std::int32_t r, std::int32_t s, int index, std::int32_t C, double unit = 1);

// One sample of the combined sequence: of B (or A), its index in its sequence.
struct Tslotsample {
  bool b = false;
  std::int32_t index = 0;
};

struct Tslotting {
  QString refusal;          // the message that stopped the computation, empty when done
  QStringList disregarded;  // one line per constraint row disregarded, in row order
  double CPL = 0;           // in the data's unit
  double delta = 0;                         // 2 CPL / (sum alpha + sum beta) - 1
  bool deltadefined = false;                // false when the sequences' own path lengths sum to 0
  std::vector<Tslotsample> sequence;        // positions 1..M + N at 0..M + N - 1
  bool roundoff = false, multiple = false;  // the traceback's residual flags
};

// Slots A (rows 1..M) and B (rows M + 1..M + N) under the constraint rows
// M + N + 1..M + N + M3 (code, i, j in columns 1, 2, 3, truncated). Forbidden
// states are infinitely costly and never recomputed; the constraints are
// inconsistent when the optimum cannot avoid one ("Specified constraints are
// inconsistent"). The dissimilarities, the path lengths and the tracer's
// tolerances are taken in a unit: 1 for Horn's index (of counts), else the
// power of two that brings the largest magnitude into [0.5, 1), so that the
// tolerances (0.0001) are relative to the data and squares of values near
// 1E-298 or 1E140 stay within the range of numbers; the lengths and delta
// are those of the data in their own unit, exactly; delta is 0 where 2 CPL
// equals the own path lengths within rounding. An undefined step within
// A or B is refused ("No common
// values in rows " + name + " and " + name).
Tslotting seqslot(const Tmyarray& a, std::int32_t M, std::int32_t N, std::int32_t M3, std::int32_t C, int index);

}  // namespace vemra
