#pragma once
// The calibration fixture: ten modern samples along a gradient (the
// environmental value and four taxa) and three downcore samples.

#include <QStringList>

#include <cstdint>

#include <numerics/records.h>

namespace vemra::test {

inline constexpr std::int32_t calibrationnmod = 10, calibrationnpal = 3, calibrationntax = 4;
inline constexpr double calibrationenv[calibrationnmod] = {2.0, 3.5, 5.0, 6.5, 8.0, 9.5, 11.0, 13.0, 14.5, 16.0};
inline constexpr double calibrationtable[calibrationnmod + calibrationnpal][calibrationntax] = {
    {30, 10, 5, 1},  {25, 15, 6, 2},  {20, 18, 9, 3},   {16, 20, 12, 5}, {12, 22, 15, 8},
    {9, 18, 20, 11}, {6, 15, 24, 14}, {4, 10, 27, 18},  {2, 7, 25, 24},  {1, 4, 22, 30},
    {18, 19, 10, 4}, {5, 12, 26, 16}, {28, 11, 7, 2}};

// The fixture as a selection record: column 1 the environmental value
// (missing for the downcore rows), columns 2 to 5 the taxa.
inline Tmyarray calibrationrecord() {
  Tmyarray a;
  a.numrows = calibrationnmod + calibrationnpal;
  a.numcolumns = calibrationntax + 1;
  a.arr = TarrayDD(a.numrows + 1, a.numcolumns + 1);
  for (std::int32_t r = 1; r <= a.numrows; ++r) {
    a.arr[r][1] = r <= calibrationnmod ? calibrationenv[r - 1] : missingvalue;
    for (std::int32_t k = 1; k <= calibrationntax; ++k) a.arr[r][k + 1] = calibrationtable[r - 1][k - 1];
    a.rownames << QStringLiteral("s%1").arg(r);
  }
  a.colnames = QStringList{QStringLiteral("Temp"), QStringLiteral("t1"), QStringLiteral("t2"), QStringLiteral("t3"),
                           QStringLiteral("t4")};
  return a;
}

}  // namespace vemra::test
