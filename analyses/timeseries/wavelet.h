#pragma once
// The continuous wavelet transform of an evenly spaced series (Torrence and
// Compo 1998, A practical guide to wavelet analysis, Bull. Amer. Meteor. Soc.
// 79: 61-78) with the Morlet, Paul and DOG mother wavelets written in Fourier
// space, its cone of influence and the significance level of the wavelet
// power against a red-noise background; and the scalogram of the
// "Continuous wavelet transform" window built on them. Vectors are used from
// index 1.

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

// Mother wavelets: 0 Morlet (parameter omega0), 1 Paul (order m), 2 DOG (the
// m-th derivative of a Gaussian); orders are the whole part of the parameter.
inline constexpr std::int32_t morletwavelet = 0, paulwavelet = 1, dogwavelet = 2;

// k! as a double, 1 x 2 x ... x k; 1 for k < 1.
double factoril(std::int32_t k);

// The daughter wavelet of scale s on the nk Fourier bins of angular
// frequencies omega[1..nk] (radians per time step dt) into daughter[1..nk]
// (real in every case), with A = sqrt(2 pi s / dt):
//   Morlet: A pi^(-1/4) exp(-(s omega - omega0)^2 / 2), bins 1..nk/2 + 1;
//   Paul:   A 2^m / sqrt(m (2m - 1)!) (s omega)^m exp(-s omega), bins 1..nk/2 + 1;
//   DOG:    A (s omega)^m exp(-(s omega)^2 / 2) / sqrt(Gamma(m + 1/2)), every bin;
// the bins above nk/2 + 1 are 0 for Morlet and Paul. period := s F with the
// Fourier factor F (Morlet 4 pi / (omega0 + sqrt(2 + omega0^2)), Paul
// 4 pi / (2m + 1), DOG 2 pi sqrt(2 / (2m + 1))); coifactor := F / sqrt(2)
// (Paul: F sqrt(2)).
void wave_function(std::int32_t nk, double dt, std::int32_t mother, double param, double s, const TarrayD& omega,
                   double& period, double& coifactor, TarrayD& daughter);

// The transform of y[1..n], time step dt, at the J scales s[j] = s0 2^((j-1) dj)
// into re, im [1..n][1..J] (sized here), with scale[1..J], period[1..J] and the
// cone of influence coi[1..n] (c dt (l - 1) from either end, c the cone
// factor, 0.00001 at both ends). The series less its mean, zero-padded to npad
// (a power of 2 not below n), is transformed once; each scale takes one
// inverse transform of its daughter times that transform:
//   W[t][j] = (1/npad) sum_k d(s_j omega_k) Z[k] e^(-2 pi i k (t-1)/npad),
// Z the transform with the positive exponent (the complex conjugate of
// Torrence and Compo's W, so the same power and real part). The scales run
// in parallel, each with work arrays allocated once per block of scales.
void WAVELET(std::int32_t n, const TarrayD& y, double dt, std::int32_t mother, double param, double s0, double dj,
             std::int32_t J, std::int32_t npad, TarrayDD& re, TarrayDD& im, TarrayD& scale, TarrayD& period,
             TarrayD& coi, bool parallel = true);

// The significance level L[j] of the power of each scale (Torrence and Compo,
// eq. 18): the red-noise background B[j] = variance (1 - alpha^2) /
// (1 - 2 alpha cos(2 pi dt / period[j]) + alpha^2) times chi2(nu, level) / nu,
// nu = 2 for Morlet and Paul and 1 for DOG; variance with divisor n. The
// chi-square quantile comes from getchi2, whose error flag goes to ierr.
void WAVE_SIGNIF(std::int32_t n, const TarrayD& y, double dt, std::int32_t mother, std::int32_t J,
                 const TarrayD& period, double alpha, double level, TarrayD& nu, TarrayD& B, TarrayD& L,
                 double& mean, double& variance, std::int32_t& ierr);

// The "Basis function" choices of the window: "Morlet", "Paul, m=4",
// "DOG, m=2", "DOG, m=6".
void waveletbasis(std::int32_t basis, std::int32_t& mother, double& param);

// The window's number of scales J = Trunc(ln(n/2) / ln 2 / 0.0625) - 16 (scale 2
// up to just below n/2 in sixteenths of an octave), and its padded length
// 4f, f the largest power of 2 not above n.
std::int32_t waveletscalecount(std::int32_t n);
std::int32_t waveletpadding(std::int32_t n);

// What the window shows of the transform of vec[1..n] (dt = 1, s0 = 2,
// dj = 0.0625): by scale j = 1..J and time t = 1..n, all[j][t] the power, or
// the real part without power; allsig[j][t] the power over the 5 % level of
// its scale (0 where that level is 0, a series without variance).
struct Tscalogram {
  std::int32_t n = 0, nscale = 0;
  bool power = true;
  TarrayD scale, coi, signif;  // [1..J], [1..n], [1..J]
  TarrayDD all, allsig;        // [1..J][1..n]
};
Tscalogram scalogram(const TarrayD& vec, std::int32_t n, std::int32_t basis, bool power, double lag);

// The image of the scalogram, J rows by n columns, row j scale j: with power
// log2 of the power (a power of 0 or less taken as 1e-20) raised to at least
// 13 below the largest value; else the real part. low and high := the
// smallest and largest cell.
TarrayDD scalogramimage(const Tscalogram& s, double& low, double& high);

// Raises every cell of M[1..rows][1..cols] below (largest - span) to that
// value; low and high := the smallest and largest cell afterwards.
void clampbelowmax(TarrayDD& M, double span, double& low, double& high);

}  // namespace vemra
