// HMATCH (hanglematch.h). Each visit of an outline needs the mean of the
// other outlines of the stage, summed in the order of the outlines, which
// costs c additions per element: a stage of c outlines then costs c^2 of
// them per pass, the whole matching nr^3. The visits take the mean from the
// running total of all outlines less the visited one instead, at a cost
// independent of c, with a bound on how far it can lie from the ordered sum.
// A comparison of two distances that this bound cannot decide is made again
// on the ordered sum, so every decision, and with them the shifts and the
// result, is that of the ordered sums.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <unordered_map>
#include <vector>

#include <numerics/interrupt.h>

#include "hanglematch.h"

namespace vemra {

namespace {

constexpr int hmatchmaxpasses = 10000;
constexpr double unitroundoff = std::numeric_limits<double>::epsilon() / 2;
constexpr int visitsbetweenchecks = 256;

// The outlines of HMATCH: their coefficients, shifts, rotated coefficients
// (r) and these times the stage's factor (g), rows of cols + 1 doubles.
class Thmatchoutlines {
 public:
  Thmatchoutlines(int nfft, int cols, int nr, const TarrayDD& coeffsre, const TarrayDD& coeffsim)
      : shift(nr + 1, 0), rre(nr + 1, cols + 1), rim(nr + 1, cols + 1), gre(nr + 1, cols + 1), gim(nr + 1, cols + 1),
        cols_(cols), omega_(2.0 * std::numbers::pi / nfft), coeffsre_(coeffsre), coeffsim_(coeffsim) {
    for (int q = 1; q <= nr; ++q) rotated(q, 0, rre[q].data(), rim[q].data());
  }

  int cols() const { return cols_; }

  // Outline q rotated by shift s: element c times e^(i omega (c + 1) s).
  void rotated(int q, std::int64_t s, double* outre, double* outim) {
    const std::vector<double>& turn = turns(s);
    for (int c = 1; c <= cols_; ++c) {
      const double re = coeffsre_[q][c], im = coeffsim_[q][c], co = turn[2 * c], si = turn[2 * c + 1];
      outre[c] = re * co - im * si;
      outim[c] = re * si + im * co;
    }
  }
  void scale(int q, double factor) {
    for (int c = 1; c <= cols_; ++c) {
      gre[q][c] = rre[q][c] * factor;
      gim[q][c] = rim[q][c] * factor;
    }
  }
  void setshift(int q, std::int64_t s) {
    shift[q] = s;
    rotated(q, s, rre[q].data(), rim[q].data());
  }

  std::vector<std::int64_t> shift;
  TarrayDD rre, rim, gre, gim;

 private:
  // cos and sin of omega (c + 1) s for the elements c (at 2c and 2c + 1),
  // each computed once per shift.
  const std::vector<double>& turns(std::int64_t s) {
    std::vector<double>& turn = turns_[s];
    if (turn.empty()) {
      turn.resize(2 * (cols_ + 1));
      for (int c = 1; c <= cols_; ++c) {
        const double angle = omega_ * (c + 1) * static_cast<double>(s);
        turn[2 * c] = std::cos(angle);
        turn[2 * c + 1] = std::sin(angle);
      }
    }
    return turn;
  }

