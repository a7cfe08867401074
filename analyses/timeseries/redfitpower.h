#pragma once
// The spectral estimator of REDFIT (Schulz and Mudelsee 2002): the
// Lomb-Scargle Fourier transform of an unevenly sampled series in Scargle's
// (1989) form, on segments that overlap by half, each segment detrended and
// tapered by a data window, the segment spectra averaged (Welch overlapped
// segment averaging). One state object holds what every spectrum of one
// computation shares: the segments' times, the window weights, the phase
// offsets and the trigonometric tables, built once and then read by all the
// simulated series on the same time axis.

#include <cstdint>
#include <functional>
#include <vector>

#include <numerics/arrays.h>

namespace vemra {

// The data windows, by their index in the "Window:" list.
enum Tredfitwindow : std::int32_t {
  redfitrectangle = 0,
  redfitwelch = 1,
  redfithanning = 2,
  redfittriangle = 3,
  redfitblackmanharris = 4
};

// The segmentation and frequency grid of a series of np points at times
// t[1..np]: avgdt = (t[np] - t[1]) / (np - 1); nseg = Trunc(2 np / (n50 + 1))
// points per segment, segment s covering points istart(s) + 1 .. istart(s) +
// nseg with istart(s) = ((s - 1) nseg) div 2; df = 1 / (ofac avgdt nseg);
// nfreq = Trunc(hifac / (2 avgdt) / df + 1) frequencies (k - 1) df, k =
// 1..nfreq; wz = 2 pi df.
struct Tredfitlayout {
  std::int32_t np = 0, n50 = 0, iwin = 0;
  double ofac = 0, hifac = 0;
  double avgdt = 0, df = 0, wz = 0;
  std::int32_t nseg = 0, nfreq = 0;

  std::int32_t istart(std::int32_t s) const { return (s - 1) * nseg / 2; }
};
Tredfitlayout redfitlayout(const TarrayD& t, std::int32_t np, double ofac, double hifac, std::int32_t n50,
                           std::int32_t iwin);

// Bytes of the trigonometric tables of a layout as the tables are sized,
// 2 (nseg + 1)(nfreq + 1)(n50 + 1) doubles; they are built only while this
// stays within the limit given to redfitstate (1 GB by default).
double redfittablebytes(const Tredfitlayout& l);
inline constexpr double redfittablelimit = 1073741824.0;

// What the spectra of one computation share (all built by redfitstate).
struct Tredfitstate {
  Tredfitlayout layout;
  bool havetrig = false;             // the tables tcos and tsin are stored
  std::vector<double> tseg;          // segment times, [(s - 1) nseg + (i - 1)]
  std::vector<double> ww;            // window weights, same index
  // Per frequency k = 2..nfreq and segment s, at [(s - 1) nfreq + (k - 1)]:
  std::vector<double> wtau;          // phase offset
  std::vector<double> cosphase, sinphase;  // cos and sin of the phase offset
  std::vector<double> scos2, ssin2, cross;  // sums of tc^2, ts^2 and t tc ts
  // cos and sin of (w t_i - wtau) at [((s - 1) nfreq + (k - 1)) nseg + (i - 1)]
  // when havetrig; otherwise evaluated where needed (the same values).
  std::vector<double> tcos, tsin;

  double weight(std::int32_t i, std::int32_t s) const { return ww[(s - 1) * layout.nseg + (i - 1)]; }
  double phaseoffset(std::int32_t k, std::int32_t s) const { return wtau[(s - 1) * layout.nfreq + (k - 1)]; }
};

// Builds the state for the series times t[1..np] (ascending, distinct): the
// window weights of every segment (winwgt) and, for every frequency and
// segment, the phase offset and trigonometric values (trig), spread over the
// cores. between() is called on the calling thread now and then.
Tredfitstate redfitstate(const TarrayD& t, std::int32_t np, double ofac, double hifac, std::int32_t n50,
                         std::int32_t iwin, double tablelimit = redfittablelimit,
                         const std::function<void()>& between = {});

// The phase offset of frequency k >= 2 (w = (k - 1) wz) in segment s of a
// state whose segments and weights are set (Scargle 1989): wtau = atan2(sum
// sin 2wt, sum cos 2wt) / 2, or atan2(-sum t cos 2wt, sum t sin 2wt) / 2
// when both sums are within 1e-4 of zero; then cos and sin of (w t_i - wtau)
// (into the tables when havetrig) and their sums scos2, ssin2 and cross.
void trig(Tredfitstate& st, std::int32_t k, std::int32_t s);

// Window weights of one segment of m times t[1..m] into w[1..m]: with the
// position j = m (t_i - t_1) / (t_m - t_1) and r = (j - (m/2 - 0.5)) /
// (m/2 + 0.5), the weight 1 (rectangle), 1 - r^2 (Welch), 0.5 (1 - cos(2 pi
// j / (m - 1))) (Hanning), 1 - |r| (triangle) or 0.4243801 - 0.4973406
// cos(2 pi j / (m - 1)) + 0.0782793 cos(4 pi j / (m - 1)) (Blackman-Harris),
// then scaled so that the squared weights sum to m.
void winwgt(const TarrayD& t, std::int32_t m, std::int32_t iwin, TarrayD& w);

// The 6-dB bandwidth of a window: df ofac times 1.21, 1.59, 2.00, 1.78 or 2.26
// (rectangle, Welch, Hanning, triangle, Blackman-Harris); 0 for another iwin.
double winbw(std::int32_t iwin, double df, double ofac);

// Degrees of freedom of the spectrum averaged over n50 segments (Harris
// 1978; Percival and Walden 1993, eq. 292b): 2 n50 / (1 + 2 c^2 - 2 c^2 /
// n50), c the overlap correlation of the window at 50 % overlap (0.5, 0.344,
// 0.167, 0.25, 0.096).
double getdof(std::int32_t iwin, std::int32_t n50);

// Scargle's (1989) Fourier transform of segment iseg of the values
// xx[1..nseg] (already detrended and windowed) at the frequencies (k - 1) df,
// k = 1..nfreq, into ftrx, ftix[1..nfreq] (resized when shorter): element 1
// is sum xx / sqrt(nseg) with no imaginary part; for k >= 2 the real part is
// sum xx tc / sqrt(2 sum tc^2), the imaginary part si sum xx ts / sqrt(2 sum
// ts^2) (si sum xx / sqrt(2 nseg) where sum ts^2 <= 1e-4, and 0 there when
// |sum t tc ts| > 1e-8), both turned by the phase wtau - w tzero.
void ftfix(const Tredfitstate& st, std::int32_t iseg, const TarrayD& xx, double si, double tzero, TarrayD& ftrx,
           TarrayD& ftix);

// The averaged spectrum of the values x[1..np] on the state's time axis into
// frq and gxx[1..nfreq] (resized when shorter): per segment the values are
// detrended (detrendwithoutresidue: 0 for values on a line within
// rounding), multiplied by the window weights and
// transformed (ftfix, si = 1, tzero = 0); gxx sums ftrx^2 + ftix^2 over the
// segments, times 2 / (n50 nseg df ofac).
void spectr(const Tredfitstate& st, const TarrayD& x, TarrayD& frq, TarrayD& gxx);

// The spectra of several series at once, exactly as spectr gives each:
// gxx[c][1..nfreq] for series[c][1..np]. The frequencies are spread over the
// cores, every series read in one pass over the tables; between() is called
// on the calling thread between chunks of the work.
void spectra(const Tredfitstate& st, const std::vector<const TarrayD*>& series, std::vector<TarrayD>& gxx,
             const std::function<void()>& between = {});

}  // namespace vemra
