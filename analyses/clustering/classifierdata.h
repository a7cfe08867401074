#pragma once
// What the four classifier windows (decision tree, random forest, k-nearest
// neighbours, naive Bayes) share: the rows whose first group column reads "?"
// are classified from the rows whose group is known. Here are the checks of
// a selection, in the order every classifier runs them, the two sets of rows,
// the choice of the winning group, and the result grid.

#include <QString>

#include <cstdint>
#include <vector>

#include <numerics/records.h>

namespace vemra {

// The first failing check's message, or an empty text when the selection can
// be classified: "Must have at least 4 rows", "Must have at least two groups,
// and unknowns", "No rows with missing group ("?") to classify", "Too few rows
// in training set" (two training rows or fewer).
QString classifiercheck(const Tmyarray& a);

// The rows of a selection by their first group column, each list in row order
// (row numbers 1..numrows).
struct Tclassifierrows {
  std::vector<std::int32_t> training;  // known group
  std::vector<std::int32_t> unknown;   // "?"
};
Tclassifierrows classifierrows(const Tmyarray& a);

// The group g = 1..G whose score[g] is the largest, compared strictly from
// -infinity, so that the first of equal scores wins; group 1 when no score
// beats it (scores that are all not-a-number or -infinity).
std::int32_t firstlargest(const double* score, std::int32_t G);

// One classified row: its row number, the group it is given and, where the
// window shows one, the value of its third column.
struct Tclassified {
  std::int32_t row = 0;
  std::int32_t group = 0;
  double value = 0.0;
};

}  // namespace vemra