  int cols_;
  double omega_;
  const TarrayDD& coeffsre_;
  const TarrayDD& coeffsim_;
  std::unordered_map<std::int64_t, std::vector<double>> turns_;
};

// A mean of the other outlines (elements 1..cols of re and im) with, per
// element, a bound on its distance from the ordered sum (0: it is that sum).
struct Thmatchmean {
  std::vector<double> re, im, boundre, boundim;
  explicit Thmatchmean(int cols) : re(cols + 1), im(cols + 1), boundre(cols + 1), boundim(cols + 1) {}
};

// A distance to a mean as computed, and a bound on how far the distance
// computed from the ordered sum can lie from it.
struct Tbounded {
  double value = 0.0, bound = 0.0;
};

// sum_e |r_e - m_e|^2, summed as the ordered computation sums it.
Tbounded distanceto(const double* re, const double* im, const Thmatchmean& m, int cols) {
  double d = 0.0, moved = 0.0;
  for (int e = 1; e <= cols; ++e) {
    const double dre = re[e] - m.re[e], dim = im[e] - m.im[e];
    d += dre * dre + dim * dim;
    moved += (2.0 * std::fabs(dre) + m.boundre[e]) * m.boundre[e] + (2.0 * std::fabs(dim) + m.boundim[e]) * m.boundim[e];
  }
  if (moved == 0.0) return {d, 0.0};
  // The exact distances to the two means differ by at most `moved`; each
  // computed distance lies within (2 cols + 3) u of its exact value. Twice
  // that, for the rounding of the bound itself.
  const double rounding = (2.0 * cols + 3.0) * unitroundoff * 1.01;
  return {d, 2.0 * (moved + 3.0 * rounding * (d + moved))};
}

// Whether a < b for the distances computed from the ordered sum; nothing
// when the bounds leave it open.
std::optional<bool> certainlyless(const Tbounded& a, const Tbounded& b) {
  if (a.bound == 0.0 && b.bound == 0.0) return a.value < b.value;
  if (a.value + a.bound < b.value - b.bound) return true;
  if (a.value - a.bound >= b.value + b.bound) return false;
  return std::nullopt;
}

// One stage of HMATCH over the outlines 1..c.
class Thmatchstage {
 public:
  Thmatchstage(Thmatchoutlines& o, int c)
      : o_(o), c_(c), cols_(o.cols()), total_(o.cols()), mean_(o.cols()), tryre_(o.cols() + 1),
        tryim_(o.cols() + 1), absre_(o.cols() + 1), absim_(o.cols() + 1) {
    const double factor = 1.0 / (c - 1);
    for (int q = 1; q <= c; ++q) o_.scale(q, factor);
  }

  // One pass over q = c..1: true when a shift moved.
  bool pass() {
    totals();
    bool changed = false;
    for (int q = c_; q >= 1; --q) {
      if ((c_ - q) % visitsbetweenchecks == 0) checkinterrupt();
      std::optional<std::int64_t> s = visit(q, false);
      if (!s) s = visit(q, true);
      if (*s == o_.shift[q]) continue;
      move(q, *s);
      changed = true;
    }
    return changed;
  }

 private:
  // The running totals of the scaled outlines, each element summed in
  // order, with a bound on their error and the sums of magnitudes.
  void totals() {
    const double gamma = gammaof(c_);
    for (int e = 1; e <= cols_; ++e) {
      double tre = 0.0, tim = 0.0, are = 0.0, aim = 0.0;
      for (int p = 1; p <= c_; ++p) {
        tre += o_.gre[p][e];
        tim += o_.gim[p][e];
        are += std::fabs(o_.gre[p][e]);
        aim += std::fabs(o_.gim[p][e]);
      }
      total_.re[e] = tre;
      total_.im[e] = tim;
      absre_[e] = are * (1.0 + gamma);
      absim_[e] = aim * (1.0 + gamma);
      total_.boundre[e] = gamma * absre_[e];
      total_.boundim[e] = gamma * absim_[e];
    }
  }

  // gamma_n = n u / (1 - n u): the relative bound of a sum of n terms.
  static double gammaof(int n) { return n * unitroundoff / (1.0 - n * unitroundoff); }

  // The mean of the outlines but q: from the totals (bounded), or the
  // ordered sum over p = 1..c, p != q (exact).
  void meanwithout(int q, bool exact) {
    if (exact) {
      for (int e = 1; e <= cols_; ++e) {
        double mre = 0.0, mim = 0.0;
        for (int p = 1; p <= c_; ++p) {
          if (p == q) continue;
          mre += o_.gre[p][e];
          mim += o_.gim[p][e];
        }
        mean_.re[e] = mre;
        mean_.im[e] = mim;
        mean_.boundre[e] = mean_.boundim[e] = 0.0;
      }
      return;
    }
    // The ordered sum lies within gamma_c of the sum of magnitudes from the
    // true sum, the totals within their bound, and the difference within
    // one rounding.
    const double gamma = gammaof(c_);
    for (int e = 1; e <= cols_; ++e) {
      mean_.re[e] = total_.re[e] - o_.gre[q][e];
      mean_.im[e] = total_.im[e] - o_.gim[q][e];
      mean_.boundre[e] = 2.0 * (2.0 * unitroundoff * std::fabs(mean_.re[e]) + total_.boundre[e] + gamma * absre_[e]);
      mean_.boundim[e] = 2.0 * (2.0 * unitroundoff * std::fabs(mean_.im[e]) + total_.boundim[e] + gamma * absim_[e]);
    }
  }

