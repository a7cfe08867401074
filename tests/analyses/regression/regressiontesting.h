#pragma once
// Small helpers of the regression tests: pairs from literals or from the
// two-column files in tests/data/regression, and the LTS objective of a line.

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <vector>

#include <numerics/arrays.h>

namespace vemra::test {

struct Tpairs {
  std::int32_t n = 0;
  TarrayD x, y;  // 1..n
};

inline Tpairs pairs(const std::vector<double>& x, const std::vector<double>& y) {
  Tpairs p;
  p.n = static_cast<std::int32_t>(x.size());
  p.x.setlength(p.n + 1);
  p.y.setlength(p.n + 1);
  for (std::int32_t i = 1; i <= p.n; ++i) {
    p.x[i] = x[i - 1];
    p.y[i] = y[i - 1];
  }
  return p;
}

// The lines "x y" of tests/data/regression/<name>.
inline Tpairs readpairs(const QString& name) {
  QFile f(QStringLiteral(VEMRA_TEST_DATA "/regression/") + name);
  std::vector<double> x, y;
  if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
    QTextStream in(&f);
    while (!in.atEnd()) {
      const QStringList fields = in.readLine().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
      if (fields.size() < 2) continue;
      x.push_back(fields[0].toDouble());
      y.push_back(fields[1].toDouble());
    }
  }
  return pairs(x, y);
}

// The sum of the h = trunc((n + p + 1)/2) smallest squared residuals of the
// line y = a + b x.
inline double ltsobjective(const Tpairs& d, double a, double b, std::int32_t p) {
  std::vector<double> r2;
  for (std::int32_t i = 1; i <= d.n; ++i) r2.push_back((d.y[i] - a - b * d.x[i]) * (d.y[i] - a - b * d.x[i]));
  std::sort(r2.begin(), r2.end());
  double s = 0.0;
  for (std::int32_t k = 0; k < (d.n + p + 1) / 2; ++k) s += r2[k];
  return s;
}

}  // namespace vemra::test
