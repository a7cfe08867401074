#include "linmultimulti.h"

#include <cmath>
#include <numeric>

#include <numerics/numbertext.h>

#include "multiplefit.h"

namespace vemra {

QString multimultirefusal(const Tmyarray& arr, const QString& entry, std::int32_t& depn) {
  std::int32_t count = 0;
  if (!editinteger(entry, count) || count < 1 || count > arr.numcolumns - 1)
    return QStringLiteral("Illegal number of dependent variables");
  if (arr.numrows <= arr.numcolumns - count) return QStringLiteral("Need more rows than independent variables");
  depn = count;
  return {};
}

namespace {

const QString multimultierror = QStringLiteral("error");

// Regression sums of squares and cross-products: the fitted values centred
// on each response's mean (m x m).
TarrayDD regressionsscp(const TarrayDD& fit, const TarrayDD& Y, std::int32_t n, std::int32_t m) {
  std::vector<double> means(static_cast<std::size_t>(m + 1), 0.0);
  for (std::int32_t j = 1; j <= m; ++j) {
    for (std::int32_t i = 1; i <= n; ++i) means[j] += Y[i][j];
    means[j] /= n;
  }
  TarrayDD H(m + 1, m + 1);
  for (std::int32_t a = 1; a <= m; ++a)
    for (std::int32_t b = 1; b <= m; ++b) {
      double s = 0.0;
      for (std::int32_t i = 1; i <= n; ++i) s += (fit[i][a] - means[a]) * (fit[i][b] - means[b]);
      H[a][b] = s;
    }
  return H;
}

struct Tmultimultilayout {
  int independents, dependents, coefficients;  // first rows of the three sections' values
};

Tmultimultilayout multimultigrid(Tmultimultiresult& r) {
  const int p = r.p, depn = r.depn;
  r.rows.assign(static_cast<std::size_t>(p + depn * (p + 2) + 6), QStringList(7, QString()));
  const auto heading = [&r](int row, const QString& text) {
    r.rows[static_cast<std::size_t>(row)][0] = text;
    r.headings.push_back(row);
  };
  const auto header = [&r](int row, int first, const QStringList& texts) {
    for (int c = 0; c < texts.size(); ++c) r.rows[static_cast<std::size_t>(row)][first + c] = texts[c];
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

}  // namespace

Tmultimultiresult multimultiregression(const Tmyarray& arr, std::int32_t depn, QChar separator) {
  Tmultimultiresult r;
  r.n = arr.numrows;
  r.depn = depn;
  r.p = arr.numcolumns - depn;
  const std::int32_t n = r.n, p = r.p;
  const double dfe = n - p - 1;
  const auto num5 = [separator](double x) { return definedfloattext(x, 5, 2, separator); };
  const auto num4 = [separator](double x) { return definedfloattext(x, 4, 2, separator); };

  std::vector<std::int32_t> indcols(static_cast<std::size_t>(p)), depcols(static_cast<std::size_t>(depn));
  std::iota(indcols.begin(), indcols.end(), depn + 1);
  std::iota(depcols.begin(), depcols.end(), 1);
  const Tunitdata unit = unitcolumns(arr.arr, n, arr.numcolumns);
  const TarrayDD X = designmatrix(unit.data, n, indcols);
  const TarrayDD Y = responsematrix(unit.data, n, depcols);
  const Tolsfit fit = olsfit(X, n, p + 1, Y, depn);
  if (!fit.ok) {
    r.refusal = QStringLiteral("Matrix not invertible - multiple regression failed");
    return r;
  }
  const Tmultimultilayout at = multimultigrid(r);
  const auto row = [&r](int i) -> QStringList& { return r.rows[static_cast<std::size_t>(i)]; };

  // Coefficients of each dependent.
  const TarrayDD E = residualsscp(fit, X, Y);
  for (std::int32_t i = 1; i <= depn; ++i) {
    const std::vector<Tcoefstat> stats = coefficientstats(fit, i, X, Y, E[i][i]);
    for (std::int32_t k = 1; k <= p + 1; ++k) {
      QStringList& cells = row(at.coefficients + (i - 1) * (p + 1) + (k - 1));
      if (k == 1) cells[0] = arr.colnames.value(i - 1);
      cells[1] = k == 1 ? QStringLiteral("Constant") : arr.colnames.value(depn + k - 2);
      const Tcoefstat stat = coefinunits(stats[static_cast<std::size_t>(k - 1)], unit.scales, k == 1 ? 0 : indcols[k - 2], i);
      const QStringList values = coefficientcells(stat, k == 1, num5);
      for (int c = 0; c < values.size(); ++c) cells[2 + c] = values[c];
    }
  }

  // Overall MANOVA.
  r.df1 = static_cast<double>(p) * depn;
  const double t = raofactor(depn, p);
  r.df2 = (dfe - (depn - p + 1) / 2.0) * t - (r.df1 - 2.0) / 2.0;
  const TarrayDD fitted = fittedvalues(fit, X);
  const TarrayDD H = regressionsscp(fitted, Y, n, depn);
  TarrayDD T(depn + 1, depn + 1);
  for (std::int32_t a = 1; a <= depn; ++a)
    for (std::int32_t b = 1; b <= depn; ++b) T[a][b] = E[a][b] + H[a][b];
  double dete = 0.0, dett = 0.0;
  bool goon = sscpdeterminant(E, T, depn, dete);
  if (n < depn + 2) {
    goon = false;
    r.warnings << QStringLiteral("Need two more cases than variables for MANOVA");
  }
  if (goon && sscpdeterminant(T, T, depn, dett)) r.overall = wilksfromdeterminants(dete, dett, r.df1, r.df2, t);
  r.df1text = QString::number(p * depn);
  r.df2text = num4(r.df2);
  r.lambdatext = r.overall.state == Twilks::failed ? multimultierror : num4(r.overall.lambda);
  r.Ftext = r.overall.state == Twilks::complete ? num4(r.overall.F) : multimultierror;
  r.ptext = r.overall.state == Twilks::complete ? num4(r.overall.p) : multimultierror;

  // Partial tests: each independent left out of the design in turn.
  r.partial.assign(static_cast<std::size_t>(p), Twilks());
  const double df2j = n - p - depn;
  for (std::int32_t j = 1; j <= p; ++j) {
    QStringList& cells = row(at.independents + j - 1);
    cells[0] = arr.colnames.value(depn + j - 1);
    cells[3] = QString::number(depn);
    cells[4] = num4(df2j);
    std::vector<std::int32_t> reduced = indcols;
    reduced.erase(reduced.begin() + (j - 1));
    const TarrayDD Xr = designmatrix(unit.data, n, reduced);
    const Tolsfit fitr = olsfit(Xr, n, p, Y, depn);
    if (!fitr.ok) {
      cells[1] = multimultierror;
      for (int c = 2; c <= 5; ++c) cells[c].clear();
      continue;
    }
    double deter = 0.0;
    Twilks& w = r.partial[static_cast<std::size_t>(j - 1)];
    if (goon && sscpdeterminant(residualsscp(fitr, Xr, Y), T, depn, deter))
      w = wilksfromdeterminants(dete, deter, depn, df2j, 1.0);
    cells[1] = w.state == Twilks::failed ? multimultierror : num4(w.lambda);
    cells[2] = w.state == Twilks::complete ? num4(w.F) : multimultierror;
    cells[5] = w.state == Twilks::complete ? num4(w.p) : multimultierror;
  }

  // Tests on the dependents.
  for (std::int32_t i = 1; i <= depn; ++i) {
    const double ssr = H[i][i], sse = E[i][i];
    const double r2 = ssr / (ssr + sse), F = (ssr / p) / (sse / dfe);
    const bool tested = F > 0.0 && std::isfinite(F);  // not for an exact fit
    const double prob = tested ? fupper(F, p, dfe) : 0.0;
    r.depr2.push_back(r2);
    r.depF.push_back(F);
    r.depp.push_back(prob);
    QStringList& cells = row(at.dependents + i - 1);
    cells[0] = arr.colnames.value(i - 1);
    cells[1] = num4(r2);
    cells[2] = tested ? num4(F) : multimultierror;
    cells[3] = QString::number(p);
    cells[4] = QString::number(n - p - 1);
    cells[5] = tested ? num4(prob) : multimultierror;
  }
  return r;
}

}  // namespace vemra
