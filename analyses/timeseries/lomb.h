#pragma once
// The Lomb normalized periodogram of an evenly or unevenly sampled series,
// and the loader of such a series from one or two selected columns.

#include <QString>

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

// The series of the selection: with two columns, lined up row by row
// (lineuprows with width 2), the first gives the times and the second the
// values, at the rows where both are known; with one column the times are
// the positions 1..nall of the present values (a gap of k missing cells
// leaves a time step of k + 1). Returns the refusal text ("No data
// selected", "One or two columns must be selected", "More than one value
// pair must be given"), empty when accepted; x and y then hold the n pairs
// from index 1.
QString loadtimeseries(const Tcolumns& columns, TarrayD& x, TarrayD& y, std::int32_t& n);

// Prepares x, y[1..n] for the periodogram: subtracts the mean of y, sorts the
// pairs by ascending x (heapsort2) and removes the least-squares line of y on
// x. Returns the refusal of a series whose powers the data leave undefined,
// empty when accepted: "The times must not all be equal" (no time span beyond rounding), or
// "Zero variance after removing the linear trend" when the values lie on a
// line (a constant, two pairs, a column rising by 0.7): what the line leaves
// is within rounding of the values and the line (detrendwithoutresidue).
QString prepareperiodseries(TarrayD& x, TarrayD& y, std::int32_t n);

struct Tlomb {
  TarrayD px, py;            // [1..nout] frequency and normalized power
  std::int32_t nout = 0;     // number of frequencies, Trunc(0.5 ofac hifac n)
  std::int32_t jmax = 0;     // index of the peak; 0 when no power is finite
  double prob = 0;           // probability of the peak under white noise
  double sig001 = 0;         // power of the 0.01 significance line
  double sig005 = 0;         // power of the 0.05 significance line
};

// The Lomb normalized periodogram (Press & Rybicki 1989; Numerical Recipes,
// period) of x, y[1..n] at the frequencies i / (ofac T), i = 1..nout, with
// T the span of x: P(f) = [(sum yy cos w(x - tau))^2 / sum cos^2 w(x - tau)
// + (sum yy sin)^2 / sum sin^2] / (2 var) (the sine term 0 where its sum of
// squares is within rounding of zero), the trigonometric values carried
// from frequency to frequency by the recurrence cos(a + d) = cos a +
// (cos a (-2 sin^2(d/2)) - sin a sin d). The frequencies are split into
// chunks over the cores; each chunk starts its recurrence from directly
// evaluated sines and cosines. The peak is the highest power (ties: the later
// frequency) at f <= 0.49 hifac n / (2 T); prob = effm exp(-pmax) when that is
// at most 0.01, else 1 - (1 - exp(-pmax))^effm, effm = 2 nout / ofac;
// sig001 = ln(effm / 0.01), sig005 = -ln(1 - 0.95^(1/effm)). progress(percent)
// is called every 100 frequencies, from any thread.
Tlomb period(const TarrayD& x, const TarrayD& y, std::int32_t n, double ofac, double hifac,
             const std::function<void(int)>& progress = {});

}  // namespace vemra
