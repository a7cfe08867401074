#include "exactbounds.h"

#include <QStringLiteral>

#include <algorithm>
#include <cmath>
#include <utility>

#include "truncate.h"

namespace vemra {

namespace {

constexpr std::int32_t ldst = 200;  // slots of one half of f3xact's node table
constexpr std::int64_t emptyslot = -1;

}  // namespace

Tintview intsfrom(TarrayI& v, std::ptrdiff_t from, std::ptrdiff_t count) {
  checkindex(from - 1, v.length());
  checkindex(from + count - 1, v.length() + 1);
  return Tintview(v.data() + from - 1, count + 1);
}

Tconstintview intsfrom(const TarrayI& v, std::ptrdiff_t from, std::ptrdiff_t count) {
  checkindex(from - 1, v.length());
  checkindex(from + count - 1, v.length() + 1);
  return Tconstintview(v.data() + from - 1, count + 1);
}

Tlongestwork::Tlongestwork(std::int32_t maxside)
    : key(2 * ldst + 1), stv(2 * ldst + 1), itc(2 * ldst + 1), iro(maxside + 2), ico(maxside + 2),
      it(maxside + 2), lb(maxside + 2), nu(maxside + 2), nr(maxside + 2), nt(maxside + 2), alen(maxside + 2) {}

Tshortestwork::Tshortestwork(std::int32_t maxside)
    : rows(2 * maxside + 2, maxside + 2), cols(2 * maxside + 2, maxside + 2), nrstk(2 * maxside + 2),
      ncstk(2 * maxside + 2), lstk(2 * maxside + 2), mstk(2 * maxside + 2), nstk(2 * maxside + 2),
      ystk(2 * maxside + 2) {}

void exactsort(std::int32_t count, Tintview v, QString& message, bool& error) {
  struct Tsegment {
    std::int32_t lo, hi;
  };
  Tsegment pending[10];
  int npending = 0;
  std::int32_t lo = 1, hi = count;
  for (;;) {
    if (lo < hi) {
      const std::int32_t pivot = v[lo];
      std::int32_t i = lo, j = hi + 1;
      for (;;) {
        do ++i;
        while (i <= hi && v[i] < pivot);
        do --j;
        while (v[j] > pivot);
        if (i >= j) break;
        std::swap(v[i], v[j]);
      }
      std::swap(v[lo], v[j]);
      if (npending == 10) {
        message = QStringLiteral("This should never occur");
        error = true;
        return;
      }
      if (j - lo < hi - j) {
        pending[npending++] = {j + 1, hi};
        hi = j - 1;
      } else {
        pending[npending++] = {lo, j - 1};
        lo = j + 1;
      }
      continue;
    }
    if (npending == 0) return;
    --npending;
    lo = pending[npending].lo;
    hi = pending[npending].hi;
  }
}

void exactinsert(Tconstintview source, std::int32_t value, std::int32_t i1, std::int32_t count, Tintview target) {
  for (std::int32_t i = 1; i < i1; ++i) target[i] = source[i];
  std::int32_t i = i1;
  for (; i < count && value < source[i + 1]; ++i) target[i] = source[i + 1];
  target[i] = value;
  for (++i; i <= count; ++i) target[i] = source[i];
}

void exactremove(Tconstintview source, std::int32_t i1, std::int32_t count, Tintview target) {
  for (std::int32_t i = 1; i < i1; ++i) target[i] = source[i];
  for (std::int32_t i = i1; i <= count; ++i) target[i] = source[i + 1];
}

void exactspecial(std::int32_t nrow, Tconstintview irow, std::int32_t ncol, Tconstintview icol, double& val,
                  bool& xmin, const TarrayD& lnfact, TarrayI& nd, TarrayI& ne, TarrayI& m) {
  for (std::int32_t i = 1; i <= nrow - 1; ++i) nd[i] = 0;
  std::int64_t s = 0;
  for (std::int32_t j = 1; j <= ncol; ++j) {
    ne[j] = icol[j] / nrow;
    m[j] = icol[j] - nrow * ne[j];
    if (m[j] != 0) ++nd[m[j]];
    s += ne[j];
  }
  for (std::int32_t i = nrow - 2; i >= 1; --i) nd[i] += nd[i + 1];
  std::int64_t x = 0;
  for (std::int32_t i = nrow; i >= 2; --i) {
    x += s + nd[nrow - i + 1] - irow[i];
    if (x < 0) return;
  }
  for (std::int32_t j = 1; j <= ncol; ++j)
    val += m[j] * lnfact[ne[j] + 1] + (nrow - m[j]) * lnfact[ne[j]];
  xmin = true;
}

namespace {

// One run of f3xact's dynamic programming: the rows iro[irl..] are filled one
// at a time; a node is the sorted set of column totals still open, kept with
// the shortest sum of ln(cell!) that reaches it. The cells of a row are
// enumerated level by level (one column per level) between bounds lb..lb+nu-1
// around the even split.
class Tlongest {
 public:
  Tlongest(std::int32_t nrow, Tconstintview irow, std::int32_t ncol, Tconstintview icol, std::int32_t mm,
           const TarrayD& lnfact, Tlongestwork& w, double tol, QString& message, bool& error)
      : lnfact_(lnfact), w_(w), tol_(tol), message_(message), error_(error), nn_(mm) {
    // The longer side plays the rows.
    const bool keep = nrow >= ncol;
    nro_ = keep ? nrow : ncol;
    nco_ = keep ? ncol : nrow;
    for (std::int32_t i = 1; i <= nro_; ++i) w_.iro[i] = keep ? irow[i] : icol[i];
    for (std::int32_t i = 1; i <= nco_; ++i) w_.ico[i] = keep ? icol[i] : irow[i];
    settotalsleft();
    nc1s_ = nco_ - 1;
    kyy_ = w_.ico[nco_] + 1;
  }

