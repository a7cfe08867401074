#pragma once
// The tick scale of the stratigraphic chart's level axis and value axes, and
// the labels of its ticks.

#include <QString>

#include <vector>

namespace vemra {

// Tick scale for the range FMN..FMX with N marks, after the scale routine
// AS 96 (Nelder, Applied Statistics 25, 1976) with the step units 1, 1.5, 2,
// 2.5, 5, 7.5 and 10: the graph engine's tick layout (niceticks). STEP is the
// smallest unit x 10^k with STEP x (N - 1) covering the range; VALMIN is a
// multiple of STEP below FMN (0 when the range starts at or above 0 and fits
// from 0), VALMAX = VALMIN + STEP x (N - 1). The ticks are those that
// forstepticks runs from VALMIN by STEP below VALMAX, at most N of them.
// maxdecimals is the largest number of decimals of the ticks within FMN..FMX
// written with 5 significant digits. IFAULT is 1, with every other output
// kept, when FMN > FMX or N <= 1; also 1, with a scale of no ticks (VALMIN =
// VALMAX, STEP 0), when no step can span the range: a bound that is not
// finite, a width beyond the largest double or a step below the smallest.
// 0 otherwise.
void SCALE(double FMN, double FMX, int N, double& VALMIN, double& STEP, double& VALMAX, int& IFAULT,
           int& maxdecimals);

// A tick of a scale and the text of its label.
struct Tstrattick {
  double value;
  QString label;
};

// The ticks of a scale that lie within low..high, as forstepticks runs them
// from VALMIN by STEP while below VALMAX (N marks), each with its label in
// fixed format: 7 significant digits, `decimals` decimals, "." as the
// decimal separator. Where those labels would lose a tick's value (a tick
// other than 0 reads as 0, or two ticks read alike), every label is in the
// general format with 7 significant digits instead, which writes small and
// large numbers with an exponent.
std::vector<Tstrattick> stratticks(double VALMIN, double STEP, double VALMAX, int N, double low, double high,
                                   int decimals);

}  // namespace vemra
