#pragma once
// Results computed in a power-of-two unit of the data (unitscalefor,
// ordinaryunitscale in series.h), converted back to the data's unit in one
// place. A result struct declares every field with the power of the unit it
// carries, beside the fields:
//
//   struct Tresult {
//     double mean = 0, ss = 0, p = 0;
//     TarrayD means;
//     Tanovaterm error;
//     template <class F>
//     static constexpr void unitfields(F&& field) {
//       field(&Tresult::mean, 1), field(&Tresult::ss, 2), field(&Tresult::p, 0);
//       field(&Tresult::means, 1), field(&Tresult::error, 1);
//     }
//   };
//
// and todataunit(result, unit) divides each field by unit^power: power 1 for
// means, deviations and distances, 2 for sums of squares and variances, -1
// for a slope per unit of the data, 0 for counts, flags, texts, p values and
// other unit-free fields. A field that is itself such a struct (or a
// std::vector of them) takes its own fields' powers times its power. The
// conversion divides once per power (x / unit / unit, never by unit * unit,
// which overflows for units up to 2^1023); dividing by a power of two is
// exact, so the result is the one the data would give unless it leaves the
// range of numbers. Cells holding missingvalue stay missing; arrays are
// converted whole (element 0, unused, holds 0 and stays 0).
//
// Compile-time checks: the struct lists as many fields as it has (an
// aggregate's field count, found by aggregate initialisation), so a new field
// without a power does not compile, and only numbers, arrays of numbers and
// such structs carry a power other than 0.

#include <cstddef>
#include <type_traits>
#include <vector>

#include "arrays.h"

namespace vemra {

namespace dataunitdetail {

// Converts to any type: aggregate initialisation from n of these compiles
// for n up to the aggregate's field count.
struct Tanyfield {
  template <class T>
  operator T() const;
};

template <class T, class... Fields>
consteval std::size_t aggregatefieldcount(Fields... fields) {
  if constexpr (requires { T{fields..., Tanyfield{}}; })
    return aggregatefieldcount<T>(fields..., Tanyfield{});
  else
    return sizeof...(Fields);
}

template <class T>
concept unitstruct = requires { T::unitfields([](auto, int) {}); };

template <class T>
struct unitarray : std::false_type {};
template <class T>
struct unitarray<Tvector<T>> : std::true_type {};
template <class T>
struct unitarray<Tmatrix<T>> : std::true_type {};
template <class T>
struct unitarray<std::vector<T>> : std::true_type {};

// A type that a power of the unit can convert: a double, a struct that lists
// its fields, or an array of either.
template <class T>
constexpr bool unitconvertible() {
  if constexpr (std::is_same_v<T, double> || unitstruct<T>)
    return true;
  else if constexpr (unitarray<T>::value)
    return unitconvertible<typename T::value_type>();
  else
    return false;
}

// The fields of T and of the structs within it are all listed once, and
// only numbers, arrays of numbers and listed structs carry a power.
template <class T>
consteval bool listscomplete() {
  if constexpr (unitarray<T>::value) {
    return listscomplete<typename T::value_type>();
  } else if constexpr (unitstruct<T>) {
    std::size_t listed = 0;
    bool sound = true;
    T::unitfields([&]<class S, class M>(M S::*, int power) {
      ++listed;
      sound = sound && listscomplete<M>() && (power == 0 || unitconvertible<M>());
    });
    return sound && listed == aggregatefieldcount<T>();
  } else {
    return true;
  }
}

inline void convert(double& x, int power, double unit) {
  if (ismissing(x)) return;
  for (int k = 0; k < power; ++k) x /= unit;
  for (int k = 0; k > power; --k) x *= unit;
}

template <class T>
void convert(T& x, int power, double unit);

template <class T>
void convertall(T* first, std::ptrdiff_t n, int power, double unit) {
  for (std::ptrdiff_t i = 0; i < n; ++i) convert(first[i], power, unit);
}

template <class T>
void convert(Tvector<T>& v, int power, double unit) {
  convertall(v.data(), v.length(), power, unit);
}

template <class T>
void convert(Tmatrix<T>& a, int power, double unit) {
  convertall(a.data(), a.length() * a.cols(), power, unit);
}

template <class T>
void convert(std::vector<T>& v, int power, double unit) {
  convertall(v.data(), static_cast<std::ptrdiff_t>(v.size()), power, unit);
}

// A listed struct field by field; any other field is unit-free (power 0).
template <class T>
void convert(T& x, int power, double unit) {
  if constexpr (unitstruct<T>) {
    if (power == 0) return;
    T::unitfields([&x, power, unit](auto member, int fieldpower) {
      convert(x.*member, fieldpower * power, unit);
    });
  }
}

}  // namespace dataunitdetail

// True when T lists its fields for todataunit as the comment above asks.
template <class T>
concept listsunitfields = dataunitdetail::unitstruct<T> && dataunitdetail::listscomplete<T>();

// The fields of result, computed from the data times unit (a power of two),
// back in the data's unit: each divided by unit to the power its struct
// lists (see above).
template <class T>
void todataunit(T& result, double unit) {
  static_assert(listsunitfields<T>,
                "unitfields lists every field once, a power other than 0 only on numbers, "
                "arrays of numbers and structs that list their fields");
  dataunitdetail::convert(result, 1, unit);
}

}  // namespace vemra