  // The smallest sum of ln(cell!) over all completions; false when the node
  // table overflows.
  bool run(double& vmn) {
    for (;;) {
      startnode();
      while (nextrow())
        if (!completerow()) return false;
      if (!nextnode()) break;
    }
    vmn = vmn_;
    return true;
  }

 private:
  const TarrayD& lnfact_;
  Tlongestwork& w_;
  const double tol_;
  QString& message_;
  bool& error_;
  std::int32_t nn_, nro_ = 0, nco_ = 0, nc1s_ = 0, irl_ = 1, lev_ = 1;
  std::int64_t kyy_ = 0;
  std::int32_t ks_ = 0, k_ = ldst, nst_ = 0, nitc_ = 0;  // write half, read half, their counts
  double val_ = 0.0, vmn_ = HUGE_VAL;

  void settotalsleft() {
    w_.nt[1] = nn_ - w_.ico[1];
    for (std::int32_t i = 2; i <= nco_; ++i) w_.nt[i] = w_.nt[i - 1] - w_.ico[i];
  }

  // Sets up the enumeration of row irl for the current column totals.
  void startnode() {
    lev_ = 1;
    const std::int64_t nr1 = nro_ - 1, nrt = w_.iro[irl_], nct = w_.ico[1];
    w_.lb[1] = static_cast<std::int32_t>(
        truncate(static_cast<double>((nrt + 1) * (nct + 1)) / static_cast<double>(nn_ + nr1 * nc1s_ + 1) - tol_) -
        1);
    w_.nu[1] = static_cast<std::int32_t>(
        truncate(static_cast<double>((nrt + nc1s_) * (nct + nr1)) / static_cast<double>(nn_ + nr1 + nc1s_)) -
        w_.lb[1] + 1);
    w_.nr[1] = static_cast<std::int32_t>(nrt) - w_.lb[1];
  }

  // The next candidate row: the next value at the deepest level that has one
  // left, then the first values of the levels below it. False when the row's
  // candidates are exhausted.
  bool nextrow() {
    while (--w_.nu[lev_] == 0) {
      if (lev_ == 1) return false;
      --lev_;
    }
    ++w_.lb[lev_];
    --w_.nr[lev_];
    w_.alen[lev_] = w_.alen[lev_ - 1] + lnfact_[w_.lb[lev_]];
    const std::int64_t nr1 = nro_ - 1;
    while (lev_ < nc1s_) {
      const std::int64_t nn1 = w_.nt[lev_], nrt = w_.nr[lev_];
      ++lev_;
      const std::int64_t nc1 = nco_ - lev_, nct = w_.ico[lev_];
      w_.lb[lev_] = static_cast<std::int32_t>(
          truncate(static_cast<double>((nrt + 1) * (nct + 1)) / static_cast<double>(nn1 + nr1 * nc1 + 1) - tol_));
      w_.nu[lev_] = static_cast<std::int32_t>(truncate(static_cast<double>((nrt + nc1) * (nct + nr1)) /
                                                              static_cast<double>(nn1 + nr1 + nc1) -
                                                          w_.lb[lev_] + 1));
      w_.nr[lev_] = static_cast<std::int32_t>(nrt) - w_.lb[lev_];
      w_.alen[lev_] = w_.alen[lev_ - 1] + lnfact_[w_.lb[lev_]];
    }
    w_.alen[nco_] = w_.alen[lev_] + lnfact_[w_.nr[lev_]];
    w_.lb[nco_] = w_.nr[lev_];
    return true;
  }

