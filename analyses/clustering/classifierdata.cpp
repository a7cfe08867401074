/*
 * Tells whether a selection can be classified and parts its rows, both by comparing each row's
 * first group number with missinggroup. Rows and groups count from 1 throughout, so element 0 of
 * the arrays is not read.
 */
#include "classifierdata.h"

#include <cmath>

namespace vemra {

QString classifiercheck(const Tmyarray& a) {
  if (a.numrows <= 3) return QStringLiteral("Must have at least 4 rows");
  if (a.numgroups1 < 2) return QStringLiteral("Must have at least two groups, and unknowns");
  std::int32_t misscnt = 0;
  for (std::int32_t i = 1; i <= a.numrows; ++i)
    if (a.group1nums[i] == missinggroup) ++misscnt;
  if (misscnt == 0) return QStringLiteral("No rows with missing group (\"?\") to classify");
  // With 10 rows of which 8 are unknown, 2 remain and are refused; 7 unknown leave 3, which pass.
  if (a.numrows - misscnt <= 2) return QStringLiteral("Too few rows in training set");
  return {};
}

Tclassifierrows classifierrows(const Tmyarray& a) {
  Tclassifierrows rows;
  for (std::int32_t i = 1; i <= a.numrows; ++i)
    (a.group1nums[i] == missinggroup ? rows.unknown : rows.training).push_back(i);
  return rows;
}

std::int32_t firstlargest(const double* score, std::int32_t G) {
  std::int32_t best = 1;
  double max = -HUGE_VAL;
  for (std::int32_t g = 1; g <= G; ++g)
    if (score[g] > max) {
      max = score[g];
      best = g;
    }
  return best;
}

}  // namespace vemra
