#include "levenberg.h"

#include <cminpack.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace vemra {

namespace {

// The fitted parameters as the models read them, checked against the number
// of values the caller holds.
struct Tparams {
  const double* p;
  std::ptrdiff_t n;
  double operator()(std::ptrdiff_t k) const {
    checkindex(k, n);
    return p[k];
  }
};

template <class F>
void fillresiduals(double* fvec, const TarrayD& x, const TarrayD& y, std::int32_t m, F f) {
  for (std::int32_t i = 1; i <= m; ++i) fvec[i - 1] = y[i] - f(x[i]);
}

// fvec[i - 1] := y[i] - f(x[i]) for the model of levmarmodel; each model reads
// only the parameters it uses.
void residuals(Tparams par, std::int32_t m, double* fvec, const TarrayD& x, const TarrayD& y,
               std::int32_t model, bool zeroconst) {
  switch (model) {
    case 2: {
      const double a = par(0), b = par(1), c = zeroconst ? 0.0 : par(2);
      fillresiduals(fvec, x, y, m, [=](double t) { return a * std::pow(t, b) + c; });
      break;
    }
    case 3: {
      const double a = par(0), b = par(1), c = zeroconst ? 0.0 : par(2);
      fillresiduals(fvec, x, y, m, [=](double t) { return a * std::exp(b * t) + c; });
      break;
    }
    case 4: {
      const double a = par(0), b = par(1), c = par(2);
      fillresiduals(fvec, x, y, m, [=](double t) { return a * (1.0 - b * std::exp(-c * t)); });
      break;
    }
    case 5: {
      const double a = par(0), b = par(1);
      fillresiduals(fvec, x, y, m, [=](double t) { return a * t / (b + t); });
      break;
    }
    case 6: {
      const double a = par(0), b = par(1), c = par(2);
      fillresiduals(fvec, x, y, m, [=](double t) { return a / (1.0 + b * std::exp(-c * t)); });
      break;
    }
    case 7: {
      // Both exponents are capped at 70, so the model never overflows.
      const double a = par(0), b = par(1), c = par(2);
      fillresiduals(fvec, x, y, m, [=](double t) {
        return a * std::exp(std::min(b * std::exp(std::min(c * t, 70.0)), 70.0));
      });
      break;
    }
    case 8: {
      const double a = par(0), b = par(1), c = par(2);
      fillresiduals(fvec, x, y, m,
                    [=](double t) { return a * std::exp(-(t - b) * (t - b) / (2.0 * c * c)); });
      break;
    }
    case 9: {
      const double a = par(0), b = par(1), c = par(2);
      if (zeroconst) {
        fillresiduals(fvec, x, y, m, [=](double t) { return a / (1.0 + std::pow(b / t, c)); });
      } else {
        const double d = par(3);
        fillresiduals(fvec, x, y, m, [=](double t) { return d + (a - d) / (1.0 + std::pow(b / t, c)); });
      }
      break;
    }
    case 99: {
      const double a = par(0), b = par(1);
      fillresiduals(fvec, x, y, m, [=](double t) { return 1.0 / (1.0 + a * std::pow(t, 2.0 * b)); });
      break;
    }
    default:
      break;  // an unknown code leaves the residuals as they were
  }
}

struct Tproblem {
  const TarrayD& x;
  const TarrayD& y;
  std::int32_t model;
  bool zeroconst;
};

// The residual function in the form lmdif calls; it never asks for a break.
int lmdifresiduals(void* p, int m, int n, const double* par, double* fvec, int /*iflag*/) {
  const auto& problem = *static_cast<const Tproblem*>(p);
  residuals(Tparams{par, n}, m, fvec, problem.x, problem.y, problem.model, problem.zeroconst);
  return 0;
}

}  // namespace

void levmarmodel(const TarrayD& par, std::int32_t m, TarrayD& fvec, const TarrayD& x, const TarrayD& y,
                 std::int32_t& /*userbreak*/, std::int32_t model, bool zeroconst) {
  if (m < 1) return;
  checkindex(m - 1, fvec.length());
  residuals(Tparams{par.data(), par.length()}, m, fvec.data(), x, y, model, zeroconst);
}

void levmarfit(std::int32_t npar, TarrayD& par, const TarrayD& x, const TarrayD& y, std::int32_t m,
               std::int32_t model, bool zeroconst, const levmarcontrol& control, levmarstatus& status,
               std::int32_t /*print*/) {
  status = levmarstatus{};
  if (npar > 0) checkindex(npar - 1, par.length());
  if (m > 0) {
    checkindex(m, x.length());
    checkindex(m, y.length());
  }
  // Work space of lmdif, all zero-filled.
  const std::size_t nm = static_cast<std::size_t>(std::max(m, 0));
  const std::size_t nn = static_cast<std::size_t>(std::max(npar, 0));
  std::vector<double> fvec(nm), fjac(nm * nn), wa4(nm);
  std::vector<double> diag(nn, 1.0), qtf(nn), wa1(nn), wa2(nn), wa3(nn);
  std::vector<int> ipvt(nn);
  // Mode 1: lmdif scales the parameters by the norms of the Jacobian's
  // columns; mode 2: by the factors in diag (all 1).
  const int mode = control.scale_diag == 1 ? 1 : 2;
  const int maxfev = control.maxcall * (npar + 1);

  Tproblem problem{x, y, model, zeroconst};
  int nfev = 0;
  const int info = lmdif(lmdifresiduals, &problem, m, npar, par.data(), fvec.data(), control.ftol,
                         control.xtol, control.gtol, maxfev, control.epsilon, diag.data(), mode,
                         control.stepbound, 0, &nfev, fjac.data(), std::max(m, 1), ipvt.data(), qtf.data(),
                         wa1.data(), wa2.data(), wa3.data(), wa4.data());

  // status.info keeps MINPACK's termination code, which differs from the
  // numbering of other lmdif front ends: 0 improper input (npar < 1, m < npar,
  // a negative tolerance, ...); 1 the relative reduction of the sum of squares
  // is at most ftol; 2 the relative change of the parameters is at most xtol;
  // 3 both; 4 the residuals are orthogonal to the Jacobian's columns within
  // gtol (also a start that already fits exactly); 5 the evaluation limit was
  // reached; 6, 7, 8 ftol, xtol, gtol are too small for further progress. A
  // negative code, a break asked for by the residual function (ours never
  // asks), becomes 11.
  status.info = info < 0 ? 11 : info;
  status.nfev = nfev;
  status.fnorm = m > 0 ? enorm(m, fvec.data()) : 0.0;
}

}  // namespace vemra
