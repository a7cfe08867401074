/*
 * Joins the classifiers' shared checks to the fetch of a selection and writes their results to a
 * grid. A check answers with a text, and an empty text means that the selection is accepted.
 */
#include "classifierwindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <kit/document.h>
#include <kit/windowkit.h>
#include <platform/grid.h>

namespace vemra {

TmyarrayP fetchclassifierarray(bool acceptempty, QString (*owncheck)(const Tmyarray&)) {
  return fetchaccepted(
      [owncheck](const Tmyarray& a) {
        // The window's own check runs only once the shared one has passed, so it can count on at
        // least 3 training rows and 1 unknown; without an own check the empty text stands.
        const QString refusal = classifiercheck(a);
        return refusal.isEmpty() && owncheck ? owncheck(a) : refusal;
      },
      acceptempty);
}

QLabel* addcorrectrow(QVBoxLayout* options) {
  auto* value = new QLabel(QStringLiteral("-"));
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("% correct:")));
  row->addWidget(value, 1);
  options->addLayout(row);
  return value;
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
    // Row and group numbers count from 1, the name lists from 0.
    grid.setcell(0, r, a.rownames.value(c.row - 1));
    grid.setcell(1, r, a.group1names.value(c.group - 1));
    if (withvalue) grid.setcell(2, r, myfloat(c.value, precision, 2));
    ++r;
  }
  grid.endupdate();
}

}  // namespace vemra
