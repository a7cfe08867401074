// The network of Fisher's exact test. The columns of the table are filled one
// at a time (the longer side of the table plays the columns); a node of stage
// k is the ascending vector of row totals still open when k columns remain.
// Each node keeps the distinct values of -sum ln(cell!) over the paths that
// reach it (equal within tol), with their multiplicities, in a binary search
// tree threaded by a list. The bounds of exactbounds.h on the longest and
// shortest completion of a daughter decide whether all, none or some of the
// tables through a path are at most as probable as the observed one.

#include "fisherexact.h"

#include <QStringLiteral>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "exactbounds.h"
#include "interrupt.h"

namespace vemra {

namespace {

constexpr std::int32_t ldkey = 100000;     // slots of one half of the node key table
constexpr std::int32_t ldstp = 30 * ldkey;  // entries of one half of the path store
constexpr double tol = 3.45254e-7;
constexpr std::int32_t emptykey = -9999;
constexpr double nochisquare = -9876.0;
constexpr double emx = 1e30;

// A multiplicity: the number of partial tables that share a path value. It
// can pass 2^31 in large tables, so it is held in a double (exact to 2^53).
using Tmultiplicity = double;

// A large vector used from index 1 whose elements are written before they are
// read: it is not cleared, so the pages of the store are only touched as the
// network grows. Checked like the program's arrays.
template <class T>
class Tworkvector {
 public:
  explicit Tworkvector(std::ptrdiff_t n) : size_(n + 1), p_(new T[static_cast<std::size_t>(n) + 1]) {}
  T& operator[](std::ptrdiff_t i) {
    checkindex(i, size_);
    return p_[i];
  }
  void fill(std::ptrdiff_t from, std::ptrdiff_t to, T value) {
    checkindex(to, size_);
    std::fill(p_.get() + from, p_.get() + to + 1, value);
  }

