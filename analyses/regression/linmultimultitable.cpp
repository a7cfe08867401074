/*
 * Lays out a finished multivariate regression as display text: the overall test for the panel and
 * one 7-column grid holding three sections. multimultitable writes the panel first, then
 * multimultigrid sizes the grid, writes headings and column titles and returns where each
 * section's values begin. The three loops after that fill only value rows through those offsets.
 * No statistic is computed here; a Wilks state or an F without a usable value turns into the error
 * text.
 */
#include "linmultimultitable.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include <numerics/numbertext.h>

#include "multipletexts.h"

namespace vemra {

namespace {

const QString multimultierror = QStringLiteral("error");

struct Tmultimultilayout {
  int independents, dependents, coefficients;  // first rows of the three sections' values
};

// Returns the first value row of each section, and its arithmetic must agree with the row total.
// With p = 2 and depn = 3 there are 2 + 3 * 4 + 6 = 20 rows: headings in rows 0, 4 and 9, values
// from rows 2, 6 and 11, the last section taking 3 * 3 rows up to row 19.
Tmultimultilayout multimultigrid(const Tmultimultiresult& r, Tmultimultitable& t) {
  const int p = r.p, depn = r.depn;
  t.rows.assign(static_cast<std::size_t>(p + depn * (p + 2) + 6), QStringList(7, QString()));
  const auto heading = [&t](int row, const QString& text) {
    t.rows[static_cast<std::size_t>(row)][0] = text;
    t.headings.push_back(row);
  };
  // first is the column of the first title: 1 for the tests, whose cell 0 holds a name, and 2 for
  // the coefficients, whose cells 0 and 1 hold the dependent and the term. Five titles from column
  // 2 just fill the 7 cells.
  const auto header = [&t](int row, int first, const QStringList& texts) {
    for (int c = 0; c < texts.size(); ++c) t.rows[static_cast<std::size_t>(row)][first + c] = texts[c];
  };
  heading(0, QStringLiteral("Tests on independent variables"));
  header(1, 1, {QStringLiteral("Wilks lambda"), QStringLiteral("F"), QStringLiteral("df1"), QStringLiteral("df2"),
                QStringLiteral("p")});
  heading(p + 2, QStringLiteral("Tests on dependent variables"));
  header(p + 3, 1, {QStringLiteral("R^2"), QStringLiteral("F"), QStringLiteral("df1"), QStringLiteral("df2"),
                    QStringLiteral("p")});
  heading(p + depn + 4, QStringLiteral("Regression coefficients and statistics"));
  header(p + depn + 5, 2, {QStringLiteral("Coeff."), QStringLiteral("Std.err."), QStringLiteral("t"),
                           QStringLiteral("p"), QStringLiteral("R^2")});
  return {2, p + 4, p + depn + 6};
}

// The panel's overall test.
void multimultipanel(const Tmultimultiresult& r, Tmultimultitable& t, QChar separator) {
  const auto num4 = [separator](double x) { return definedfloattext(x, 4, 2, separator); };
  t.df1text = QString::number(r.p * r.depn);
  t.df2text = num4(r.df2);
  // A run can yield lambda without F and p, so lambda is withheld only in the failed state, while
  // F and p need the complete one.
  t.lambdatext = r.overall.state == Twilks::failed ? multimultierror : num4(r.overall.lambda);
  t.Ftext = r.overall.state == Twilks::complete ? num4(r.overall.F) : multimultierror;
  t.ptext = r.overall.state == Twilks::complete ? num4(r.overall.p) : multimultierror;
}

}  // namespace

Tmultimultitable multimultitable(const Tmultimultiresult& r, const QStringList& colnames, QChar separator) {
  Tmultimultitable t;
  multimultipanel(r, t, separator);
  const std::int32_t n = r.n, p = r.p, depn = r.depn;
  const auto num5 = [separator](double x) { return definedfloattext(x, 5, 2, separator); };
  const auto num4 = [separator](double x) { return definedfloattext(x, 4, 2, separator); };
  const Tmultimultilayout at = multimultigrid(r, t);
  const auto row = [&t](int i) -> QStringList& { return t.rows[static_cast<std::size_t>(i)]; };

  for (std::int32_t i = 1; i <= depn; ++i)
    for (std::int32_t k = 1; k <= p + 1; ++k) {
      // Each dependent owns a block of p + 1 rows, the constant first. With p = 2, the second
      // independent (k = 3) of dependent 2 lies 1 * 3 + 2 = 5 rows below the section's start.
      QStringList& cells = row(at.coefficients + (i - 1) * (p + 1) + (k - 1));
      if (k == 1) cells[0] = colnames.value(i - 1);
      cells[1] = k == 1 ? QStringLiteral("Constant") : colnames.value(depn + k - 2);
      const Tcoefstat& stat = r.coefficients[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(k - 1)];
      const QStringList values = coefficientcells(stat, k == 1, num5);
      for (int c = 0; c < values.size(); ++c) cells[2 + c] = values[c];
    }

  for (std::int32_t j = 1; j <= p; ++j) {
    QStringList& cells = row(at.independents + j - 1);
    cells[0] = colnames.value(depn + j - 1);
    // Without a fit that leaves this independent out there is nothing to compare, so the row shows
    // one error and its other test cells stay blank.
    if (!r.partialfitted[static_cast<std::size_t>(j - 1)]) {
      cells[1] = multimultierror;
      continue;
    }
    const Twilks& w = r.partial[static_cast<std::size_t>(j - 1)];
    cells[1] = w.state == Twilks::failed ? multimultierror : num4(w.lambda);
    cells[2] = w.state == Twilks::complete ? num4(w.F) : multimultierror;
    cells[3] = QString::number(depn);
    // The error degrees of freedom n - p - 1 less depn - 1: with n = 20, p = 2 and depn = 3, 17 -
    // 2 = 15.
    cells[4] = num4(n - p - depn);
    cells[5] = w.state == Twilks::complete ? num4(w.p) : multimultierror;
  }

  for (std::int32_t i = 1; i <= depn; ++i) {
    const double F = r.depF[static_cast<std::size_t>(i - 1)];
    // NaN fails the first comparison and infinity the second. Such a row still shows its R^2 and
    // degrees of freedom.
    const bool tested = F > 0.0 && std::isfinite(F);  // not for an exact fit
    QStringList& cells = row(at.dependents + i - 1);
    cells[0] = colnames.value(i - 1);
    cells[1] = num4(r.depr2[static_cast<std::size_t>(i - 1)]);
    cells[2] = tested ? num4(F) : multimultierror;
    cells[3] = QString::number(p);
    cells[4] = QString::number(n - p - 1);
    cells[5] = tested ? num4(r.depp[static_cast<std::size_t>(i - 1)]) : multimultierror;
  }
  return t;
}

}  // namespace vemra
