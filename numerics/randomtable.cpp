#include "randomtable.h"

#include <cmath>

#include "runtimerandom.h"

namespace vemra {

namespace {

// One cell from its conditional hypergeometric distribution: ia the row's
// remaining total, id the column's, ie the remaining grand total of the
// subtable, ib = ie - ia, ic = ie - id, ii = ib - id. Starts at the rounded
// mean and adds probabilities outward, alternately above and below, until
// they pass the uniform u; when both sides are used up without reaching u
// (rounding), u is scaled into the sum found and the search starts again.
std::int64_t drawcell(std::int64_t ia, std::int64_t ib, std::int64_t ic, std::int64_t id, std::int64_t ie,
                      std::int64_t ii, const TarrayD& lnfact) {
  double u = runtimerandom();
  for (;;) {
    // The rounded mean lies in 0..min(ia, id): the cast cannot overflow.
    std::int64_t nlm =
        static_cast<std::int64_t>(static_cast<double>(ia) * static_cast<double>(id) / static_cast<double>(ie) + 0.5);
    const double* lf = lnfact.data() + 1;  // lf[x] = ln x!
    double x = std::exp(lf[ia] + lf[ib] + lf[ic] + lf[id] - lf[ie] - lf[nlm] - lf[id - nlm] - lf[ia - nlm] -
                        lf[ii + nlm]);
    if (x >= u) return nlm;
    double sum = x, y = x;
    std::int64_t nll = nlm;
    bool upexhausted = false, downexhausted = false, up = true;
    for (;;) {
      if (up) {
        const std::int64_t j = (id - nlm) * (ia - nlm);
        if (j == 0) {
          upexhausted = true;
        } else {
          ++nlm;
          x = x * static_cast<double>(j) / static_cast<double>(nlm * (ii + nlm));
          sum += x;
          if (sum >= u) return nlm;
        }
      } else {
        const std::int64_t j = nll * (ii + nll);
        if (j == 0) {
          downexhausted = true;
        } else {
          --nll;
          y = y * static_cast<double>(j) / static_cast<double>((id - nll) * (ia - nll));
          sum += y;
          if (sum >= u) return nll;
        }
      }
      if (upexhausted && downexhausted) break;
      up = up ? downexhausted : !upexhausted;
    }
    u = sum * runtimerandom();
  }
}

// Checks the margins and fills total, nrowm, ncolm and lnfact; the fault code.
std::int32_t prepare(std::int32_t nrow, std::int32_t ncol, const TarrayI& rowtot, const TarrayI& coltot,
                     std::int32_t& total, std::int32_t& nrowm, std::int32_t& ncolm, TarrayD& lnfact) {
  if (nrow <= 1) return 1;
  if (ncol <= 1) return 2;
  nrowm = nrow - 1;
  ncolm = ncol - 1;
  for (std::int32_t i = 1; i <= nrow; ++i)
    if (rowtot[i] < 1) return 3;
  std::int64_t sum = 0;
  for (std::int32_t j = 1; j <= ncol; ++j) {
    if (coltot[j] < 1) return 4;
    sum += coltot[j];
  }
  if (sum > 200000) return 5;
  total = static_cast<std::int32_t>(sum);
  lnfact[1] = 0.0;
  for (std::int32_t i = 1; i <= total; ++i) lnfact[i + 1] = lnfact[i] + std::log(static_cast<double>(i));
  return 0;
}

}  // namespace

void randomtable(std::int32_t nrow, std::int32_t ncol, const TarrayI& rowtot, const TarrayI& coltot, TarrayI& work,
                 TarrayII& table, bool& key, std::int32_t& fault, std::int32_t& total, std::int32_t& nrowm,
                 std::int32_t& ncolm, TarrayD& lnfact) {
  fault = 0;
  if (!key) {
    key = true;
    fault = prepare(nrow, ncol, rowtot, coltot, total, nrowm, ncolm, lnfact);
    if (fault != 0) return;
  }
  for (std::int32_t m = 1; m <= ncolm; ++m) work[m] = coltot[m];
  std::int64_t jc = total, ib = 0;
  for (std::int32_t l = 1; l <= nrowm; ++l) {
    std::int64_t ia = rowtot[l], ic = jc;
    jc -= ia;
    bool rowfilled = false;
    for (std::int32_t m = 1; m <= ncolm; ++m) {
      const std::int64_t id = work[m], ie = ic;
      ic -= id;
      ib = ie - ia;
      const std::int64_t ii = ib - id;
      if (ie == 0) {  // nothing left for the rest of the row
        for (std::int32_t j = m; j <= ncol; ++j) table[l][j] = 0;
        rowfilled = true;
        break;
      }
      const std::int64_t cell = drawcell(ia, ib, ic, id, ie, ii, lnfact);
      table[l][m] = static_cast<std::int32_t>(cell);
      ia -= cell;
      work[m] -= static_cast<std::int32_t>(cell);
    }
    if (!rowfilled) table[l][ncol] = static_cast<std::int32_t>(ia);
  }
  for (std::int32_t m = 1; m <= ncolm; ++m) table[nrow][m] = work[m];
  table[nrow][ncol] = static_cast<std::int32_t>(ib) - table[nrow][ncolm];
}

}  // namespace vemra