 private:
  std::ptrdiff_t size_;
  std::unique_ptr<T[]> p_;
};

// The key tables of the node store and the daughter cache of a stage (about
// 7 MB): kept by each thread between its tests, since clearing memory in use
// costs far less than touching fresh pages. A thread runs one test at a time.
struct Tkeytables {
  Tkeytables() : key(2 * ldkey), ipoin(2 * ldkey), key2(2 * ldkey), dlp(2 * ldkey), dsp(2 * ldkey), tm(2 * ldkey) {}
  Tworkvector<std::int32_t> key, ipoin, key2;
  Tworkvector<double> dlp, dsp, tm;
};

Tkeytables& threadkeytables() {
  thread_local Tkeytables tables;
  return tables;
}

// The workspace of one test: log-factorials, the two halves of the node store
// (one read, one written; the path entries are allocated for each test and
// touched only as far as the network grows), the daughter cache of the stage
// and the totals.
struct Tworkspace {
  Tworkspace(std::int32_t n, std::int32_t maxside, Tkeytables& tables)
      : lnfact(n + 2), key(tables.key), ipoin(tables.ipoin), stp(2 * ldstp), freq(2 * ldstp), next(2 * ldstp),
        right(ldstp), left(ldstp), key2(tables.key2), dlp(tables.dlp), dsp(tables.dsp), tm(tables.tm),
        iro(maxside + 2), ico(maxside + 2), kyy(maxside + 2), idif(maxside + 2), irn(maxside + 2),
        longest(maxside), shortest(maxside) {}
  TarrayD lnfact;
  Tworkvector<std::int32_t>& key;
  Tworkvector<std::int32_t>& ipoin;
  Tworkvector<double> stp;
  Tworkvector<Tmultiplicity> freq;
  Tworkvector<std::int32_t> next, right, left;
  Tworkvector<std::int32_t>& key2;
  Tworkvector<double>& dlp;
  Tworkvector<double>& dsp;
  Tworkvector<double>& tm;
  TarrayI iro, ico, kyy, idif, irn;
  Tlongestwork longest;
  Tshortestwork shortest;
};

// Offsets of one half of the node store: keys and list heads, path entries.
struct Thalf {
  std::int32_t key;
  std::int32_t stp;
};
constexpr Thalf halves[2] = {{0, 0}, {ldkey, ldstp}};

// ln Gamma(x) (ACM algorithm 291); 0 for x < 0.
double exactlngamma(double x) {
  if (x < 0.0) return 0.0;
  double y = x, f = 0.0;
  if (y < 7.0) {
    f = y;
    for (y += 1.0; y < 7.0; y += 1.0) f *= y;
    f = -std::log(f);
  }
  const double z = 1.0 / (y * y);
  return f + (y - 0.5) * std::log(y) - y + 0.918938533204673 +
         (((-0.000595238095238 * z + 0.000793650793651) * z - 0.002777777777778) * z + 0.083333333333333) / y;
}

// The regularized lower incomplete gamma function P(p, y) by its series
// (algorithm AS 147); 0 for y <= 0 or p <= 0.
double exactincgamma(double y, double p) {
  if (y <= 0.0 || p <= 0.0) return 0.0;
  const double f = std::exp(p * std::log(y) - exactlngamma(p + 1.0) - y);
  if (f == 0.0) return 0.0;
  double c = 1.0, g = 1.0, a = p;
  do {
    a += 1.0;
    c = c * y / a;
    g += c;
  } while (c / g > 1e-6);
  return g * f;
}

// ln(total! / prod parts[i]!) for parts[1..count].
double exactlnmultinom(const TarrayD& lnfact, std::int32_t count, std::int32_t total, Tconstintview parts) {
  double d = lnfact[total];
  for (std::int32_t i = 1; i <= count; ++i) d -= lnfact[parts[i]];
  return d;
}

// Adds the path value v with multiplicity f to node kval of the written half.
// The first push of a daughter finds (or makes) its slot and keeps it in
// position; later pushes of the same daughter reuse it. False when the store
// is full.
bool exactpush(Tworkspace& w, Thalf half, double v, std::int32_t kval, Tmultiplicity f, std::int32_t& itop,
               bool first, std::int32_t& position) {
  if (first) {
    const std::int32_t start = kval % ldkey + 1;
    for (std::int32_t step = 0;; ++step) {
      if (step == ldkey) return false;
      const std::int32_t slot = (start - 1 + step) % ldkey + 1;
      const std::int32_t k = w.key[half.key + slot];
      if (k == kval) {
        position = slot;
        break;
      }
      if (k < 0) {
        position = slot;
        w.key[half.key + slot] = kval;
        if (++itop > ldstp) return false;
        w.ipoin[half.key + slot] = itop;
        w.stp[half.stp + itop] = v;
        w.freq[half.stp + itop] = f;
        w.next[half.stp + itop] = -1;
        w.right[itop] = -1;
        w.left[itop] = -1;
        return true;
      }
    }
  }
  // Walk the node's tree; an entry within the tolerance takes the multiplicity.
  const double test1 = v - tol, test2 = v + tol;
  std::int32_t ipn = w.ipoin[half.key + position], parent = ipn;
  bool toleft = false;
  while (ipn > 0) {
    parent = ipn;
    const double s = w.stp[half.stp + ipn];
    if (s < test1) {
      ipn = w.left[ipn];
      toleft = true;
    } else if (s > test2) {
      ipn = w.right[ipn];
      toleft = false;
    } else {
      w.freq[half.stp + ipn] += f;
      return true;
    }
  }
  if (++itop > ldstp) return false;
  (toleft ? w.left[parent] : w.right[parent]) = itop;
  w.next[half.stp + itop] = w.next[half.stp + parent];
  w.next[half.stp + parent] = itop;
  w.stp[half.stp + itop] = v;
  w.freq[half.stp + itop] = f;
  w.left[itop] = -1;
  w.right[itop] = -1;
  return true;
}

// The next node of the read half after slot last: its row totals are decoded
// into iro and its slot emptied; ipo := the slot. False (with last := 0) when
// the half is used up.
bool exactpop(Tworkspace& w, Thalf half, std::int32_t nro, std::int32_t& last, std::int32_t& ipo) {
  for (;;) {
    if (++last > ldkey) {
      last = 0;
      return false;
    }
    std::int32_t kval = w.key[half.key + last];
    if (kval < 0) continue;
    w.key[half.key + last] = emptykey;
    for (std::int32_t i = nro; i >= 2; --i) {
      w.iro[i] = kval / w.kyy[i];
      kval -= w.iro[i] * w.kyy[i];
    }
    w.iro[1] = kval;
    ipo = last;
    return true;
  }
}

// The next way to place a column total into rows 1..kmax with the row limits
// imax (idif holds the current one; k and ks carry the position between
// calls). False when there is none.
bool exactnextnode(std::int32_t kmax, const TarrayI& imax, TarrayI& idif, std::int32_t& k, std::int32_t& ks) {
  if (ks == 0) {
    do ++ks;
    while (idif[ks] == imax[ks]);
  }
  if (idif[k] > 0 && k > ks) {
    --idif[k];
    do --k;
    while (imax[k] == 0);
    std::int32_t m = k;
    while (idif[m] >= imax[m]) --m;
    ++idif[m];
    if (m == ks && idif[m] == imax[m]) ks = k;
    return true;
  }
  for (;;) {
    std::int32_t k1 = k + 1;
    while (k1 <= kmax && idif[k1] == 0) ++k1;
    if (k1 > kmax) return false;
    std::int32_t mm = 1;
    for (std::int32_t i = 1; i <= k; ++i) {
      mm += idif[i];
      idif[i] = 0;
    }
    k = k1;
    do {
      --k;
      const std::int32_t m = std::min(mm, imax[k]);
      idif[k] = m;
      mm -= m;
    } while (mm > 0 && k != 1);
    if (mm > 0) {
      if (k1 == kmax) return false;
      k = k1;
      continue;
    }
    --idif[k1];
    ks = 0;
    do {
      if (++ks > k) return true;
    } while (idif[ks] >= imax[ks]);
    return true;
  }
}

// One run of the network over a table that passed the entry checks.
class Tnetwork {
 public:
  Tnetwork(Tworkspace& w, double expect, double percnt, double emin, std::int32_t& position)
      : w_(w), expect_(expect), percnt_(percnt), emn_(expect > 0.0 ? emin : emx), position_(position) {}

