/*
 * Computes the exact likelihood of an ARMA model and its one-step prediction errors. armalk turns
 * free parameters into coefficients through partar and passes them to lkhood; myarmalk does the
 * same evaluation for coefficients already known. lkhood starts from the autocovariances and psi
 * weights of wilson, filters the observations one by one and leaves the remainder to a plain
 * recursion once the prediction variance allows it. The sign of the coefficients changes between
 * these layers, so each caller negates before or after the call.
 */
#include "arma.h"

#include <algorithm>
#include <cmath>

namespace vemra {

Tarmawork::Tarmawork(std::int32_t p, std::int32_t q) {
  // Index 0 is unused and the filter reaches index max(p, q) + 1: with p = 2 and q = 0 the size 4
  // gives indices up to 3.
  const std::int32_t size = std::max(p, q + 1) + 2;
  vw.setlength(size);
  vl.setlength(size);
  vk.setlength(size);
}

void partar(TarrayD& alpha, std::int32_t p) {
  // Pass i raises the order from i - 1 to i, updating the coefficients in mirrored pairs. Partial
  // autocorrelations 0.5 and 0.4 give 0.5 - 0.4 * 0.5 = 0.3 and 0.4, which the last loop turns
  // into -0.3 and -0.4.
  for (std::int32_t i = 2; i <= p; ++i) {
    const double c = alpha[i];
    for (std::int32_t j = 1; j <= i / 2; ++j) {
      // Both partners are read before either is written; for even i the middle element is its own
      // partner and gets the same value twice.
      const double h = alpha[i - j], g = alpha[j];
      alpha[i - j] = h - c * g;
      alpha[j] = g - c * h;
    }
  }
  for (std::int32_t i = 1; i <= p; ++i) alpha[i] = -alpha[i];
}

void wilson(const TarrayD& alpha, std::int32_t np, const TarrayD& beta, std::int32_t nq, TarrayD& acf,
            std::int32_t ma, TarrayD& cvli, std::int32_t mxpqp1, TarrayD& alph, std::int32_t mxpq,
            std::int32_t& ier) {
  ier = 0;
  // The tests run on without returning, so the last one that fails sets the code.
  if (np < 0 || nq < 0) ier = 1;
  if (mxpq != std::max(np, nq)) ier = 2;
  if (mxpqp1 != mxpq + 1) ier = 3;
  if (ma < mxpqp1) ier = 4;
  if (ier > 0) return;
  acf[1] = 1.0;
  cvli[1] = 1.0;
  if (ma == 1) return;
  for (std::int32_t i = 2; i <= ma; ++i) acf[i] = 0.0;
  if (mxpqp1 == 1) return;
  for (std::int32_t i = 2; i <= mxpqp1; ++i) cvli[i] = 0.0;
  for (std::int32_t i = 1; i <= mxpq; ++i) alph[i] = 0.0;
  // Moving-average part.
  for (std::int32_t k = 1; k <= nq; ++k) {
    cvli[k + 1] = -beta[k];
    // Autocovariance of the moving-average part at lag k: beta1 = 0.5 alone gives acf[1] = 1.25
    // and acf[2] = -0.5.
    double s = -beta[k];
    for (std::int32_t i = 1; i <= nq - k; ++i) s += beta[i] * beta[i + k];
    acf[k + 1] = s;
    acf[1] += beta[k] * beta[k];
  }
  // Without an AR part the results are complete, cvli already holding the psi weights -beta.
  if (np == 0) return;
  for (std::int32_t k = 1; k <= np; ++k) {
    alph[k] = alpha[k];
    cvli[k] = alpha[k];
  }
  // Backward reduction of the autoregressive polynomial.
  for (std::int32_t k = 1; k <= mxpq; ++k) {
    const std::int32_t m = mxpq - k;
    if (m < np) {
      const double d = 1.0 - alph[m + 1] * alph[m + 1];
      // A partial autocorrelation of size 1 or more leaves d at or below zero, which marks a
      // non-stationary AR part.
      if (d <= 1e-20) {
        ier = 5;
        return;
      }
      for (std::int32_t j = 1; j <= m; ++j) alph[j] = (cvli[j] + alph[m + 1] * cvli[m + 1 - j]) / d;
    }
    if (m < nq)
      for (std::int32_t j = std::max(m - np + 1, 1); j <= m; ++j) acf[j + 1] += acf[m + 2] * alph[m - j + 1];
    if (m < np)
      for (std::int32_t j = 1; j <= m; ++j) cvli[j] = alph[j];
  }
  // Lag 0 stays halved until the recursion below has used it. For alpha1 = 0.5 alone, 0.5 becomes
  // 0.6667 by the forward step, lag 1 becomes 0.3333 + 0.5 * 0.6667 = 0.6667, and the final
  // doubling gives the variance 1.3333.
  acf[1] *= 0.5;
  // Forward recovery.
  for (std::int32_t k = 1; k <= std::min(mxpq, np); ++k) {
    // The backward pass has already checked this divisor for every k up to np.
    const double d = 1.0 - alph[k] * alph[k];
    for (std::int32_t j = 1; j <= k + 1; ++j) cvli[j] = (acf[j] + alph[k] * acf[k - j + 2]) / d;
    for (std::int32_t j = 1; j <= k + 1; ++j) acf[j] = cvli[j];
  }
  for (std::int32_t i = 1; i <= ma; ++i)
    for (std::int32_t j = 1; j <= std::min(i - 1, np); ++j) acf[i] += alpha[j] * acf[i - j];
  acf[1] *= 2.0;
  // Psi weights.
  cvli[1] = 1.0;
  for (std::int32_t k = 1; k <= nq; ++k) {
    double s = -beta[k];
    for (std::int32_t j = 1; j <= std::min(k, np); ++j) s += alpha[j] * cvli[k + 1 - j];
    cvli[k + 1] = s;
  }
}

namespace {

// The fast recursions from observation first on: plain one-step prediction
// errors once the prediction variance has settled at 1.
void armafastrecursion(const TarrayD& alpha, std::int32_t np, const TarrayD& beta, std::int32_t nq,
                       const TarrayD& y, TarrayD& e, std::int32_t first, std::int32_t n, double& sumsq) {
  const double* a = alpha.data();
  const double* b = beta.data();
  const double* yy = y.data();
  double* ee = e.data();
  // lkhood enters here only after max(p, q) observations, so j - k stays at 1 or above.
  for (std::int32_t j = first; j <= n; ++j) {
    double v = yy[j];
    for (std::int32_t k = 1; k <= np; ++k) v -= a[k] * yy[j - k];
    for (std::int32_t k = 1; k <= nq; ++k) v += b[k] * ee[j - k];
    ee[j] = v;
    sumsq += v * v;
  }
}

}  // namespace

void lkhood(const TarrayD& alpha, std::int32_t np, const TarrayD& beta, std::int32_t nq, const TarrayD& y,
            TarrayD& e, std::int32_t n, double& sumsq, double& fact, Tarmawork& work, double tol,
            std::int32_t& ier) {
  TarrayD& vw = work.vw;
  TarrayD& vl = work.vl;
  TarrayD& vk = work.vk;
  const std::int32_t mr = std::max(np, nq + 1), mxpq = std::max(np, nq);
  fact = 0.0;
  sumsq = 0.0;
  double dm = 1.0;
  std::int32_t dc = 0;
  // vw receives the autocovariances and vl the psi weights, with vk as work space; all three are
  // reused below for the filter.
  wilson(alpha, np, beta, nq, vw, mxpq + 1, vl, mxpq + 1, vk, mxpq, ier);
  if (ier > 0) return;
  // Initial state covariance column.
  vk[1] = vw[1];
  for (std::int32_t i = 2; i <= mr; ++i) {
    double s = 0.0;
    for (std::int32_t j = i; j <= np; ++j) s += alpha[j] * vw[j - i + 2];
    for (std::int32_t j = i; j <= nq + 1; ++j) s -= beta[j - 1] * vl[j - i + 1];
    vk[i] = s;
  }
  // The first prediction variance is that of the process itself; it is saved because the loop
  // overwrites vk[1].
  double r = vk[1];
  vl[mr] = 0.0;
  for (std::int32_t j = 1; j <= mr; ++j) {
    vw[j] = 0.0;
    if (j != mr) vl[j] = vk[j + 1];
    if (j <= np) vl[j] += alpha[j] * r;
    vk[j] = vl[j];
  }
  // From this observation on, only min(p, q) elements need the full update. For a pure AR model it
  // is p + 1, where the prediction variance is 1 and the fast recursion can take over.
  const std::int32_t last = np - nq + 1;
  std::int32_t mrp = np, nexti = np + 1;
  vw[np + 1] = 0.0;
  // The update loops read one element past their end, which must be zero and not a leftover psi
  // weight.
  vl[mxpq + 1] = 0.0;
  if (n < 1) {
    ier = 9;
    return;
  }
  std::int32_t fastfrom = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (i == last) {
      mrp = std::min(np, nq);
      nexti = mrp + 1;
      if (nq <= 0) {
        fastfrom = i;
        break;
      }
    }
    if (r <= 1e-10) {
      ier = 8;
      return;
    }
    if (std::abs(r - 1.0) < tol && i > mxpq) {
      fastfrom = i;
      break;
    }
    // The product of the variances is kept as dm * 2^dc with dm in 0.0625 .. 1, so a long series
    // neither overflows nor underflows it: 1.3333 becomes 0.08333 with dc = 4.
    dm *= r;
    while (std::abs(dm) >= 1.0) {
      dm *= 0.0625;
      dc += 4;
    }
    while (std::abs(dm) < 0.0625) {
      dm *= 16.0;
      dc -= 4;
    }
    const double w1 = vw[1];
    const double a = y[i] - w1;
    e[i] = a / std::sqrt(r);
    const double aor = a / r;
    sumsq += a * aor;
    const double l1 = vl[1];
    const double alf = l1 / r;
    r -= alf * l1;
    for (std::int32_t j = 1; j <= mrp; ++j) {
      // f and the new vw[j] need the old vl[j + 1] and vk[j], so vk[j] is changed last; w1 and l1
      // were saved because j = 1 overwrites them.
      const double f = vl[j + 1] + alpha[j] * l1;
      vw[j] = vw[j + 1] + alpha[j] * w1 + aor * vk[j];
      vl[j] = f - alf * vk[j];
      vk[j] -= alf * f;
    }
    for (std::int32_t j = nexti; j <= nq; ++j) {
      vw[j] = vw[j + 1] + aor * vk[j];
      vl[j] = vl[j + 1] - alf * vk[j];
      vk[j] -= alf * vl[j + 1];
    }
    for (std::int32_t j = nexti; j <= np; ++j) vw[j] = vw[j + 1] + alpha[j] * y[i];
  }
  if (fastfrom > 0) {
    // The remaining variances count as 1, which leaves dm as it is, while fact still takes the
    // root over all n.
    ier = -fastfrom;
    armafastrecursion(alpha, np, beta, nq, y, e, fastfrom, n, sumsq);
  }
  fact = std::pow(dm, 1.0 / n) * std::pow(2.0, static_cast<double>(dc) / n);
}

