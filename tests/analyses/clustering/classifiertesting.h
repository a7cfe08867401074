#pragma once
// Selections for the classifier tests: rows of values (missingvalue for an
// empty cell) with a group label each, "?" for the rows to classify. Groups
// are numbered in the order their labels first appear, as the main window
// numbers them; row i is named "r<i>".

#include <QStringList>

#include <vector>

#include <analyses/clustering/classifierdata.h>
#include <numerics/records.h>

namespace vemra::test {

inline Tmyarray classifierarray(const std::vector<std::vector<double>>& rows, const QStringList& labels) {
  Tmyarray a;
  a.numrows = static_cast<std::int32_t>(rows.size());
  a.numcolumns = rows.empty() ? 0 : static_cast<std::int32_t>(rows[0].size());
  a.arr = TarrayDD(a.numrows + 1, a.numcolumns + 1);
  a.group1nums = TarrayI(a.numrows + 1);
  a.numgroups = 1;
  for (std::int32_t i = 1; i <= a.numrows; ++i) {
    for (std::int32_t j = 1; j <= a.numcolumns; ++j) a.arr[i][j] = rows[i - 1][j - 1];
    a.rownames << QStringLiteral("r%1").arg(i);
    const QString& label = labels[i - 1];
    if (label == QStringLiteral("?")) {
      a.group1nums[i] = missinggroup;
      continue;
    }
    if (!a.group1names.contains(label)) a.group1names << label;
    a.group1nums[i] = static_cast<std::int32_t>(a.group1names.indexOf(label)) + 1;
  }
  a.numgroups1 = static_cast<std::int32_t>(a.group1names.size());
  for (std::int32_t j = 1; j <= a.numcolumns; ++j) a.colnames << QStringLiteral("x%1").arg(j);
  return a;
}

// The groups given to the "?" rows, by label.
inline QStringList classifiedlabels(const Tmyarray& a, const std::vector<Tclassified>& classifications) {
  QStringList labels;
  for (const Tclassified& c : classifications) labels << a.group1names.value(c.group - 1);
  return labels;
}
template <class Tresult>
QStringList classifiedlabels(const Tmyarray& a, const Tresult& result) {
  return classifiedlabels(a, result.classifications);
}

}  // namespace vemra::test