  // Sorts the margins, builds the key multipliers, log-factorials and the
  // observed path; prt := the probability of the observed table.
  bool setup(std::int32_t nrow, std::int32_t ncol, const TarrayII& table, std::int32_t n, double& prt) {
    for (std::int32_t i = 1; i <= nrow; ++i) {
      w_.iro[i] = 0;
      for (std::int32_t j = 1; j <= ncol; ++j) w_.iro[i] += table[i][j];
    }
    for (std::int32_t j = 1; j <= ncol; ++j) {
      w_.ico[j] = 0;
      for (std::int32_t i = 1; i <= nrow; ++i) w_.ico[j] += table[i][j];
    }
    exactsort(nrow, intsfrom(w_.iro, 1, nrow), message_, error_);
    exactsort(ncol, intsfrom(w_.ico, 1, ncol), message_, error_);
    const bool transposed = nrow > ncol;
    nro_ = std::min(nrow, ncol);
    nco_ = std::max(nrow, ncol);
    if (transposed)
      for (std::int32_t i = 1; i <= nco_; ++i) {
        const std::int32_t t = w_.iro[i];
        if (i <= nro_) w_.iro[i] = w_.ico[i];
        w_.ico[i] = t;
      }
    w_.kyy[1] = 1;
    for (std::int32_t i = 2; i <= nro_; ++i) {
      if (2147483647 / w_.kyy[i - 1] < w_.iro[i - 1] + 1) {
        fail(QStringLiteral("Exact: The hash table key cannot be computed"));
        return false;
      }
      w_.kyy[i] = w_.kyy[i - 1] * (w_.iro[i - 1] + 1);
    }
    filllnfact(n);
    const TarrayD& lnfact = w_.lnfact;
    obs_ = tol;
    for (std::int32_t j = 1; j <= nco_; ++j) {
      double dd = 0.0;
      for (std::int32_t i = 1; i <= nro_; ++i) dd += lnfact[transposed ? table[j][i] : table[i][j]];
      obs_ += lnfact[w_.ico[j]] - dd;
    }
    dro_ = exactlnmultinom(lnfact, nro_, n, intsfrom(std::as_const(w_.iro), 1, nro_));
    prt = std::exp(obs_ - dro_);
    return true;
  }