namespace {

// Coefficients of the likelihood convention from unconstrained parameters
// theta[offset + 1 .. offset + k]: tanh(theta / 2) as partial
// autocorrelations, through partar, negated.
void armacoefficients(const TarrayD& theta, std::int32_t offset, std::int32_t k, TarrayD& coef) {
  if (k == 0) return;
  for (std::int32_t i = 1; i <= k; ++i) {
    // This is tanh(theta / 2), which maps any theta into -1 .. 1: 0 gives 0 and 2 gives 0.762.
    const double t = std::exp(-theta[offset + i]);
    coef[i] = (1.0 - t) / (1.0 + t);
  }
  partar(coef, k);
  for (std::int32_t i = 1; i <= k; ++i) coef[i] = -coef[i];
}

void negatearma(TarrayD& v, std::int32_t k) {
  for (std::int32_t i = 1; i <= k; ++i) v[i] = -v[i];
}

}  // namespace

double armalk(const TarrayD& theta, std::int32_t np, std::int32_t nq, std::int32_t n, const TarrayD& y,
              TarrayD& alpha, TarrayD& beta, TarrayD& e, Tarmawork& work, double& rv, std::int32_t& ier) {
  armacoefficients(theta, 0, np, alpha);
  armacoefficients(theta, np, nq, beta);
  double sumsq = 0.0, fact = 0.0;
  lkhood(alpha, np, beta, nq, y, e, n, sumsq, fact, work, 0.0001, ier);
  // On failure the coefficients stay in the likelihood convention, since the sign change follows
  // only on success.
  if (ier > 0) return 0.0;
  negatearma(alpha, np);
  negatearma(beta, nq);
  rv = sumsq / n;
  // A series of zeros (a constant one, centred) has no finite likelihood:
  // the innovation variance has collapsed like a prediction variance.
  if (!(rv > 0.0)) {
    // The negated comparison also catches a rv that is not a number.
    ier = 8;
    return 0.0;
  }
  return n * (std::log(8.0 * std::atan(1.0)) + 1.0 + std::log(rv) + std::log(fact));
}

void myarmalk(std::int32_t np, std::int32_t nq, std::int32_t n, const TarrayD& y, TarrayD& alpha, TarrayD& beta,
              TarrayD& e, Tarmawork& work, std::int32_t& ier) {
  negatearma(alpha, np);
  negatearma(beta, nq);
  double sumsq = 0.0, fact = 0.0;
  lkhood(alpha, np, beta, nq, y, e, n, sumsq, fact, work, 0.0001, ier);
  // The signs are turned back before ier is looked at, so the caller's coefficients survive a
  // failure.
  negatearma(alpha, np);
  negatearma(beta, nq);
}

}  // namespace vemra