  // The visit of q: the shift it ends at, moving down, then up, while that
  // is strictly nearer to the mean; nothing when a comparison is left open.
  std::optional<std::int64_t> visit(int q, bool exact) {
    meanwithout(q, exact);
    Tbounded d = distanceto(o_.rre[q].data(), o_.rim[q].data(), mean_, cols_);
    std::int64_t s = o_.shift[q];
    for (const int step : {-1, 1})
      for (;;) {
        o_.rotated(q, s + step, tryre_.data(), tryim_.data());
        const Tbounded dt = distanceto(tryre_.data(), tryim_.data(), mean_, cols_);
        const std::optional<bool> nearer = certainlyless(dt, d);
        if (!nearer) return std::nullopt;
        if (!*nearer) break;
        s += step;
        d = dt;
      }
    return s;
  }

  // Moves q and brings the totals up to date, their bound widened by the
  // rounding of the update.
  void move(int q, std::int64_t s) {
    std::vector<double> oldre(o_.gre[q].data(), o_.gre[q].data() + cols_ + 1);
    std::vector<double> oldim(o_.gim[q].data(), o_.gim[q].data() + cols_ + 1);
    o_.setshift(q, s);
    o_.scale(q, 1.0 / (c_ - 1));
    const auto update = [](double& total, double& bound, double& magnitude, double before, double after) {
      const double t = total;
      total = (total - before) + after;
      bound += 2.0 * unitroundoff * (std::fabs(t) + std::fabs(before) + std::fabs(total) + std::fabs(after)) * 1.01;
      magnitude = (magnitude + std::fabs(after)) * (1.0 + 2.0 * unitroundoff);
    };
    for (int e = 1; e <= cols_; ++e) {
      update(total_.re[e], total_.boundre[e], absre_[e], oldre[e], o_.gre[q][e]);
      update(total_.im[e], total_.boundim[e], absim_[e], oldim[e], o_.gim[q][e]);
    }
  }

  Thmatchoutlines& o_;
  int c_, cols_;
  Thmatchmean total_, mean_;
  std::vector<double> tryre_, tryim_, absre_, absim_;
};

}  // namespace

void HMATCH(int nfft, int ncoeff, int nr, TarrayDD& coeffsre, TarrayDD& coeffsim,
            const std::function<void(int)>& progress) {
  const int cols = ncoeff - 2;
  Thmatchoutlines o(nfft, cols, nr, coeffsre, coeffsim);
  // A pass of stage c costs about c: the share done after stage c.
  const auto done = [nr](int c) { return static_cast<int>(100.0 * c * c / (static_cast<double>(nr) * nr)); };
  for (int c = 2; c <= nr; ++c) {
    Thmatchstage stage(o, c);
    bool changed = true;
    for (int pass = 0; changed && pass < hmatchmaxpasses; ++pass) changed = stage.pass();
    std::int64_t sum = 0;
    for (int p = 1; p <= c; ++p) sum += o.shift[p];
    const std::int64_t centre = sum / c;  // truncated toward zero
    if (centre != 0)
      for (int p = 1; p <= c; ++p) o.setshift(p, o.shift[p] - centre);
    if (progress) progress(done(c));
  }
  for (int q = 1; q <= nr; ++q)
    for (int c = 1; c <= cols; ++c) {
      coeffsre[q][c] = o.rre[q][c];
      coeffsim[q][c] = o.rim[q][c];
    }
}

}  // namespace vemra
