/*
 * Estimates a power spectrum by averaging over several orthogonal tapers and tests each frequency
 * for a periodic line. dpsstapers has to run first, with n equal to npoints, because multitaper
 * reads the lambda, tapers and tapsum it fills. For each taper multitaper multiplies the series,
 * transforms it through mtpaddedfft and stores the real part, imaginary part and scaled power.
 * mthires or mtadaptive then merges the powers, while mtftest works on the unscaled transforms.
 */
#include "multitaper.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "fft.h"
#include "tridiagonal.h"

namespace vemra {

namespace {

// The bandwidth retention factors lambda[1..nwin] of the tapers from their
// asymptotic formulas (in place of the eigenvalues of the tridiagonal form).
void retentionfactors(std::int32_t n, std::int32_t nwin, double w, TarrayD& lambda) {
  const double pi = std::numbers::pi;
  // Since w = npi / n, a is pi * npi and does not depend on the length of the series.
  const double a = n * pi * w;
  const double b = 8.0 * a;
  // f is the leakage 1 - lambda of the first taper, and each pass multiplies it by 8a / k. With
  // npi = 4 it starts near 3.1e-10 and the second taper has about 3.1e-8.
  double f = 4.0 * std::sqrt(pi * a) * std::exp(-2.0 * a);
  for (std::int32_t k = 1; k <= nwin; ++k) {
    lambda[k] = 1.0 - f;
    f = f * b / k;
  }
  const double gamma = std::log(8.0 * n * std::sin(2.0 * pi * w)) + 0.5772156649;
  for (std::int32_t k = 0; k < nwin; ++k) {
    const double h = -2.0 * pi * (n * w - k / 2.0 - 0.25) / gamma;
    const double l = 1.0 / (1.0 + std::exp(pi * h));
    // The first formula fails for high orders: with npi = 4 the eighth taper has f near 6.3, hence
    // a negative lambda. The second lies between 0 and 1 and takes over there, which keeps the
    // square root in adaptiveweight real. Here k counts from 0, hence the k + 1.
    lambda[k + 1] = std::max(l, lambda[k + 1]);
  }
}

// Normalisation of the eigenspectra by inorm: 0 -> 1, 1 -> npoints, 2 -> 1/dt,
// 3 -> sqrt(npoints), other -> 1.
double spectrumnorm(std::int32_t inorm, std::int32_t npoints, double dt) {
  switch (inorm) {
    case 1: return npoints;
    case 2: return 1.0 / dt;
    case 3: return std::sqrt(static_cast<double>(npoints));
    default: return 1.0;
  }
}

// The variance that scales the adaptive weighting: the sum of squares of the
// series, scaled by inorm like the eigenspectra.
double seriesvariance(const TarrayD& data, std::int32_t npoints, std::int32_t inorm, double dt) {
  double avar = 0.0;
  for (std::int32_t i = 0; i < npoints; ++i) avar += data[i] * data[i];
  // For inorm 1, 2 and 3 the factor equals the 1 / anrm^2 that multitaper derives from
  // spectrumnorm. mtadaptive divides the eigenspectra by this variance, so the two switches have
  // to change together.
  switch (inorm) {
    case 0: return avar / npoints;
    // The cast makes the product a double; as 32-bit integers it would overflow from npoints =
    // 46,341.
    case 1: return avar / (static_cast<double>(npoints) * npoints);
    case 2: return avar * dt * dt;
    case 3: return avar / npoints;
    default: return avar;
  }
}

// The adaptive weight of a taper with retention factor l at spectrum level a.
double adaptiveweight(double l, double a) { return std::sqrt(l) * a / (l * a + (1.0 - l)); }

}  // namespace

std::int32_t dpsstapers(std::int32_t n, std::int32_t nwin, TarrayD& lambda, double npi, TarrayD& tapers,
                        TarrayD& tapsum) {
  const double w = npi / n;
  const double cs = std::cos(2.0 * std::numbers::pi * w);
  // The negated tridiagonal matrix, so that the wanted eigenvalues are the
  // smallest.
  TarrayD d(n + 1), e(n + 1), e2(n + 1);
  for (std::int32_t i = 0; i < n; ++i) {
    const double centre = (n - 1) / 2.0 - i;
    d[i + 1] = -cs * centre * centre;
    // e[i + 1] couples rows i - 1 and i, so e[1] is 0 and unused as a coupling. For n = 4 the
    // others are -1.5, -2 and -1.5.
    e[i + 1] = -static_cast<double>(i) * (n - i) / 2.0;
    e2[i + 1] = e[i + 1] * e[i + 1];
  }
  double eps1 = 1e-13, lb = 0, ub = 0;
  TarrayD eigenvalues(nwin + 1);
  TarrayI ind(nwin + 1);
  std::int32_t ierr = 0;
  // The eigenvalues and ind found here are the input of the inverse iteration below, so the two
  // calls must keep this order.
  tridiagbisect(n, eps1, d, e, e2, lb, ub, 1, nwin, eigenvalues, ind, ierr);
  TarrayD z(static_cast<std::ptrdiff_t>(n) * nwin + 1);
  tridiaginverse(n, d, e, e2, nwin, eigenvalues, ind, z, ierr);

  retentionfactors(n, nwin, w, lambda);

  // Each taper to unit root mean square.
  for (std::int32_t k = 0; k < nwin; ++k) {
    const std::ptrdiff_t base = static_cast<std::ptrdiff_t>(k) * n;
    double squares = 0.0, sum = 0.0;
    for (std::int32_t i = 0; i < n; ++i) {
      squares += z[base + i] * z[base + i];
      sum += z[base + i];
    }
    // s is the root mean square, not the vector's length: four values of 0.5 give s = 0.5, a taper
    // of ones and tapsum 4. The sum is divided by s too, so that it belongs to the scaled taper.
    // The tests on s keep a zero vector at zero instead of dividing by 0.
    const double s = std::sqrt(squares / n);
    for (std::int32_t i = 0; i < n; ++i) tapers[base + i] = s > 0 ? z[base + i] / s : 0.0;
    tapsum[k] = s > 0 ? sum / s : 0.0;
  }
  return 1;
}

void mtzeropad(TarrayD& v, std::int32_t first, std::int32_t last) {
  for (std::int32_t i = first; i < last; ++i) v[i] = 0.0;
}

void mtpaddedfft(const TarrayD& series, std::int32_t npoints, std::int32_t klen, TarrayD& amp) {
  for (std::int32_t i = 0; i < npoints; ++i) amp[i] = series[i];
  // Needed on every call: multitaper reuses amp for all tapers, and its tail still holds the
  // previous transform.
  mtzeropad(amp, npoints, klen);
  // realfftmt gets a copy shifted by one place, its data starting at index 1.
  TarrayD work(klen + 2);
  for (std::int32_t i = 0; i <= klen; ++i) work[i + 1] = amp[i];
  realfftmt(work, klen, 1);
  for (std::int32_t i = 0; i <= klen; ++i) amp[i] = work[i + 1];
}

bool mthires(const TarrayD& spectra, const TarrayD& lambda, std::int32_t nwin, std::int32_t nf, TarrayD& ares) {
  bool sqrtproblem = false;
  for (std::int32_t i = 0; i < nf; ++i) {
    double sum = 0.0;
    for (std::int32_t k = 0; k < nwin; ++k) sum += spectra[i + k * nf] / (lambda[k + 1] * nwin);
    ares[i] = sum;
    // A series of zeros makes every sum 0, so ares is all 0 and the result false. The loop still
    // goes through the remaining frequencies.
    if (sum > 0)
      ares[i] = std::sqrt(sum);
    else
      sqrtproblem = true;
  }
  return !sqrtproblem;
}

void mtadaptive(const TarrayD& spectra, TarrayD& dcf, const TarrayD& lambda, std::int32_t nwin, std::int32_t nf,
                TarrayD& ares, TarrayD& degf, double avar) {
  if (avar == 0) {
    // A series of zeros: no spectrum, and the weights of a spectrum without
    // leakage.
    for (std::int32_t i = 0; i < nf; ++i) {
      ares[i] = 0.0;
      for (std::int32_t k = 0; k < nwin; ++k) dcf[i + k * nf] = 1.0;
      // The value the general formula below gives for equal weights of 1.
      degf[i] = 2.0 * nwin;
    }
    return;
  }
  TarrayD s(nwin);
  for (std::int32_t i = 0; i < nf; ++i) {
    // Relative to the variance the level a has no unit, so adaptiveweight can set it against the
    // leakage share 1 - l.
    for (std::int32_t k = 0; k < nwin; ++k) s[k] = spectra[i + k * nf] / avar;
    // The mean of the two lowest-order estimates (the only one with one taper).
    double a = nwin > 1 ? (s[0] + s[1]) / 2.0 : s[0];
    for (int iteration = 0; iteration < 20; ++iteration) {
      double weighted = 0.0, weights = 0.0;
      for (std::int32_t k = 0; k < nwin; ++k) {
        // The weight of a leaky taper shrinks where the spectrum is low: with l = 0.5 it is about
        // 1.29 at a = 10 and 0.13 at a = 0.1. With l = 1 it is 1 at any level above 0.
        const double c = adaptiveweight(lambda[k + 1], a);
        weighted += c * c * s[k];
        weights += c * c;
      }
      const double next = weighted / weights;
      if (std::fabs(next - a) / a < 3e-4) break;
      a = next;
    }
    ares[i] = a * avar;
    double squares = 0.0;
    for (std::int32_t k = 0; k < nwin; ++k) {
      // Recomputed because the loop may have moved a after its last weights; the stored weights
      // thus match the level in ares.
      const double c = adaptiveweight(lambda[k + 1], a);
      dcf[i + k * nf] = c;
      squares += c * c;
    }
    // dcf[i] is the weight of taper 0. Weights 1 and 0.5 give 2 * 1.25 = 2.5 degrees of freedom,
    // against 4 for two equal weights.
    degf[i] = 2.0 * squares / (dcf[i] * dcf[i]);
  }
}

void mtftest(const TarrayD& re, const TarrayD& im, std::int32_t nf, std::int32_t nwin, TarrayD& fvalue,
             const TarrayD& tapsum) {
  double sumsq = 0.0;
  for (std::int32_t k = 0; k < nwin; ++k) sumsq += tapsum[k] * tapsum[k];
  for (std::int32_t i = 0; i < nf; ++i) {
    double mur = 0.0, mui = 0.0;
    for (std::int32_t k = 0; k < nwin; ++k) {
      // A least-squares fit: a pure line at this frequency makes each taper's transform
      // proportional to its tapsum, and mu is the common factor.
      mur += re[i + k * nf] * tapsum[k] / sumsq;
      mui += im[i + k * nf] * tapsum[k] / sumsq;
    }
    double residual = 0.0;
    for (std::int32_t k = 0; k < nwin; ++k) {
      const double dr = re[i + k * nf] - mur * tapsum[k];
      const double di = im[i + k * nf] - mui * tapsum[k];
      residual += dr * dr + di * di;
    }
    // The power explained by the line against what the fit leaves. With tapsum 2 and 0, re 6 and 1
    // and im 0, sumsq is 4, mur 3 and residual 1, so F = 1 * 9 * 4 / 1 = 36.
    fvalue[i] = (nwin - 1) * (mur * mur + mui * mui) * sumsq / residual;
  }
}

bool multitaper(const TarrayD& data, std::int32_t npoints, std::int32_t kind, std::int32_t nwin, double /*npi*/,
                std::int32_t inorm, double dt, TarrayD& ospec, TarrayD& dof, TarrayD& fvalues, const TarrayD& lambda,
                const TarrayD& tapers, const TarrayD& tapsum, std::int32_t klen) {
  if (kind != 1 && kind != 2) return true;
  const std::int32_t nf = klen / 2 + 1;
  const double anrm = spectrumnorm(inorm, npoints, dt);
  const double norm = 1.0 / (anrm * anrm);

  // The eigenspectra and the transforms' real and imaginary parts, by taper.
  const std::ptrdiff_t packed = static_cast<std::ptrdiff_t>(nwin) * nf;
  TarrayD re(packed), im(packed), spectra(packed), b(npoints), amp(klen + 1);
  for (std::int32_t k = 0; k < nwin; ++k) {
    const std::ptrdiff_t kf = static_cast<std::ptrdiff_t>(k) * nf;
    // Taper k starts at k * npoints, which holds only if the tapers were made for this same
    // length.
    for (std::int32_t j = 0; j < npoints; ++j) b[j] = data[j] * tapers[static_cast<std::ptrdiff_t>(k) * npoints + j];
    mtpaddedfft(b, npoints, klen, amp);
    // With klen = 8 and nf = 5, frequencies 1 to 3 take the pairs in amp[2..7]; the two end
    // frequencies follow separately.
    for (std::int32_t i = 1; i <= nf - 2; ++i) {
      re[i + kf] = amp[2 * i];
      im[i + kf] = amp[2 * i + 1];
      spectra[i + kf] = norm * (amp[2 * i] * amp[2 * i] + amp[2 * i + 1] * amp[2 * i + 1]);
    }
    // The zero and half-sampling frequencies have no imaginary part, which is why the transform
    // can pack both into amp[0] and amp[1].
    spectra[kf] = norm * (amp[0] * amp[0]);
    spectra[nf - 1 + kf] = norm * (amp[1] * amp[1]);
    re[kf] = amp[0];
    re[nf - 1 + kf] = amp[1];
    im[kf] = 0.0;
    im[nf - 1 + kf] = 0.0;
  }

  TarrayD amu(nf), fv(nf), degf(nf);
  bool estimated = true;
  if (kind == 1) {
    estimated = mthires(spectra, lambda, nwin, nf, amu);
    degf.fill(nwin - 1);
  } else {
    TarrayD dcf(packed + 1);
    mtadaptive(spectra, dcf, lambda, nwin, nf, amu, degf, seriesvariance(data, npoints, inorm, dt));
  }
  // re and im go in without norm: a common scale cancels between the numerator and the residual of
  // F.
  mtftest(re, im, nf, nwin, fv, tapsum);
  for (std::int32_t i = 0; i < nf; ++i) {
    // The work vectors count from 0 and the caller's results from 1.
    ospec[i + 1] = amu[i];
    dof[i + 1] = degf[i];
    fvalues[i + 1] = fv[i];
  }
  return estimated;
}

}  // namespace vemra
