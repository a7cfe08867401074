#pragma once
// Small helpers of the numerics tests: vectors and matrices used from index 1
// built from literal values, and the data of the reference data files.

#include <QFile>
#include <QString>
#include <QTextStream>

#include <initializer_list>

#include <numerics/arrays.h>

namespace vemra::test {

// A vector holding the values at 1..n.
inline TarrayD vec1(std::initializer_list<double> values) {
  TarrayD v(static_cast<std::ptrdiff_t>(values.size()) + 1);
  std::ptrdiff_t i = 1;
  for (double x : values) v[i++] = x;
  return v;
}

// A rows x cols matrix used from index 1, filled row by row.
inline TarrayDD mat1(std::ptrdiff_t rows, std::ptrdiff_t cols, std::initializer_list<double> values) {
  TarrayDD m(rows + 1, cols + 1);
  auto it = values.begin();
  for (std::ptrdiff_t i = 1; i <= rows; ++i)
    for (std::ptrdiff_t j = 1; j <= cols; ++j) m[i][j] = *it++;
  return m;
}

// The values of a univariate reference data file (one per line after a
// 60-line header), as a vector used from index 1.
inline TarrayD readunivariate(const QString& name) {
  QFile f(QStringLiteral(VEMRA_TEST_DATA "/nist/") + name);
  TarrayD v(1);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return v;
  QTextStream in(&f);
  for (int i = 0; i < 60; ++i) in.readLine();
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.isEmpty()) continue;
    v.setlength(v.length() + 1);
    v[v.length() - 1] = line.toDouble();
  }
  return v;
}

}  // namespace vemra::test