  // The row lb is complete: close the table when one row remains after it
  // (or two, with two columns), otherwise store the open column totals as a
  // node of the next row.
  bool completerow() {
    double v = val_ + w_.alen[nco_];
    if (nro_ == 2) {
      for (std::int32_t i = 1; i <= nco_; ++i) v += lnfact_[w_.ico[i] - w_.lb[i]];
      vmn_ = std::min(vmn_, v);
      return true;
    }
    if (nro_ == 3 && nco_ == 2) {
      const std::int32_t nn1 = nn_ - w_.iro[irl_] + 2;
      const std::int32_t ic1 = w_.ico[1] - w_.lb[1], ic2 = w_.ico[2] - w_.lb[2];
      const std::int32_t a11 = static_cast<std::int32_t>(
          (static_cast<std::int64_t>(w_.iro[irl_ + 1]) + 1) * (ic1 + 1) / nn1);
      const std::int32_t a12 = w_.iro[irl_ + 1] - a11;
      v += lnfact_[a11] + lnfact_[a12] + lnfact_[ic1 - a11] + lnfact_[ic2 - a12];
      vmn_ = std::min(vmn_, v);
      return true;
    }
    for (std::int32_t i = 1; i <= nco_; ++i) w_.it[i] = w_.ico[i] - w_.lb[i];
    exactsort(nco_, intsfrom(w_.it, 1, nco_), message_, error_);
    std::int64_t key = w_.it[1] * kyy_ + w_.it[2];
    for (std::int32_t i = 3; i <= nco_; ++i) key = w_.it[i] + key * kyy_;
    const auto start = static_cast<std::int32_t>(key % ldst) + 1;
    for (std::int32_t step = 0; step < ldst; ++step) {
      const std::int32_t slot = (start - 1 + step) % ldst + 1;
      const std::int32_t ii = ks_ + slot;
      if (w_.key[ii] == emptyslot) {
        w_.key[ii] = key;
        w_.stv[ii] = v;
        ++nst_;
        w_.itc[nst_ + ks_] = slot;
        return true;
      }
      if (w_.key[ii] == key) {
        w_.stv[ii] = std::min(w_.stv[ii], v);
        return true;
      }
    }
    return false;
  }

  // The next node to enumerate: nodes of the read half are closed by
  // exactspecial where it applies; when the half is used up the written half
  // becomes the next row's. False when no node is left.
  bool nextnode() {
    for (;;) {
      if (nitc_ > 0) {
        const std::int32_t itp = w_.itc[nitc_ + k_] + k_;
        --nitc_;
        val_ = w_.stv[itp];
        std::int64_t key = w_.key[itp];
        w_.key[itp] = emptyslot;
        for (std::int32_t i = nco_; i >= 2; --i) {
          w_.ico[i] = static_cast<std::int32_t>(key % kyy_);
          key /= kyy_;
        }
        w_.ico[1] = static_cast<std::int32_t>(key);
        settotalsleft();
        if (!closedform()) return true;
        vmn_ = std::min(vmn_, val_);
      } else if (nro_ > 2 && nst_ > 0) {
        nitc_ = nst_;
        nst_ = 0;
        k_ = ks_;
        ks_ = ldst - ks_;
        nn_ -= w_.iro[irl_];
        --nro_;
        ++irl_;
      } else {
        return false;
      }
    }
  }

