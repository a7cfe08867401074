#pragma once
// A made-up orbital parameters file in the published layout: a header line,
// then the records 0, -1, ..., -oldest kyr of smooth sinusoids, written to a
// temporary folder.

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cmath>

namespace vemra::test {

// The made-up elements at time t (kyr).
inline double fakeeccentricity(double t) { return 0.03 + 0.01 * std::sin(t / 15.0); }
inline double fakeobliquity(double t) { return 0.41 + 0.01 * std::sin(t / 6.5); }
inline double fakeperihelion(double t) { return 1.0 + t / 3.7; }

inline QString writeorbitalfile(const QTemporaryDir& dir, int oldest, const QByteArray& name = "orbital.txt") {
  const QString path = dir.filePath(QString::fromLatin1(name));
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write("time eccentricity obliquity perihelion\n");
  for (int k = 0; k <= oldest; ++k) {
    const double t = -k;
    file.write(QByteArray::number(t, 'g', 17) + "  " + QByteArray::number(fakeeccentricity(t), 'g', 17) + " " +
               QByteArray::number(fakeobliquity(t), 'g', 17) + " " + QByteArray::number(fakeperihelion(t), 'g', 17) +
               "\n");
  }
  return path;
}

}  // namespace vemra::test
