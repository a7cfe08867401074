#pragma once
// The path bounds of the network algorithm for Fisher's exact test (Mehta and
// Patel, in the form of FEXACT, ACM TOMS Algorithm 643). A subtable is given
// by its row totals and column totals (equal sums); a completion is a table of
// counts with those margins, and its path length is -sum ln(cell!).
// f3xact finds the longest path exactly, by dynamic programming over the rows;
// exactshortest searches for the shortest one, placing the largest possible
// count at every step. Both subtract what they find from a value passed in.
//
// Vectors are used from index 1 and may start inside a longer vector:
// intsfrom(v, p, count)[1] is v[p]. lnfact[i] = ln i! for every i needed.

#include <QString>

#include <cstdint>

#include "arrays.h"

namespace vemra {

using Tintview = Trowref<std::int32_t>;
using Tconstintview = Trowref<const std::int32_t>;

// count elements of v from position from, used from index 1.
Tintview intsfrom(TarrayI& v, std::ptrdiff_t from, std::ptrdiff_t count);
Tconstintview intsfrom(const TarrayI& v, std::ptrdiff_t from, std::ptrdiff_t count);

// Work space of f3xact for subtables of up to maxside rows and columns: the
// node hash table (two halves of 200 slots: keys, values and the list of
// occupied slots of each half) and the row, column and per-level vectors.
struct Tlongestwork {
  explicit Tlongestwork(std::int32_t maxside);
  Tvector<std::int64_t> key;
  TarrayD stv;
  TarrayI itc;
  TarrayI iro, ico, it, lb, nu, nr, nt;
  TarrayD alen;
};

// Work space of exactshortest: per level the row and column totals in
// descending order, their counts, the path value so far and the choice state.
struct Tshortestwork {
  explicit Tshortestwork(std::int32_t maxside);
  TarrayII rows, cols;
  TarrayI nrstk, ncstk, lstk, mstk, nstk;
  TarrayD ystk;
};

// dlp := dlp - min over all completions of sum ln(cell!), for nrow ascending
// row totals irow and ncol ascending column totals icol with total mm. Closed
// forms for one row or column, 2 x 2 tables and nearly even spreads
// (exactspecial); otherwise row by row over the distinct sets of remaining
// column totals, 200 per row at most. When they do not fit: message "Stack
// length exceeded in f3xact. This problem should not occur.", error := true
// and dlp unchanged.
void f3xact(std::int32_t nrow, Tconstintview irow, std::int32_t ncol, Tconstintview icol, double& dlp,
            std::int32_t mm, const TarrayD& lnfact, Tlongestwork& work, double tol, QString& message, bool& error);

// dsp := dsp - (the largest sum ln(cell!) found by a depth-first search that
// fills the cell of the largest row and column total first), or 0 when that
// comes within tol. Ascending totals on entry.
void exactshortest(std::int32_t nrow, Tconstintview irow, std::int32_t ncol, Tconstintview icol, double& dsp,
                   const TarrayD& lnfact, Tshortestwork& work, double tol);

// The longest path in closed form when the columns can be spread over the
// rows as evenly as whole numbers allow (each column total c split into
// c div nrow or one more): val grows by the sum of ln(cell!) of that table and
// xmin := true; otherwise val and xmin are left alone. nd, ne and m are work
// vectors of at least nrow and ncol + 1 elements.
void exactspecial(std::int32_t nrow, Tconstintview irow, std::int32_t ncol, Tconstintview icol, double& val,
                  bool& xmin, const TarrayD& lnfact, TarrayI& nd, TarrayI& ne, TarrayI& m);

// target[1..count] := source[1..count] without element i1 and with value
// inserted where it keeps the descending order (count is the length of both;
// element i1 is replaced).
void exactinsert(Tconstintview source, std::int32_t value, std::int32_t i1, std::int32_t count, Tintview target);
// target[1..count] := source[1..count + 1] without element i1.
void exactremove(Tconstintview source, std::int32_t i1, std::int32_t count, Tintview target);

// Sorts v[1..count] ascending: quicksort on the first element of each
// segment, the larger part kept on a stack of ten pending segments. A full
// stack gives the message "This should never occur" and error := true.
void exactsort(std::int32_t count, Tintview v, QString& message, bool& error);

}  // namespace vemra