  // Adds the closed-form remainder of the current node to val when it applies.
  bool closedform() {
    bool xmin = false;
    const Tconstintview rows(w_.iro.data() + irl_ - 1, w_.iro.length() - irl_ + 1);
    const Tconstintview cols(w_.ico.data(), w_.ico.length());
    if (w_.iro[nro_] <= w_.iro[irl_] + nco_)
      exactspecial(nro_, rows, nco_, cols, val_, xmin, lnfact_, w_.lb, w_.nu, w_.nr);
    if (!xmin && w_.ico[nco_] <= w_.ico[1] + nro_)
      exactspecial(nco_, cols, nro_, rows, val_, xmin, lnfact_, w_.lb, w_.nu, w_.nr);
    return xmin;
  }
};

}  // namespace

void f3xact(std::int32_t nrow, Tconstintview irow, std::int32_t ncol, Tconstintview icol, double& dlp,
            std::int32_t mm, const TarrayD& lnfact, Tlongestwork& work, double tol, QString& message, bool& error) {
  for (std::int32_t i = 0; i <= ncol; ++i) work.alen[i] = 0.0;
  for (std::ptrdiff_t i = 1; i < work.key.length(); ++i) work.key[i] = emptyslot;
  if (nrow <= 1) {
    if (nrow == 1)
      for (std::int32_t j = 1; j <= ncol; ++j) dlp -= lnfact[icol[j]];
    return;
  }
  if (ncol <= 1) {
    if (ncol == 1)
      for (std::int32_t i = 1; i <= nrow; ++i) dlp -= lnfact[irow[i]];
    return;
  }
  if (nrow * ncol == 4) {
    const auto a11 = static_cast<std::int32_t>(
        (static_cast<std::int64_t>(irow[1]) + 1) * (icol[1] + 1) / (static_cast<std::int64_t>(mm) + 2));
    const std::int32_t a12 = irow[1] - a11;
    dlp = dlp - lnfact[a11] - lnfact[a12] - lnfact[icol[1] - a11] - lnfact[icol[2] - a12];
    return;
  }
  double val = 0.0;
  bool xmin = false;
  if (irow[nrow] <= irow[1] + ncol)
    exactspecial(nrow, irow, ncol, icol, val, xmin, lnfact, work.lb, work.nu, work.nr);
  if (!xmin && icol[ncol] <= icol[1] + nrow)
    exactspecial(ncol, icol, nrow, irow, val, xmin, lnfact, work.lb, work.nu, work.nr);
  if (xmin) {
    dlp -= val;
    return;
  }
  double vmn = 0.0;
  if (!Tlongest(nrow, irow, ncol, icol, mm, lnfact, work, tol, message, error).run(vmn)) {
    message = QStringLiteral("Stack length exceeded in f3xact. This problem should not occur.");
    error = true;
    return;
  }
  dlp -= vmn;
}

namespace {

// The depth-first search of exactshortest. Level t holds the row and column
// totals still open (descending) in rows[t] and cols[t]; each step takes the
// largest row or column total and pairs it with a total of the other side,
// placing the smaller of the two as one cell.
class Tshortest {
 public:
  Tshortest(std::int32_t nrow, std::int32_t ncol, const TarrayD& lnfact, Tshortestwork& w)
      : lnfact_(lnfact), w_(w), nrow_(nrow), ncol_(ncol) {}

  // The largest sum of ln(cell!) found; stops early (returning true) when it
  // comes within tol of dsp.
  bool search(double dsp, double tol, double& amx) {
    amx_ = 0.0;
    nro_ = nrow_;
    nco_ = ncol_;
    w_.nrstk[1] = nro_;
    w_.ncstk[1] = nco_;
    w_.ystk[1] = 0.0;
    istk_ = 1;
    l_ = 1;
    y_ = 0.0;
    bool choose = true;
    for (;;) {
      if (choose) choosedirection();
      if (!place()) {
        choose = true;
        continue;
      }
      // A path has reached its end.
      if (y_ > amx_) {
        amx_ = y_;
        if (dsp - amx_ <= tol) {
          amx = amx_;
          return true;
        }
      }
      if (!backtrack()) break;
      choose = false;
    }
    amx = amx_;
    return false;
  }

 private:
  const TarrayD& lnfact_;
  Tshortestwork& w_;
  const std::int32_t nrow_, ncol_;
  std::int32_t nro_ = 0, nco_ = 0, istk_ = 1, l_ = 1, m_ = 0, n_ = 0;
  double y_ = 0.0, amx_ = 0.0;

  // Step direction n (1: pair the largest column with row l; 2: pair the
  // largest row with column l) and the number m of choices.
  void choosedirection() {
    const std::int32_t ir1 = w_.rows[istk_][1], ic1 = w_.cols[istk_][1];
    if (ir1 > ic1) {
      if (nro_ >= nco_) setchoice(nco_ - 1, 2);
      else setchoice(nro_, 1);
    } else if (ir1 < ic1) {
      if (nro_ <= nco_) setchoice(nro_ - 1, 1);
      else setchoice(nco_, 2);
    } else {
      if (nro_ <= nco_) setchoice(nro_ - 1, 1);
      else setchoice(nco_ - 1, 2);
    }
  }
  void setchoice(std::int32_t m, std::int32_t n) {
    m_ = m;
    n_ = n;
  }