  // Runs the stages from the root to the last column, summing the p value
  // (partial when the run fails).
  void run() {
    w_.key.fill(1, 2 * ldkey, emptykey);
    clearcache();
    // The root: stage nco, one path of value 0 and multiplicity 1.
    std::int32_t k = nco_, ipo = 1, last = ldkey + 1, read = 0;
    w_.ipoin[1] = 1;
    w_.stp[1] = 0.0;
    w_.freq[1] = 1.0;
    w_.next[1] = -1;
    for (std::int64_t mothers = 1;; ++mothers) {
      // A caller's stop is looked for every few hundred nodes.
      if (mothers % 256 == 0) checkinterrupt();
      if (!processmother(k, halves[read], halves[1 - read], ipo)) return;
      while (!exactpop(w_, halves[read], nro_, last, ipo)) {
        // The stage is used up: the written half is read next.
        if (--k < 2) return;
        read = 1 - read;
        itop_ = 0;
        clearcache();
      }
    }
  }

  double pre() const { return pre_; }
  // A failure of the run (or a message of the bounds, after which the run
  // went on): true with its text.
  bool failed(QString& message) const {
    if (error_) message = message_;
    return error_;
  }

 private:
  QString message_;
  bool error_ = false;
  Tworkspace& w_;
  const double expect_, percnt_, emn_;
  std::int32_t& position_;
  std::int32_t nro_ = 0, nco_ = 0, itop_ = 0;
  double obs_ = 0.0, dro_ = 0.0, pre_ = 0.0;
  struct Tpath {
    double acc;
    Tmultiplicity f;
    double weight;
  };
  std::vector<Tpath> paths_;
  double top_ = 0.0;

  void fail(const QString& text) {
    message_ = text;
    error_ = true;
  }

  void clearcache() { w_.key2.fill(1, 2 * ldkey, emptykey); }

  // lnfact[i] = ln i!; an even i adds ln 2 + ln(i/2), the latter as the
  // difference of two entries already computed.
  void filllnfact(std::int32_t n) {
    TarrayD& f = w_.lnfact;
    f[0] = 0.0;
    f[1] = 0.0;
    if (n >= 2) f[2] = std::log(2.0);
    for (std::int32_t i = 3; i <= n; i += 2) {
      f[i] = f[i - 1] + std::log(static_cast<double>(i));
      const std::int32_t j = i + 1;
      if (j <= n) f[j] = f[i] + f[2] + f[j / 2] - f[j / 2 - 1];
    }
  }

  // All daughters of the mother iro (at stage k, list at slot ipo of the read
  // half): the ways to place the next column's total into the rows.
  bool processmother(std::int32_t k, Thalf read, Thalf write, std::int32_t ipo) {
    const std::int32_t kb = nco_ - k + 1;
    std::int32_t remaining = w_.ico[kb], kd = nro_ + 1, kmax = nro_, ks = 0;
    for (std::int32_t i = 1; i <= nro_; ++i) w_.idif[i] = 0;
    do {
      --kd;
      const std::int32_t t = std::min(remaining, w_.iro[kd]);
      w_.idif[kd] = t;
      if (w_.idif[kmax] == 0) --kmax;
      remaining -= t;
    } while (remaining > 0 && kd != 1);
    if (remaining != 0) return true;
    std::int32_t ntot = 0;
    for (std::int32_t i = kb + 1; i <= nco_; ++i) ntot += w_.ico[i];
    gatherpaths(read, ipo);
    do {
      if (!daughter(k, kb, ntot, write)) return false;
    } while (exactnextnode(kmax, w_.iro, w_.idif, kd, ks));
    return true;
  }

  // The mother's accumulated paths in list order, with f exp(acc - top) (top
  // the largest acc), so that each daughter's terms f exp(acc + drn) cost one
  // multiplication by exp(drn + top) <= 1. A term lost to underflow here is
  // below exp(-745) in the p value.
  void gatherpaths(Thalf read, std::int32_t ipo) {
    paths_.clear();
    double top = -std::numeric_limits<double>::infinity();
    for (std::int32_t ipn = w_.ipoin[read.key + ipo]; ipn > 0; ipn = w_.next[read.stp + ipn]) {
      paths_.push_back({w_.stp[read.stp + ipn], w_.freq[read.stp + ipn], 0.0});
      top = std::max(top, paths_.back().acc);
    }
    for (Tpath& path : paths_) path.weight = path.f * std::exp(path.acc - top);
    top_ = top;
  }

