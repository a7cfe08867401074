#pragma once
// The multitaper power spectrum of an evenly sampled series (Thomson 1982,
// Proc. IEEE 70: 1055-1096; Percival and Walden 1993, Spectral Analysis for
// Physical Applications, ch. 7 and 10): the series is tapered with each of a
// set of discrete prolate spheroidal sequences, the eigenspectra of the
// zero-padded transforms are combined with fixed (high-resolution) or
// adaptive weights, and a harmonic F statistic is formed per frequency.
//
// Unlike the rest of the library most vectors here are used from index 0:
// the series data[0..npoints - 1]; the tapers packed one after the other,
// taper k at tapers[k npoints .. (k + 1) npoints - 1]; tapsum[0..nwin - 1].
// lambda is used from 1 (lambda[1..nwin]), and so are the results ospec,
// dof and fvalues [1..nf]. With klen the padded transform length (a power of
// 2, at least npoints) there are nf = klen / 2 + 1 frequencies, 0 to half the
// sampling frequency; per-taper values are packed by taper, (frequency i,
// taper k) at index i + k nf. The caller allocates every vector.

#include <cstdint>

#include "arrays.h"

namespace vemra {

// The nwin tapers of length n with time-bandwidth product npi (W = npi / n):
// the eigenvectors of the nwin largest eigenvalues of the symmetric
// tridiagonal matrix with diagonal ((n - 1)/2 - i)^2 cos(2 pi W) and
// off-diagonal i (n - i) / 2 (Slepian 1978), found by bisection and inverse
// iteration (tridiagonal.h) on its negative, each scaled to unit root mean
// square; tapsum[k] := the sum of taper k. lambda[1..nwin] := the asymptotic
// bandwidth retention factors 1 - 4 sqrt(pi a) (8a)^(k-1) / (k-1)! e^(-2a),
// a = n pi W, or, where larger, 1 / (1 + e^(pi h_k)) with h_k = -2 pi (n W -
// k/2 - 0.25) / (ln(8 n sin 2 pi W) + Euler's constant), k = 0..nwin - 1.
// A taper whose inverse iteration fails stays zero. Returns 1.
std::int32_t dpsstapers(std::int32_t n, std::int32_t nwin, TarrayD& lambda, double npi, TarrayD& tapers,
                        TarrayD& tapsum);

// The spectrum of data[0..npoints - 1] at frequencies 0..nf - 1 into
// ospec[1..nf], with dof[1..nf] and the harmonic F values fvalues[1..nf].
// kind 1: the high-resolution amplitude (mthires), dof nwin - 1; kind 2: the
// adaptive power (mtadaptive) and its degrees of freedom; any other kind
// leaves the outputs untouched. The eigenspectra are scaled by 1 / anrm^2
// with anrm by inorm: 0 -> 1, 1 -> npoints, 2 -> 1/dt, 3 -> sqrt(npoints),
// other -> 1. npi is not used; lambda, tapers, tapsum come from dpsstapers.
// False when the high-resolution amplitude met a sum that is not positive
// (mthires); true otherwise.
bool multitaper(const TarrayD& data, std::int32_t npoints, std::int32_t kind, std::int32_t nwin, double npi,
                std::int32_t inorm, double dt, TarrayD& ospec, TarrayD& dof, TarrayD& fvalues, const TarrayD& lambda,
                const TarrayD& tapers, const TarrayD& tapsum, std::int32_t klen);

// Thomson's adaptive weighting, by frequency i: with s_k the eigenspectra
// divided by the series variance avar and the start a = (s_0 + s_1) / 2, up
// to 20 times: weights c_k = sqrt(lambda_k) a / (lambda_k a + 1 - lambda_k),
// a' = sum c_k^2 s_k / sum c_k^2; it stops when |a' - a| / a < 3e-4, keeping
// a (not a'). ares[i] := a avar; dcf := the weights at that a; degf[i] :=
// 2 sum_k dcf_k^2 / dcf_0^2. For avar = 0 (a series of zeros) the spectrum is
// 0 with equal weights 1 and 2 nwin degrees of freedom.
void mtadaptive(const TarrayD& spectra, TarrayD& dcf, const TarrayD& lambda, std::int32_t nwin, std::int32_t nf,
                TarrayD& ares, TarrayD& degf, double avar);

// The high-resolution estimate: ares[i] := sqrt(sum_k spec_k / (lambda_k
// nwin)), an amplitude. A sum that is not positive is left as it is and the
// result is false (hiresfailuretext() of numfailures.h words it, once for
// the spectrum); nothing is shown.
bool mthires(const TarrayD& spectra, const TarrayD& lambda, std::int32_t nwin, std::int32_t nf, TarrayD& ares);

// Thomson's harmonic F test by frequency: with S = sum_k tapsum_k^2 and the
// line's complex amplitude mu = sum_k (re_k + i im_k) tapsum_k / S,
// fvalue[i] := (nwin - 1) |mu|^2 S / sum_k |(re_k + i im_k) - mu tapsum_k|^2.
void mtftest(const TarrayD& re, const TarrayD& im, std::int32_t nf, std::int32_t nwin, TarrayD& fvalue,
             const TarrayD& tapsum);

// amp[0..klen - 1] := the real transform (realfftmt, exponent sign +) of
// series[0..npoints - 1] zero-padded to klen points: amp[0] the
// zero-frequency term, amp[1] the term at half the sampling frequency,
// amp[2i], amp[2i + 1] the real and imaginary parts of frequency i. amp needs
// klen + 1 elements; amp[klen] is left as it is.
void mtpaddedfft(const TarrayD& series, std::int32_t npoints, std::int32_t klen, TarrayD& amp);

// v[first .. last - 1] := 0 (nothing when last <= first).
void mtzeropad(TarrayD& v, std::int32_t first, std::int32_t last);

}  // namespace vemra
