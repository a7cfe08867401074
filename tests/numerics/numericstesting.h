#pragma once
// Small helpers of the numerics tests: vectors and matrices used from index 1
// built from literal values, and the data of the reference data files.

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <initializer_list>
#include <vector>

#include <numerics/arrays.h>

namespace vemra::test {

// A vector holding the values at base..base + n - 1.
inline TarrayD vecfrom(std::ptrdiff_t base, const std::vector<double>& values) {
  TarrayD v(static_cast<std::ptrdiff_t>(values.size()) + base);
  std::ptrdiff_t i = base;
  for (double x : values) v[i++] = x;
  return v;
}

// A vector holding the values at 1..n.
inline TarrayD vec1(const std::vector<double>& values) { return vecfrom(1, values); }

// A vector holding the values at 0..n - 1.
inline TarrayD vec0(const std::vector<double>& values) { return vecfrom(0, values); }

// The units a result must not depend on: the data as they are, and times
// 1E-150, 1E-298 (where squares underflow) and 1E100 (where they overflow
// beyond 1E4 of them, and fourth powers do).
inline constexpr double dataunits[] = {1.0, 1e-150, 1e-298, 1e100};

// The vector with every element from index 1 on times factor, missing
// values kept.
inline TarrayD timesunit(const TarrayD& v, double factor) {
  TarrayD scaled(v.length());
  for (std::ptrdiff_t i = 1; i < v.length(); ++i) scaled[i] = ismissing(v[i]) ? v[i] : v[i] * factor;
  return scaled;
}

// An integer vector holding the values at 1..n.
inline TarrayI ints1(std::initializer_list<std::int32_t> values) {
  TarrayI v(static_cast<std::ptrdiff_t>(values.size()) + 1);
  std::ptrdiff_t i = 1;
  for (std::int32_t x : values) v[i++] = x;
  return v;
}

// A rows x cols matrix used from index 1 with a[i][j] = f(i, j).
template <class F>
TarrayDD formulamatrix(std::ptrdiff_t rows, std::ptrdiff_t cols, F f) {
  TarrayDD a(rows + 1, cols + 1);
  for (std::ptrdiff_t i = 1; i <= rows; ++i)
    for (std::ptrdiff_t j = 1; j <= cols; ++j) a[i][j] = f(static_cast<double>(i), static_cast<double>(j));
  return a;
}

// A rows x cols matrix used from index 1, filled row by row.
inline TarrayDD mat1(std::ptrdiff_t rows, std::ptrdiff_t cols, std::initializer_list<double> values) {
  TarrayDD m(rows + 1, cols + 1);
  auto it = values.begin();
  for (std::ptrdiff_t i = 1; i <= rows; ++i)
    for (std::ptrdiff_t j = 1; j <= cols; ++j) m[i][j] = *it++;
  return m;
}

// The data lines of a reference data file (after its 60-line header), each
// split into its numbers.
inline std::vector<std::vector<double>> readdatalines(const QString& name) {
  QFile f(QStringLiteral(VEMRA_TEST_DATA "/nist/") + name);
  std::vector<std::vector<double>> lines;
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return lines;
  QTextStream in(&f);
  for (int i = 0; i < 60; ++i) in.readLine();
  while (!in.atEnd()) {
    const QStringList fields = in.readLine().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.isEmpty()) continue;
    lines.emplace_back();
    for (const QString& field : fields) lines.back().push_back(field.toDouble());
  }
  return lines;
}

// The values of a univariate reference data file (one per line), as a vector
// used from index 1.
inline TarrayD readunivariate(const QString& name) {
  const auto lines = readdatalines(name);
  TarrayD v(static_cast<std::ptrdiff_t>(lines.size()) + 1);
  for (std::size_t i = 0; i < lines.size(); ++i) v[static_cast<std::ptrdiff_t>(i) + 1] = lines[i][0];
  return v;
}

// The x and y columns of a linear-regression reference data file (lines of
// "y x"), as vectors used from index 1.
inline void readlinreg(const QString& name, TarrayD& x, TarrayD& y) {
  const auto lines = readdatalines(name);
  x = TarrayD(static_cast<std::ptrdiff_t>(lines.size()) + 1);
  y = TarrayD(x.length());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    y[static_cast<std::ptrdiff_t>(i) + 1] = lines[i][0];
    x[static_cast<std::ptrdiff_t>(i) + 1] = lines[i][1];
  }
}

}  // namespace vemra::test