  // The daughter reached by placing idif into the next column: every path of
  // the mother is counted, dropped or carried to the daughter.
  bool daughter(std::int32_t k, std::int32_t kb, std::int32_t ntot, Thalf write) {
    const TarrayD& lnfact = w_.lnfact;
    const std::int32_t k1 = k - 1;
    for (std::int32_t i = 1; i <= nro_; ++i) w_.irn[i] = w_.iro[i] - w_.idif[i];
    std::int32_t nrb = 1;
    if (k1 > 1) {
      exactsort(nro_, intsfrom(w_.irn, 1, nro_), message_, error_);
      while (nrb < nro_ && w_.irn[nrb] == 0) ++nrb;
    }
    const std::int32_t nro2 = nro_ - nrb + 1;
    const Tconstintview rows = intsfrom(std::as_const(w_.irn), nrb, nro2);
    const double ddf = exactlnmultinom(lnfact, nro_, w_.ico[kb], intsfrom(std::as_const(w_.idif), 1, nro_));
    const double drn = exactlnmultinom(lnfact, nro2, ntot, rows) - dro_ + ddf;
    std::int32_t kval = 0, itp = 0;
    double obs2, obs3, chisquare = nochisquare;
    if (k1 > 1) {
      for (std::int32_t i = 1; i <= nro_; ++i) kval += w_.irn[i] * w_.kyy[i];
      if (!cacheslot(kval, itp)) {
        fail(QStringLiteral("Table is too large for Fisher exact test"));
        return false;
      }
      obs2 = obs_ - ddf;
      for (std::int32_t j = 1; j <= k1; ++j) obs2 -= lnfact[w_.ico[kb + j]];
      if (w_.dlp[itp] > 0.0) bounds(itp, kb, k1, ntot, nrb, nro2, obs2, ddf);
      obs3 = obs2 - w_.dlp[itp];
      obs2 -= w_.dsp[itp];
      chisquare = w_.tm[itp];
    } else {
      obs2 = obs_ - drn - dro_;
      obs3 = obs2;
    }
    // The weights of the counted paths are summed first, then scaled.
    double counted = 0.0;
    bool first = true;
    for (const Tpath& path : paths_) {
      const double acc = path.acc;
      if (acc <= obs3) {
        counted += path.weight;
      } else if (acc < obs2) {
        if (chisquare != nochisquare) {
          const double df = static_cast<double>(nro2 - 1) * (k1 - 1);
          const double halfchi2 = std::max(0.0, chisquare + 2.0 * (acc + drn)) / 2.0;
          counted += path.weight * (1.0 - exactincgamma(halfchi2, df / 2.0));
        } else {
          if (!exactpush(w_, write, acc + ddf, kval, path.f, itop_, first, position_)) {
            fail(QStringLiteral("Exact: Table is too large"));
            return false;
          }
          first = false;
        }
      }
    }
    pre_ += counted * std::exp(drn + top_);
    return true;
  }

  // The cache slot of daughter kval in this stage; a new slot gets dlp := 1
  // (bounds not yet known).
  bool cacheslot(std::int32_t kval, std::int32_t& itp) {
    const std::int32_t start = kval % (2 * ldkey) + 1;
    for (std::int32_t step = 0; step < 2 * ldkey; ++step) {
      itp = (start - 1 + step) % (2 * ldkey) + 1;
      const std::int32_t k = w_.key2[itp];
      if (k == kval) return true;
      if (k < 0) {
        w_.key2[itp] = kval;
        w_.dlp[itp] = 1.0;
        return true;
      }
    }
    return false;
  }

