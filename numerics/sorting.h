#pragma once
// The program's own sorts and ranks. Their tie order shows in results, so
// callers use these and never a library sort in their place.

#include <cstdint>
#include <type_traits>

#include "arrays.h"

namespace vemra {

namespace detail {
// Heap sort (Numerical Recipes, hpsort) of the slots 1..n ascending by their
// keys. Comparisons are strict: a sift never moves an element over an equal
// one; the sort is not stable. The slots object gives key(i), the key of slot
// i; hold(i), which takes slot i out and returns its key; move(from, to); and
// put(i), which puts the held element into slot i.
template <class Tslots>
void heapsortslots(std::int64_t n, Tslots&& s) {
  if (n <= 1) return;
  std::int64_t l = n / 2 + 1;
  std::int64_t ir = n;
  for (;;) {
    double t;
    if (l > 1) {
      --l;
      t = s.hold(l);
    } else {
      t = s.hold(ir);
      s.move(1, ir);
      if (--ir == 1) {
        s.put(1);
        return;
      }
    }
    std::int64_t i = l;
    std::int64_t j = 2 * l;
    while (j <= ir) {
      if (j < ir && s.key(j + 1) > s.key(j)) ++j;
      if (s.key(j) > t) {
        s.move(j, i);
        i = j;
        j *= 2;
      } else {
        j = ir + 1;
      }
    }
    s.put(i);
  }
}

// The keys a[1..n] carrying b[i] along with a[i].
template <class Tcarry>
struct Tkeyslots {
  TarrayD& a;
  Tcarry& carry;
  double held = 0;
  double key(std::int64_t i) const { return a[i]; }
  double hold(std::int64_t i) {
    held = a[i];
    carry.hold(i);
    return held;
  }
  void move(std::int64_t from, std::int64_t to) {
    a[to] = a[from];
    carry.move(from, to);
  }
  void put(std::int64_t i) {
    a[i] = held;
    carry.put(i);
  }
};

template <class Tcarry>
void heapsortcarrying(std::int32_t n, TarrayD& a, Tcarry&& carry) {
  heapsortslots(n, Tkeyslots<std::remove_reference_t<Tcarry>>{a, carry});
}

struct Tnocarry {
  void hold(std::int64_t) {}
  void move(std::int64_t, std::int64_t) {}
  void put(std::int64_t) {}
};

template <class T>
struct Tvectorcarry {
  Tvector<T>& b;
  T held{};
  void hold(std::int64_t i) { held = b[i]; }
  void move(std::int64_t from, std::int64_t to) { b[to] = b[from]; }
  void put(std::int64_t i) { b[i] = held; }
};
}  // namespace detail

// Sorts a[1..n] ascending in place; element 0 and elements past n are untouched.
inline void heapsort(std::int32_t n, TarrayD& a) { detail::heapsortcarrying(n, a, detail::Tnocarry{}); }

// Sorts the keys a[1..n] ascending and moves b[i] with a[i] (row numbers,
// weights or a second variable).
template <class T>
void heapsort2(std::int32_t n, TarrayD& a, Tvector<T>& b) {
  detail::heapsortcarrying(n, a, detail::Tvectorcarry<T>{b});
}

// Replaces the sorted w[1..n] by its ranks, ties (identical values only) by
// the mean of the ranks they span; s := the tie sum over the tie groups of
// t^3 - t (t the group size). For computed quantities whose ties by rounding
// are their own (distances of different pairs of rows, as R's rank and
// vegan take them).
void rankidenticalties(std::int32_t n, TarrayD& w, double& s);

// The same for data values: values equal within rounding of their magnitude
// are tied as identical ones are (joinroundingties, roundingties.h). 0.1 +
// 0.2 beside 0.3 share their mean rank, so that data typed in a decimal
// unit, whose sums and products part in their last bits, rank as the same
// data in a unit that binary holds exactly. This departs on purpose from
// R's rank, which ties only identical doubles; the two agree on values that
// differ in a digit of their own.
void rankties(std::int32_t n, TarrayD& w, double& s);

// The ranks of v[1..n] in row order, element i the rank of v[i] (heapsort2
// carrying the rows, then rankties); s := the tie sum.
TarrayD rowranks(const TarrayD& v, std::int32_t n, double& s);

// The k-th smallest of a[1..n] (1 <= k <= n) by partitioning a in place about
// a median of three (Numerical Recipes, select).
double selectkth(std::int32_t k, std::int32_t n, TarrayD& a);

}  // namespace vemra
