#pragma once
// The normality tests window's computation: Shapiro-Wilk, Anderson-Darling,
// Lilliefors and Jarque-Bera on each column of a selection, the last three
// with Monte Carlo p values from M samples of standard normal deviates.

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

#include <numerics/records.h>

namespace vemra {

struct Tnormalitycolumn {
  QString name;
  std::int32_t n = 0;
  // False for a column without values or without spread: only its name is shown.
  bool tested = false;
  double w = 0, pw = 0;                 // Shapiro-Wilk
  double a2 = 0, pa2 = 0, pa2mc = 0;    // Anderson-Darling (A^2 unadjusted)
  double l = 0, pl = 0, plmc = 0;       // Lilliefors
  double jb = 0, pjb = 0, pjbmc = 0;    // Jarque-Bera
};

// Tests each column of c in order. Per column the normal generator's kept
// deviate is discarded (resetgauss(0)), then Jarque-Bera, Anderson-Darling
// and Lilliefors draw their M samples in that order. progress(percent) is
// called as the samples of each test are done and after each test. The
// Monte Carlo loops check for a stop (numerics/interrupt.h).
std::vector<Tnormalitycolumn> normalitytests(const Tcolumns& c, std::int32_t M,
                                             const std::function<void(int)>& progress = {});

}  // namespace vemra