  // The longest and shortest completions of the daughter's subtable (rows
  // irn from nrb, columns ico from kb + 1), relative to the observed path, and
  // its chi-square constant.
  void bounds(std::int32_t itp, std::int32_t kb, std::int32_t k1, std::int32_t ntot, std::int32_t nrb,
              std::int32_t nro2, double obs2, double ddf) {
    const Tconstintview rows = intsfrom(std::as_const(w_.irn), nrb, nro2);
    const Tconstintview cols = intsfrom(std::as_const(w_.ico), kb + 1, k1);
    const double dspt = obs_ - obs2 - ddf;
    double dlp = 0.0;
    f3xact(nro2, rows, k1, cols, dlp, ntot, w_.lnfact, w_.longest, tol, message_, error_);
    w_.dlp[itp] = std::min(0.0, dlp);
    double dsp = dspt;
    exactshortest(nro2, rows, k1, cols, dsp, w_.lnfact, w_.shortest, tol);
    w_.dsp[itp] = std::min(0.0, dsp - dspt);
    w_.tm[itp] = chisquareconstant(rows, cols, nro2, k1, ntot);
  }

  // The constant of the chi-square approximation of the subtable when its
  // expected counts are large enough, else the no-shortcut flag.
  double chisquareconstant(Tconstintview rows, Tconstintview cols, std::int32_t nro2, std::int32_t k1,
                           std::int32_t ntot) const {
    const TarrayD& lnfact = w_.lnfact;
    if (!(static_cast<double>(rows[1]) * cols[1] / ntot > emn_)) return nochisquare;
    std::int64_t ncell = 0;
    for (std::int32_t i = 1; i <= nro2; ++i)
      for (std::int32_t j = 1; j <= k1; ++j)
        if (static_cast<double>(rows[i]) * cols[j] >= ntot * expect_) ++ncell;
    if (static_cast<double>(ncell) * 100.0 < static_cast<double>(k1) * nro2 * percnt_) return nochisquare;
    double s = 0.0;
    for (std::int32_t i = 1; i <= nro2; ++i) s += lnfact[rows[i]] - lnfact[rows[i] - 1];
    s *= k1 - 1;
    for (std::int32_t j = 1; j <= k1; ++j) s += (nro2 - 1) * (lnfact[cols[j]] - lnfact[cols[j] - 1]);
    s += static_cast<double>(nro2 - 1) * (k1 - 1) * 1.8378770664093456;
    s -= (static_cast<double>(nro2) * k1 - 1.0) * (lnfact[ntot] - lnfact[ntot - 1]);
    return -2.0 * (obs_ - dro_) - s;
  }
};

void failwith(const char* text, QString& message, bool& error) {
  message = QString::fromUtf8(text);
  error = true;
}

// The network over a table that passed the entry checks, n its total.
void exactnetwork(std::int32_t nrow, std::int32_t ncol, const TarrayII& table, std::int32_t n, double expect,
                  double percnt, double emin, double& prt, double& pre, QString& message, bool& error,
                  std::int32_t& position, Tworkspace& workspace) {
  if (ncol <= 1) return failwith("Exact: NCOL must be greater than 1", message, error);
  Tnetwork network(workspace, expect, percnt, emin, position);
  if (network.setup(nrow, ncol, table, n, prt)) network.run();
  pre = network.pre();
  if (network.failed(message)) error = true;
}

}  // namespace

void fisherexact(std::int32_t nrow, std::int32_t ncol, const TarrayII& table, std::int32_t ldtabl, double expect,
                 double percnt, double emin, double& prt, double& pre, QString& message, bool& error,
                 std::int32_t& position) {
  if (nrow > ldtabl) return failwith("Exact: NROW must be less than or equal to LDTABL", message, error);
  std::int64_t n = 0;
  for (std::int32_t i = 1; i <= nrow; ++i)
    for (std::int32_t j = 1; j <= ncol; ++j) {
      if (table[i][j] < 0) return failwith("Exact: All elements of table must be positive", message, error);
      n += table[i][j];
    }
  if (n == 0) return failwith("Exact: All elements of table are zero", message, error);
  const std::int64_t cells = static_cast<std::int64_t>(nrow) * ncol;
  if (cells > 40 || (cells > 6 && n > 120) || n > 5000)
    return failwith("Table too large for Fisher\u00b4s exact test", message, error);
  const auto total = static_cast<std::int32_t>(n);
  Tworkspace workspace(total, std::max(nrow, ncol), threadkeytables());
  exactnetwork(nrow, ncol, table, total, expect, percnt, emin, prt, pre, message, error, position, workspace);
}

}  // namespace vemra
