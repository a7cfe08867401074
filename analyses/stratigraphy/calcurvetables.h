#pragma once
// The three 2020 radiocarbon calibration curves as constant tables, built
// into the program (no curve file is read at run time). The source is
// generated at build time from the published curve files in calcurves/ by
// calcurves.cmake.
//
// Each row holds the calendar age (cal BP), the curve's conventional 14C age
// there and its 1-sigma, all whole numbers; rows run from 55000 cal BP
// (index 0) down to 0 (the last index).

namespace vemra {

inline constexpr int intcal20rows = 9501;  // 55000 to 0: steps of 20, 10, 5 and 1 years
inline constexpr int marine20rows = 5501;  // 55000 to 0 in steps of 10 years
inline constexpr int shcal20rows = 9501;   // as IntCal20

// IntCal20, Northern Hemisphere atmosphere (Reimer et al. 2020).
extern const double intcal20curve[intcal20rows][3];
// Marine20, global surface ocean (Heaton et al. 2020).
extern const double marine20curve[marine20rows][3];
// SHCal20, Southern Hemisphere atmosphere (Hogg et al. 2020).
extern const double shcal20curve[shcal20rows][3];

}  // namespace vemra