  // Places choice l at this level and builds the next level. True when one
  // row or column remains (the path is complete).
  bool place() {
    const std::int32_t i = n_ == 1 ? l_ : 1, j = n_ == 1 ? 1 : l_;
    const std::int32_t irt = w_.rows[istk_][i], ict = w_.cols[istk_][j];
    y_ += lnfact_[std::min(irt, ict)];
    const Tconstintview rows(w_.rows[istk_].data(), w_.rows.cols()), cols(w_.cols[istk_].data(), w_.cols.cols());
    const Tintview nextrows(w_.rows[istk_ + 1].data(), w_.rows.cols());
    const Tintview nextcols(w_.cols[istk_ + 1].data(), w_.cols.cols());
    if (irt == ict) {
      --nro_;
      --nco_;
      exactremove(rows, i, nro_, nextrows);
      exactremove(cols, j, nco_, nextcols);
    } else if (irt > ict) {
      --nco_;
      exactremove(cols, j, nco_, nextcols);
      exactinsert(rows, irt - ict, i, nro_, nextrows);
    } else {
      --nro_;
      exactremove(rows, i, nro_, nextrows);
      exactinsert(cols, ict - irt, j, nco_, nextcols);
    }
    if (nro_ == 1) {
      for (std::int32_t t = 1; t <= nco_; ++t) y_ += lnfact_[nextcols[t]];
      return true;
    }
    if (nco_ == 1) {
      for (std::int32_t t = 1; t <= nro_; ++t) y_ += lnfact_[nextrows[t]];
      return true;
    }
    w_.lstk[istk_] = l_;
    w_.mstk[istk_] = m_;
    w_.nstk[istk_] = n_;
    ++istk_;
    w_.nrstk[istk_] = nro_;
    w_.ncstk[istk_] = nco_;
    w_.ystk[istk_] = y_;
    l_ = 1;
    return false;
  }

  // Backs up to the nearest level with an untried choice whose total differs
  // from the one before it; false at the root. The choice count m is left as
  // last chosen, and the level re-entered saves that count again.
  bool backtrack() {
    for (;;) {
      if (--istk_ == 0) return false;
      for (l_ = w_.lstk[istk_] + 1; l_ <= w_.mstk[istk_]; ++l_) {
        n_ = w_.nstk[istk_];
        nro_ = w_.nrstk[istk_];
        nco_ = w_.ncstk[istk_];
        y_ = w_.ystk[istk_];
        const bool smaller = n_ == 1 ? w_.rows[istk_][l_] < w_.rows[istk_][l_ - 1]
                                     : w_.cols[istk_][l_] < w_.cols[istk_][l_ - 1];
        if (smaller) return true;
      }
    }
  }
};

}  // namespace

void exactshortest(std::int32_t nrow, Tconstintview irow, std::int32_t ncol, Tconstintview icol, double& dsp,
                   const TarrayD& lnfact, Tshortestwork& work, double tol) {
  if (nrow == 1) {
    for (std::int32_t j = 1; j <= ncol; ++j) dsp -= lnfact[icol[j]];
    return;
  }
  if (ncol == 1) {
    for (std::int32_t i = 1; i <= nrow; ++i) dsp -= lnfact[irow[i]];
    return;
  }
  if (nrow * ncol == 4) {
    if (icol[2] < irow[2])
      dsp = dsp - lnfact[icol[2]] - lnfact[irow[1]] - lnfact[irow[2] - icol[2]];
    else
      dsp = dsp - lnfact[irow[2]] - lnfact[icol[1]] - lnfact[icol[2] - irow[2]];
    return;
  }
  for (std::int32_t i = 1; i <= nrow; ++i) work.rows[1][i] = irow[nrow - i + 1];
  for (std::int32_t j = 1; j <= ncol; ++j) work.cols[1][j] = icol[ncol - j + 1];
  double amx = 0.0;
  if (Tshortest(nrow, ncol, lnfact, work).search(dsp, tol, amx)) {
    dsp = 0.0;
    return;
  }
  dsp -= amx;
  if (dsp - amx <= tol) dsp = 0.0;
}

}  // namespace vemra
