/*
 * Searches by simulated annealing for the event sequence of least penalty. simana() builds the
 * tables, conopstart() makes the first sequence, and conopanneal() repeatedly takes a trial from
 * Tconopneighbour, has FNABR compute its penalty and accepts or rejects it while the temperature
 * falls. A sequence is an array of positions indexed by event: entries 1..NSPC are FADs, the next
 * NSPC are LADs. The random draws share one generator, so adding, dropping or reordering a draw
 * changes the rest of the run.
 */
#include "conopanneal.h"

#include <cmath>
#include <utility>

#include <numerics/runtimerandom.h>
#include <numerics/truncate.h>

namespace vemra {

namespace {

double conopunif() { return runtimerandom(); }
// 1 + a whole number in 0 .. n-1; 1 when n < 1.
std::int32_t conopirand(std::int32_t n) { return 1 + runtimerandom(n); }

// The nf values 1..nf in the order of nf uniform draws.
void conoprandomorder(std::int32_t nf, TarrayI& order) {
  TarrayD u(nf + 1);
  for (std::int32_t i = 1; i <= nf; ++i) u[i] = conopunif();
  order.setlength(nf + 1);
  conopasort(u.data(), nf, order.data());
}

// The ANNEAL loop over one schedule.
void conopanneal(Tconoptables& tb, TarrayI P, const Tconopschedule& sc, const Tconopprogress& progress,
                 Tconopresult& res) {
  double current = tb.FNABR(P.data());
  res.best = current;
  res.BSTPRM = P;
  res.Thistory.setlength(sc.steps + 1);
  res.Phistory.setlength(sc.steps + 1);
  Tconopneighbour nabr(tb);
  TarrayI trial(P.length());
  double T = sc.T;
  for (std::int32_t i = 1; i <= sc.steps; ++i) {
    if (i % 10 == 0 && progress.cooling)
      progress.cooling(static_cast<int>(truncate(100.0 * i / sc.steps)), T);
    for (std::int32_t k = 1; k <= sc.trials; ++k) {
      if (!nabr.next(P, trial)) {
        res.refusal = QString::fromLatin1(conopnomovetext);
        return;
      }
      const double q = tb.FNABR(trial.data());
      bool accept = q - current <= 0;
      if (accept) {
        // best never exceeds current, so a trial worse than current cannot improve on it and the
        // other branch needs no such test.
        if (q < res.best) {
          res.best = q;
          std::copy(trial.begin(), trial.end(), res.BSTPRM.begin());
        }
      } else {
        // The chance of taking a worse trial shrinks with its excess and with cooling: an excess
        // of 20 passes with about 0.95 at T = 400 and 0.37 at T = 20. Only this branch uses up a
        // draw.
        accept = std::exp(-(q - current) / T) > conopunif();
      }
      if (accept) {
        current = q;
        std::swap(P, trial);
        // The accepted trial has passed admissible(), which the start sequence has not, so the
        // shorter check holds from here on.
        nabr.violationfree();
      }
    }
    T *= sc.R;
    if (i % 10 == 0 && progress.cooled) progress.cooled(res.best);
    res.Thistory[i] = T;
    res.Phistory[i] = res.best;
  }
}

}  // namespace

Tconopschedule conopschedule(double steps, double trials, double T, double ratio) {
  Tconopschedule sc;
  // Infinite and NaN input becomes 0 and so ends in the replacement branches below.
  const auto whole = [](double v) { return std::isfinite(v) ? truncate(v) : 0; };
  const std::int64_t st = whole(steps);
  if (st <= 1) {
    sc.warnings << QStringLiteral("Invalid cooling steps, using 300");
    sc.steps = 300;
  } else {
    sc.steps = static_cast<std::int32_t>(st);
  }
  const std::int64_t tr = whole(trials);
  if (tr < 1) {
    sc.warnings << QStringLiteral("Invalid trials per step, using 100");
    sc.trials = 100;
  } else {
    sc.trials = static_cast<std::int32_t>(tr);
  }
  if (!(T > 0)) {
    sc.warnings << QStringLiteral("Invalid initial temperature, using 400");
    sc.T = 400;
  } else {
    sc.T = T;
  }
  const double R = ratio / 100;
  if (!(R > 0 && R <= 1)) {
    sc.warnings << QStringLiteral("Invalid cooling ratio, using 95");
    sc.R = 0.95;
  } else {
    sc.R = R;
  }
  return sc;
}

TarrayI conopstart(const Tconoptables& tb) {
  const std::int32_t nspc = tb.NSPC, two = tb.TWOSPC;
  TarrayI pos(two + 1);
  TarrayD key(two + 1);
  std::int32_t nf = 0, nl = 0;
  for (std::int32_t t = 1; t <= nspc; ++t) {
    key[t] = tb.A[t][1];
    key[nspc + t] = tb.B[t][1];
    if (key[t] == 0 && tb.EXIST[t][1] == 1) ++nf;
    if (key[nspc + t] == 0 && tb.EXIST[t][2] == 1) ++nl;
  }
  TarrayI L(two + 1);
  conopasort(key.data(), two, L.data());
  // Events missing from section 1 have key 0 and must sort first, which needs observed levels
  // above zero. With 6 events, one FAD and one LAD missing, the four others take positions 2 to 5,
  // leaving 1 and 6.
  for (std::int32_t i = nf + nl + 1; i <= two; ++i) pos[L[i]] = i - nl;
  TarrayI order;
  if (nf > 0) {
    conoprandomorder(nf, order);
    std::int32_t k = 0;
    for (std::int32_t e = 1; e <= nspc; ++e)
      if (pos[e] == 0 && k < nf) pos[e] = order[++k];
  }
  if (nl > 0) {
    conoprandomorder(nl, order);
    std::int32_t k = 0;
    for (std::int32_t e = nspc + 1; e <= two; ++e)
      if (pos[e] == 0 && k < nl) pos[e] = order[++k] + two - nl;
  }
  // A swap only raises a LAD and lowers a FAD, so pairs already in order stay so and one pass is
  // enough. A taxon's own pair is not checked.
  for (std::int32_t t = 1; t <= nspc; ++t) {
    if (pos[nspc + t] == 0) continue;
    for (std::int32_t u = 1; u <= nspc; ++u)
      if (u != t && tb.COEXST[t][u] == 1 && pos[nspc + t] < pos[u]) std::swap(pos[nspc + t], pos[u]);
  }
  return pos;
}

Tconopneighbour::Tconopneighbour(const Tconoptables& tb) : tb_(tb), atposition_(tb.TWOSPC + 1) {}

// A LAD below the FAD of a coexisting taxon is not admissible. Once the
// current sequence has no such pair, a move changes the relative order of
// the moved event alone, so only its pairs are checked.
bool Tconopneighbour::admissible(const TarrayI& trial, std::int32_t moved) const {
  const std::int32_t nspc = tb_.NSPC;
  if (!clean_) {
    for (std::int32_t t = 1; t <= nspc; ++t)
      for (std::int32_t u = 1; u <= nspc; ++u)
        if (u != t && tb_.COEXST[t][u] == 1 && trial[nspc + t] < trial[u]) return false;
    return true;
  }
  if (moved > nspc) {
    const std::int32_t t = moved - nspc;
    for (std::int32_t u = 1; u <= nspc; ++u)
      if (u != t && tb_.COEXST[t][u] == 1 && trial[moved] < trial[u]) return false;
  } else {
    const std::int32_t u = moved;
    for (std::int32_t t = 1; t <= nspc; ++t)
      if (t != u && tb_.COEXST[t][u] == 1 && trial[nspc + t] < trial[u]) return false;
  }
  return true;
}

bool Tconopneighbour::next(const TarrayI& current, TarrayI& trial) {
  const std::int32_t nspc = tb_.NSPC, two = tb_.TWOSPC, nobs = tb_.NOBS;
  for (std::int32_t discards = 0; discards < conopmaxdiscards; ++discards) {
    for (std::int32_t p = 0; p <= two; ++p) atposition_[p] = 0;
    for (std::int32_t e = 1; e <= two; ++e)
      if (current[e] >= 1 && current[e] <= two) atposition_[current[e]] = e;
    const std::int32_t c = conopirand(nobs);
    const std::int32_t e = atposition_[c + two - nobs];
    const std::int32_t partner = e <= nspc ? e + nspc : e - nspc;
    const std::int32_t f = e == 0 ? 0 : current[partner];
    std::int32_t n;
    // The target stays on the proper side of the partner at f: for f = 7 and nobs = 10, a FAD
    // draws from 1..6 and a LAD from 8..10.
    if (f == 0) n = conopirand(nobs);
    else if (e <= nspc) n = conopirand(f - 1);
    else n = f + conopirand(nobs - f);
    // A move onto itself, or out of the sequence (a FAD observed above its
    // own LAD can leave no room), is drawn again.
    if (e == 0 || n == c || n > nobs) continue;
    // Events between the two places shift by one to close the gap: a move from 2 to 5 sends 3, 4,
    // 5 to 2, 3, 4, and a move from 5 to 2 sends 2, 3, 4 to 3, 4, 5.
    for (std::int32_t k = 1; k <= two; ++k) {
      const std::int32_t p = current[k];
      std::int32_t q = p;
      if (p == c) q = n;
      else if (c < n && c < p && p <= n) q = p - 1;
      else if (n < c && n <= p && p < c) q = p + 1;
      trial[k] = q;
    }
    trial[0] = 0;
    if (admissible(trial, e)) return true;
  }
  return false;
}

Tconopresult simana(const Tmyarray& arr, const Tconopschedule& schedule, const Tconopprogress& progress) {
  Tconopresult res;
  Tconoptables tb(arr);
  res.NSPC = tb.NSPC;
  res.NSCT = tb.NSCT;
  if (!tb.refusal().isEmpty()) {
    res.refusal = tb.refusal();
    return res;
  }
  conopanneal(tb, conopstart(tb), schedule, progress, res);
  if (!res.refusal.isEmpty()) return res;
  // EVENTS describes the sequence evaluated last, which need not be the best one, so the best is
  // evaluated again before the copy.
  tb.FNABR(res.BSTPRM.data());
  res.EVENTS = tb.EVENTS;
  return res;
}

}  // namespace vemra
