#include "classifierdata.h"

#include <app/mainUnit.h>
#include <platform/grid.h>

namespace vemra {

QString classifiercheck(const Tmyarray& a) {
  if (a.numrows <= 3) return QStringLiteral("Must have at least 4 rows");
  if (a.numgroups1 < 2) return QStringLiteral("Must have at least two groups, and unknowns");
  std::int32_t misscnt = 0;
  for (std::int32_t i = 1; i <= a.numrows; ++i)
    if (a.group1nums[i] == missinggroup) ++misscnt;
  if (misscnt == 0) return QStringLiteral("No rows with missing group (\"?\") to classify");
  if (a.numrows - misscnt <= 2) return QStringLiteral("Too few rows in training set");
  return {};
}

Tclassifierrows classifierrows(const Tmyarray& a) {
  Tclassifierrows rows;
  for (std::int32_t i = 1; i <= a.numrows; ++i)
    (a.group1nums[i] == missinggroup ? rows.unknown : rows.training).push_back(i);
  return rows;
}

std::int32_t firstlargest(const double* score, std::int32_t G, double start) {
  std::int32_t best = 1;
  double max = start;
  for (std::int32_t g = 1; g <= G; ++g)
    if (score[g] > max) {
      max = score[g];
      best = g;
    }
  return best;
}

void showclassifications(Tgrid& grid, const Tmyarray& a, const std::vector<Tclassified>& rows,
                         const QString& valuecaption, int precision) {
  const bool withvalue = !valuecaption.isEmpty();
  grid.beginupdate();
  grid.setfixedcols(0);  // "Row" heads a column of row names like the others
  grid.setcolcount(withvalue ? 3 : 2);
  grid.setrowcount(static_cast<int>(rows.size()) + 1);
  grid.clearcells(0, 0, grid.colcount() - 1, grid.rowcount() - 1);
  grid.setcell(0, 0, QStringLiteral("Row"));
  grid.setcell(1, 0, QStringLiteral("Group"));
  if (withvalue) grid.setcell(2, 0, valuecaption);
  int r = 1;
  for (const Tclassified& c : rows) {
    grid.setcell(0, r, a.rownames.value(c.row - 1));
    grid.setcell(1, r, a.group1names.value(c.group - 1));
    if (withvalue) grid.setcell(2, r, mainForm->myfloat(c.value, precision, 2));
    ++r;
  }
  grid.endupdate();
}

}  // namespace vemra
