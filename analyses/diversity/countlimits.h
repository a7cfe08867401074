#pragma once
// The diversity windows take the integer part of a count as its number of
// individuals. Before anything is sized or summed by these numbers, a window
// checks that they fit: as exact whole numbers where the indices count them,
// and in memory where the individuals are laid out one by one to be drawn.

#include <QString>

#include <cstdint>

#include "numerics/arrays.h"

namespace vemra {

struct Tcolumns;

// Whole numbers are exact in a double up to 2^53.
inline constexpr double maxcountedindividuals = 9007199254740992.0;
// The most individuals that a window lays out one by one (some bytes each)
// to draw its subsamples from.
inline constexpr double maxdrawnindividuals = 100000000.0;

// The individuals of one count: the integer part of a value of at least 1
// that is not missing, else 0.
double individualsof(double value);

// The individuals of the largest sample: of a column of the selection, or of
// a column of table[1..rows][1..columns]. Summed in real arithmetic, so that
// no sum overflows whatever the counts.
double largestsample(const Tcolumns& columns);
double largestsample(const TarrayDD& table, std::int32_t rows, std::int32_t columns);
// The individuals of all the samples together.
double pooledindividuals(const TarrayDD& table, std::int32_t rows, std::int32_t columns);

// Empty when `individuals` is at most `limit`, else the error box's text.
QString countsrefusal(double individuals, double limit);

}  // namespace vemra
