#include "conop.h"

#include <algorithm>
#include <utility>

namespace vemra {

namespace {

// A cell's level: an empty or "?" cell (the missing value) counts as not
// observed, like 0.
double conoplevel(double v) { return v == missingvalue ? 0.0 : v; }

}  // namespace

void conopasort(const double* key, std::int32_t n, std::int32_t* L) {
  for (std::int32_t i = 1; i <= n; ++i) L[i] = i;
  if (n < 2) return;
  std::int32_t g = 1;
  while (g * 2 <= n) g *= 2;
  g -= 1;
  while (g > 0) {
    for (std::int32_t i = 1; i <= n - g; ++i) {
      if (!(key[L[i]] > key[L[i + g]])) continue;
      const std::int32_t t = L[i + g];
      L[i + g] = L[i];
      std::int32_t j = i - g;
      while (j >= 1 && key[L[j]] >= key[t]) {
        L[j + g] = L[j];
        j -= g;
      }
      L[j + g] = t;
    }
    g /= 2;
  }
}

QString conoprefusal(const Tmyarray& arr) {
  const std::int32_t nspc = arr.numcolumns / 2;
  if (nspc < 2) return QStringLiteral("At least two taxa required");
  for (std::int32_t s = 1; s <= arr.numrows; ++s)
    for (std::int32_t c = 1; c <= 2 * nspc; ++c)
      if (conoplevel(arr.arr[s][c]) < 0) return QStringLiteral("Levels must not be negative");
  for (std::int32_t t = 1; t <= nspc; ++t) {
    bool fad = false, lad = false;
    for (std::int32_t s = 1; s <= arr.numrows; ++s) {
      fad = fad || conoplevel(arr.arr[s][2 * t - 1]) != 0;
      lad = lad || conoplevel(arr.arr[s][2 * t]) != 0;
    }
    if (!fad || !lad)
      return QStringLiteral("Taxon ") + arr.colnames.value(2 * t - 2) +
             QStringLiteral(" needs a FAD and a LAD in some section");
  }
  return {};
}

Tconoptables::Tconoptables(const Tmyarray& arr) {
  NSCT = arr.numrows;
  NSPC = arr.numcolumns / 2;
  TWOSPC = 2 * NSPC;
  read(arr);
  BBSCT();
  if (!refusal_.isEmpty()) return;
  FTGTS();
  BROREF();
  BCOXST();
  EVENTS.setlength(TWOSPC + 1, NSCT + 6);
  acc_.setlength(TWOSPC + 1);
  atposition_.setlength(TWOSPC + 1);
  for (TarrayI* a : {&rowtaxon_, &rowtarget_, &rowplaced_}) a->setlength(TWOSPC + 1);
  rowfad_.setlength(TWOSPC + 1);
  rowlevel_.setlength(TWOSPC + 1);
  rowweight_.setlength(TWOSPC + 1);
}

void Tconoptables::read(const Tmyarray& arr) {
  A.setlength(NSPC + 1, NSCT + 1);
  B.setlength(NSPC + 1, NSCT + 1);
  EXIST.setlength(NSPC + 1, 3);
  W1.setlength(NSPC + 1, NSCT + 1);
  W2.setlength(NSPC + 1, NSCT + 1);
  for (std::int32_t s = 1; s <= NSCT; ++s)
    for (std::int32_t c = 1; c <= TWOSPC; ++c) {
      const double v = conoplevel(arr.arr[s][c]);
      if (v == 0) continue;
      const std::int32_t t = (c - 1) / 2 + 1;
      if (c % 2 == 1) {
        A[t][s] = v;
        EXIST[t][1] = 1;
      } else {
        B[t][s] = v;
        EXIST[t][2] = 1;
      }
    }
  NOBS = 0;
  for (std::int32_t t = 1; t <= NSPC; ++t) {
    NOBS += EXIST[t][1] + EXIST[t][2];
    for (std::int32_t s = 1; s <= NSCT; ++s) {
      W1[t][s] = A[t][s] != 0 ? 1 : 0;
      W2[t][s] = B[t][s] != 0 ? 1 : 0;
    }
  }
}

// Each section's observed events in ascending level, in the tie order of
// conopasort.
void Tconoptables::BBSCT() {
  NSE.setlength(NSCT + 1);
  SCTTAXON.setlength(NSCT + 1, TWOSPC + 1);
  SCTTYPE.setlength(NSCT + 1, TWOSPC + 1);
  SCTLEVEL.setlength(NSCT + 1, TWOSPC + 1);
  TarrayD key(TWOSPC + 1);
  TarrayI L(TWOSPC + 1);
  for (std::int32_t s = 1; s <= NSCT; ++s) {
    for (std::int32_t t = 1; t <= NSPC; ++t) {
      key[t] = A[t][s];
      key[NSPC + t] = B[t][s];
    }
    conopasort(key.data(), TWOSPC, L.data());
    std::int32_t r = 0;
    for (std::int32_t i = 1; i <= TWOSPC; ++i) {
      const std::int32_t e = L[i];
      if (key[e] == 0) continue;
      ++r;
      SCTTAXON[s][r] = e <= NSPC ? e : e - NSPC;
      SCTTYPE[s][r] = e <= NSPC ? 1 : 2;
      SCTLEVEL[s][r] = key[e];
    }
    if (r == 0) {
      refusal_ = QStringLiteral("I>TWOSPC");
      return;
    }
    NSE[s] = r;
  }
}

// The lowest LAD and the highest FAD of each section.
void Tconoptables::FTGTS() {
  LOL.setlength(NSCT + 1);
  HOF.setlength(NSCT + 1);
  LOLROW.setlength(NSCT + 1);
  HOFROW.setlength(NSCT + 1);
  for (std::int32_t s = 1; s <= NSCT; ++s) {
    std::int32_t lol = 1;
    for (std::int32_t r = 1; r <= NSE[s]; ++r)
      if (SCTTYPE[s][r] == 2) {
        lol = r;
        break;
      }
    std::int32_t hof = NSE[s];
    for (std::int32_t r = NSE[s]; r >= 1; --r)
      if (SCTTYPE[s][r] == 1) {
        hof = r;
        break;
      }
    LOLROW[s] = lol;
    LOL[s] = SCTLEVEL[s][lol];
    HOFROW[s] = hof;
    HOF[s] = SCTLEVEL[s][hof];
  }
}

// An event's target row in a section: its own row where it is observed,
// else the highest FAD (for a FAD) or the lowest LAD (for a LAD), which it
// may pass without a charge.
void Tconoptables::BROREF() {
  ROWREF.setlength(NSPC + 1, 2 * NSCT + 1);
  ROWREF.fill(0);
  for (std::int32_t t = 1; t <= NSPC; ++t)
    for (std::int32_t s = 1; s <= NSCT; ++s) {
      if (EXIST[t][1] == 1) ROWREF[t][2 * s - 1] = HOFROW[s];
      if (EXIST[t][2] == 1) ROWREF[t][2 * s] = LOLROW[s];
    }
  for (std::int32_t s = 1; s <= NSCT; ++s)
    for (std::int32_t r = 1; r <= NSE[s]; ++r)
      ROWREF[SCTTAXON[s][r]][2 * s + SCTTYPE[s][r] - 2] = r;
}

void Tconoptables::BCOXST() {
  COEXST.setlength(NSPC + 1, NSPC + 1);
  COEXST.fill(0);
  for (std::int32_t s = 1; s <= NSCT; ++s)
    for (std::int32_t j = 1; j <= NSPC; ++j) {
      const double aj = A[j][s], bj = B[j][s];
      for (std::int32_t k = 1; k <= NSPC; ++k) {
        const double ak = A[k][s], bk = B[k][s];
        bool with = false;
        if (aj > 0)
          with = aj == ak || aj == bk || (aj < ak && ak <= bj) || (aj < bk && bk <= bj) ||
                 (bj == 0 && (ak > aj || bk > aj));
        if (!with && bj > 0)
          with = bj == bk || (aj == 0 && ((bk > 0 && bk < bj) || (ak > 0 && ak < bj)));
        if (with) {
          COEXST[j][k] = 1;
          COEXST[k][j] = 1;
        }
      }
    }
  // Two taxa each seen to end below the start of the other must have
  // overlapped.
  const auto endsbelow = [this](std::int32_t j, std::int32_t k) {
    for (std::int32_t s = 1; s <= NSCT; ++s)
      if (B[j][s] > 0 && A[k][s] > B[j][s]) return true;
    return false;
  };
  for (std::int32_t j = 1; j <= NSPC; ++j)
    for (std::int32_t k = j + 1; k <= NSPC; ++k)
      if (COEXST[j][k] == 0 && endsbelow(j, k) && endsbelow(k, j)) {
        COEXST[j][k] = 1;
        COEXST[k][j] = 1;
      }
}

// The events of the sequence from the top; positions are distinct, so the
// order by position is the inverse permutation.
void Tconoptables::BVENT(const std::int32_t* perm) {
  for (std::int32_t p = 1; p <= TWOSPC; ++p) atposition_[p] = 0;
  for (std::int32_t e = 1; e <= TWOSPC; ++e)
    if (perm[e] >= 1 && perm[e] <= TWOSPC) atposition_[perm[e]] = e;
  std::fill(EVENTS.data(), EVENTS.data() + EVENTS.length() * EVENTS.cols(), 0.0);
  for (std::int32_t r = 1; r <= NOBS; ++r) {
    const std::int32_t e = atposition_[TWOSPC + 1 - r];
    rowtaxon_[r] = e == 0 ? 0 : (e <= NSPC ? e : e - NSPC);
    rowfad_[r] = e != 0 && e <= NSPC ? 1 : 0;
    if (e == 0) continue;
    EVENTS[r][1] = rowtaxon_[r];
    EVENTS[r][2] = rowfad_[r] ? 1 : 2;
  }
}

void Tconoptables::BTGT(std::int32_t s) {
  for (std::int32_t r = 1; r <= NOBS; ++r) {
    const std::int32_t t = rowtaxon_[r];
    const std::int32_t f = t == 0 ? 0 : ROWREF[t][rowfad_[r] ? 2 * s - 1 : 2 * s];
    rowtarget_[r] = f;
    rowlevel_[r] = SCTLEVEL[s][f];
    rowweight_[r] = t == 0 ? 0 : (rowfad_[r] ? W1[t][s] : W2[t][s]);
  }
}

// Misfit of event row r placed at level L: extending a range costs its
// length, shortening it 77 times as much.
inline double Tconoptables::EPEN(std::int32_t r, double L) const {
  const double T = rowlevel_[r], w = rowweight_[r];
  if (T >= L) return rowfad_[r] ? w * (T - L) : w * conoplarge * (T - L);
  return rowfad_[r] ? w * conoplarge * (L - T) : w * (L - T);
}

// The cost of moving the events of rows first .. r (those at the current
// row, taken from r back) up to `level`.
double Tconoptables::DPPEN(std::int32_t r, std::int32_t first, double level) const {
  double m = 0;
  for (std::int32_t e = r; e >= first; --e) m += EPEN(e, level);
  return m;
}

// Placed rows never rise from one event row to the next, so the events at
// the current row are the rows first .. r, tracked instead of searched.
double Tconoptables::PLACES(std::int32_t s) {
  const std::int32_t nse = NSE[s];
  const Trowref<const double> level = std::as_const(SCTLEVEL)[s];
  for (std::int32_t i = 1; i <= nse; ++i) acc_[i] = 0;
  std::int32_t cur = nse, first = 1;
  for (std::int32_t r = 1; r <= NOBS; ++r) {
    const std::int32_t f = rowtarget_[r];
    const bool fits = f <= cur;
    if (fits) cur = f;
    rowplaced_[r] = cur;
    if (r == 1 || rowplaced_[r - 1] != cur) first = r;
    if (fits) continue;
    acc_[cur] += EPEN(r, level[cur]);
    while (cur + 1 <= nse) {
      const double m = DPPEN(r, first, level[cur + 1]);
      if (acc_[cur] < m) break;
      ++cur;
      for (std::int32_t e = first; e <= r; ++e) rowplaced_[e] = cur;
      while (first > 1 && rowplaced_[first - 1] == cur) --first;
      acc_[cur] += m;
      acc_[cur - 1] = 0;
    }
  }
  for (std::int32_t r = 1; r <= NOBS; ++r) {
    const Trowref<double> ev = EVENTS[r];
    ev[3] = rowlevel_[r];
    ev[4] = rowtarget_[r];
    ev[5] = rowplaced_[r];
    ev[5 + s] = level[rowplaced_[r]];
  }
  double total = 0;
  for (std::int32_t i = 1; i <= nse; ++i) total += acc_[i];
  return total;
}

double Tconoptables::FNABR(const std::int32_t* perm) {
  BVENT(perm);
  double total = 0;
  for (std::int32_t s = 1; s <= NSCT; ++s) {
    BTGT(s);
    total += PLACES(s);
  }
  return total;
}

}  // namespace vemra
