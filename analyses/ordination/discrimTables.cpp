// The result tables of the discriminant analysis window.

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include <vector>

#include <kit/document.h>
#include <platform/grid.h>

#include "discrimUnit.h"

namespace vemra {

namespace {

QString discrimnumber(double v) { return myfloat(v, 5, 2); }

// A table of one row per item (names in column 0) and one column per axis,
// headed "Axis 1", "Axis 2", ...; value(i, a) fills cell (a, i).
template <class F>
void fillaxistable(Tgrid& g, const QStringList& names, std::int32_t count, std::int32_t nax, F value) {
  g.beginupdate();
  // Row 0 holds the heads and column 0 the names, hence one more row and column than there are
  // items and axes.
  g.setrowcount(count + 1);
  g.setcolcount(nax + 1);
  g.setcell(0, 0, QString());
  for (std::int32_t a = 1; a <= nax; ++a) g.setcell(a, 0, QStringLiteral("Axis ") + QString::number(a));
  for (std::int32_t i = 1; i <= count; ++i) {
    g.setcell(0, i, names.value(i - 1));
    // setcell() takes the column before the row, while value takes the item before the axis: item
    // 3 on axis 2 lands in cell (2, 3).
    for (std::int32_t a = 1; a <= nax; ++a) g.setcell(a, i, discrimnumber(value(i, a)));
  }
  g.endupdate();
}

}  // namespace

void TdiscrimForm::fillscoretable() {
  fillaxistable(*scoresGrid, arr->rownames, result.n, result.nax,
                [this](std::int32_t i, std::int32_t a) { return result.CVscores[i][a]; });
}

void TdiscrimForm::filloadtable() {
  // The choice is read anew on each call, so a switch of the radio buttons needs only a refill.
  // CVvis is also the matrix the biplot draws.
  const TarrayDD& m = matCRadio->isChecked() ? result.CV : result.CVvis;
  fillaxistable(*loadingsGrid, arr->colnames, result.mk, result.nax,
                [&m](std::int32_t j, std::int32_t a) { return m[j][a]; });
}

void TdiscrimForm::fillcentroidtable() {
  const Tcvaresult& r = result;
  TarrayDD sums(r.ng + 1, r.nax + 1);
  for (std::int32_t i = 1; i <= r.n; ++i) {
    const std::int32_t g = arr->group1nums[i];
    if (g == missinggroup) continue;
    for (std::int32_t a = 1; a <= r.nax; ++a) sums[g][a] += r.CVscores[i][a];
  }
  // nwg[g] has to count the same rows that were summed: two rows of group 2 scoring 1.5 and 2.5 on
  // axis 1 give 4.0 / 2 = 2.0.
  fillaxistable(*centroidsGrid, arr->group1names, r.ng, r.nax,
                [&](std::int32_t g, std::int32_t a) { return sums[g][a] / r.nwg[g]; });
}

// After a failed classification only the heads remain; after a failed
// cross-validation the "Jackknifed" column stays empty.
void TdiscrimForm::fillclasstable() {
  const Tcvaresult& r = result;
  Tgrid& g = *classifierGrid;
  auto groupname = [this](std::int32_t k) {
    return k == missinggroup ? QString() : arr->group1names.value(k - 1);
  };
  g.beginupdate();
  // With errtype 1 the table has a single row, so the loop below, bounded by rowcount(), does not
  // read the classification.
  g.setrowcount(r.errtype == 1 ? 1 : r.n + 1);
  g.setcolcount(4);
  const QStringList heads{QStringLiteral("Point"), QStringLiteral("Given group"), QStringLiteral("Classification"),
                          QStringLiteral("Jackknifed")};
  for (int c = 0; c < 4; ++c) g.setcell(c, 0, heads[c]);
  for (std::int32_t i = 1; i < g.rowcount(); ++i) {
    const std::int32_t given = arr->group1nums[i];
    g.setcell(0, i, arr->rownames.value(i - 1));
    // Only a missing given group is marked "?"; a missing prediction becomes an empty cell through
    // groupname.
    g.setcell(1, i, given == missinggroup ? QStringLiteral("?") : groupname(given));
    g.setcell(2, i, groupname(r.classified[i]));
    g.setcell(3, i, r.errtype == 0 ? groupname(r.jackknifed[i]) : QString());
  }
  g.endupdate();
}

// Given groups down, predicted groups across, with the totals. Rows without
// a prediction (ungrouped rows; left-out rows without a candidate group)
// stay out. Without predictions of the kind asked for, only the heads show.
void TdiscrimForm::fillconfustable() {
  const Tcvaresult& r = result;
  const std::int32_t G = r.ng;
  const bool jackknifed = jackCheck->isChecked();
  // errtype 0 offers both kinds of prediction and errtype 2 only the direct classification, so
  // with "Jackknifed" on it counts as having none.
  const bool predicted = r.errtype == 0 || (r.errtype == 2 && !jackknifed);
  // A square table stored flat, with indices 1 to G for the groups and G + 1 for the totals. With
  // G = 2 the width is 4: given 2 and predicted 1 is entry 9, its row total entry 11, its column
  // total 13 and the grand total 15.
  std::vector<std::int64_t> counts(static_cast<std::size_t>((G + 2) * (G + 2)), 0);
  auto count = [&](std::int32_t given, std::int32_t pred) -> std::int64_t& {
    return counts[static_cast<std::size_t>(given * (G + 2) + pred)];
  };
  for (std::int32_t i = 1; i <= r.n && predicted; ++i) {
    const std::int32_t given = arr->group1nums[i];
    const std::int32_t pred = jackknifed ? r.jackknifed[i] : r.classified[i];
    if (given == missinggroup || pred == missinggroup) continue;
    ++count(given, pred);
    ++count(given, G + 1);
    ++count(G + 1, pred);
    ++count(G + 1, G + 1);
  }
  Tgrid& g = *confusionGrid;
  g.beginupdate();
  g.setrowcount(G + 2);
  g.setcolcount(G + 2);
  // Counts are written only when there are predictions, so clearing removes those left by an
  // earlier run or by the other "Jackknifed" setting.
  g.clearcells(0, 0, G + 1, G + 1);
  for (std::int32_t k = 1; k <= G; ++k) {
    g.setcell(k, 0, arr->group1names.value(k - 1));
    g.setcell(0, k, arr->group1names.value(k - 1));
  }
  g.setcell(G + 1, 0, QStringLiteral("Total"));
  g.setcell(0, G + 1, QStringLiteral("Total"));
  std::int64_t diagonal = 0;
  for (std::int32_t k = 1; k <= G; ++k) diagonal += count(k, k);
  if (predicted)
    for (std::int32_t a = 1; a <= G + 1; ++a)
      for (std::int32_t b = 1; b <= G + 1; ++b) g.setcell(b, a, QString::number(count(a, b)));
  g.endupdate();
  // The total covers only rows with both a given and a predicted group, so skipped rows do not
  // lower the percentage: 6 on the diagonal out of 8 counted give 75.
  const std::int64_t total = count(G + 1, G + 1);
  percLabel->setText(predicted && total > 0
                         ? myfloat(100.0 * static_cast<double>(diagonal) / static_cast<double>(total), 4, 2)
                         : QString());
}

}  // namespace vemra
