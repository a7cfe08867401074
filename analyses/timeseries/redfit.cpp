/*
 * Tests a spectrum against red noise in one pass, redfitcompute, which fills the result in place
 * so that a progress callback can read what is already known. The data spectrum and the
 * persistence come first; simulated AR(1) series with that persistence then go through the same
 * spectral code. The ratio of their average to the theoretical spectrum is the bias correction.
 * Spectra are brought to one common area before they are compared, so the order of scaling,
 * averaging and dividing matters. The helpers share the 1-based arrays of the result and rely on
 * the steps before them having filled these.
 */
#include "redfit.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

#include <numerics/distributions.h>
#include <numerics/numfailures.h>
#include <numerics/parallel.h>
#include <numerics/runtimerandom.h>
#include <numerics/sorting.h>
#include <numerics/truncate.h>

#include "redfittau.h"

namespace vemra {

namespace {

// The refusal shared by two stops: too few points in a segment, and gettau returning false.
QString redfittaufailure() { return QStringLiteral("Error in GETTAU"); }

// Also the bound on memory: at most this many series and unscaled spectra are held at once.
constexpr std::int32_t redfitblock = 100;  // simulations between two progress reports

// Scales y[1..n] to the area varx: y *= varx / (df sum y).
void redfitscalearea(double* y, std::int32_t n, double varx, double df) {
  // With df 0.5, varx 4 and y = 1, 3 the factor is 4 / (0.5 * 4) = 2, giving 2, 6, whose sum times
  // df is 4 again.
  double sum = 0;
  for (std::int32_t k = 1; k <= n; ++k) sum += y[k];
  const double f = varx / (df * sum);
  for (std::int32_t k = 1; k <= n; ++k) y[k] *= f;
}

// The simulations of step 8: each block of series drawn in order, their
// spectra in parallel, scaled to the area varx and added in order. table
// holds the scaled spectra by frequency, [(k - 1) nsim + (iter - 1)].
void redfitsimulate(const Tredfitstate& st, const TarrayD& t, double tau, double varx, std::int32_t nsim,
                    std::vector<double>& table, TarrayD& sum, const std::function<void(int)>& progress) {
  const Tredfitlayout& l = st.layout;
  const std::int32_t nout = l.nfreq;
  // The values of one frequency lie side by side, so that redfitmontecarlo can copy and sort them
  // as one run.
  table.assign(static_cast<std::size_t>(nsim) * nout, 0.0);
  sum = TarrayD(nout + 1);
  // One generator serves all the series, which are drawn outside the parallel part; the order of
  // the draws therefore does not depend on the number of cores.
  Tgasdev g;
  std::vector<TarrayD> red(std::min(nsim, redfitblock));
  std::vector<TarrayD> spectrum;
  for (std::int32_t first = 1; first <= nsim; first += redfitblock) {
    // For 1000 simulations the blocks start at 1, 101, ... 901 and report 0, 10, ... 90; a single
    // simulation reports 100 as it starts.
    const std::int32_t percent = static_cast<std::int32_t>(truncate(100.0 * first / nsim));
    if (progress) progress(percent);
    const std::int32_t count = std::min(redfitblock, nsim - first + 1);
    std::vector<const TarrayD*> series;
    for (std::int32_t c = 0; c < count; ++c) {
      makear1(t, l.np, tau, red[c], g);
      series.push_back(&red[c]);
    }
    // The percentage is repeated between slabs of work, which gives the caller a turn during a
    // long block.
    spectra(st, series, spectrum, [&] {
      if (progress) progress(percent);
    });
    for (std::int32_t c = 0; c < count; ++c) {
      double* row = spectrum[c].data();
      redfitscalearea(row, nout, varx, l.df);
      const std::size_t iter = first + c - 1;
      for (std::int32_t k = 1; k <= nout; ++k) {
        table[(k - 1) * static_cast<std::size_t>(nsim) + iter] = row[k];
        sum[k] += row[k];
      }
    }
  }
}

// Monte Carlo levels: per frequency the sorted simulated values numbers
// Trunc(0.80 nsim), ... Trunc(0.99 nsim), divided by corr.
void redfitmontecarlo(const std::vector<double>& table, std::int32_t nsim, Tredfitresult& r) {
  // For nsim 1000 the ranks are 800, 900, 950 and 990. With nsim 1 they would be 0, below the
  // first sorted value, hence the call under mctest.
  const std::int32_t nout = r.nout;
  for (TarrayD* ci : {&r.ci80, &r.ci90, &r.ci95, &r.ci99}) *ci = TarrayD(nout + 1);
  const std::int32_t i80 = static_cast<std::int32_t>(truncate(0.80 * nsim));
  const std::int32_t i90 = static_cast<std::int32_t>(truncate(0.90 * nsim));
  const std::int32_t i95 = static_cast<std::int32_t>(truncate(0.95 * nsim));
  const std::int32_t i99 = static_cast<std::int32_t>(truncate(0.99 * nsim));
  // Each frequency has its own scratch array and writes its own index, so the tasks need no lock.
  // Dividing by corr puts the levels on the scale of gxxc.
  parallelfor(1, nout, [&](std::int64_t k) {
    TarrayD v(nsim + 1);
    std::copy_n(table.data() + (k - 1) * static_cast<std::size_t>(nsim), nsim, v.data() + 1);
    heapsort(nsim, v);
    r.ci80[k] = v[i80] / r.corr[k];
    r.ci90[k] = v[i90] / r.corr[k];
    r.ci95[k] = v[i95] / r.corr[k];
    r.ci99[k] = v[i99] / r.corr[k];
  });
}

// Runs of the sign of gxxc - gredth and the 5 % acceptance interval.
void redfitruns(Tredfitresult& r) {
  // Zero is a sign of its own: the signs + + - 0 + count as 4 runs.
  const auto sign = [&r](std::int32_t k) {
    const double d = r.gxxc[k] - r.gredth[k];
    return d > 0 ? 1 : (d < 0 ? -1 : 0);
  };
  r.runs = 1;
  for (std::int32_t k = 2; k <= r.nout; ++k)
    if (sign(k) != sign(k - 1)) ++r.runs;
  // For nout 50, h is 5: lower is 4.249 and upper 5.735, whose squares 18.05 and 32.89 round to
  // the interval 18-33.
  const double h = std::sqrt(r.nout / 2.0);
  const double lower = 1.0088719 * h - 0.79557086;
  const double upper = 0.9955133 * h + 0.75751462;
  r.runslower = static_cast<std::int32_t>(std::nearbyint(lower * lower));
  r.runsupper = static_cast<std::int32_t>(std::nearbyint(upper * upper));
}

}  // namespace

// The two coefficients keep the variance at 1, as exp(-2 d / tau) and 1 - exp(-2 d / tau) add up
// to 1; for d = tau they are 0.368 and 0.930. A longer gap thus weakens the memory without
// changing the spread. tau must be positive and the times ascending.
void makear1(const TarrayD& t, std::int32_t np, double tau, TarrayD& red, Tgasdev& g) {
  if (red.length() < np + 1) red.setlength(np + 1);
  red[1] = gasdev(g);
  for (std::int32_t i = 2; i <= np; ++i) {
    const double d = t[i] - t[i - 1];
    red[i] = std::exp(-d / tau) * red[i - 1] + std::sqrt(1.0 - std::exp(-2.0 * d / tau)) * gasdev(g);
  }
}

void redfitcompute(const TarrayD& t, const TarrayD& x, std::int32_t np, const Tredfitoptions& options,
                   Tredfitresult& result, const std::function<void(int)>& progress, double tablelimit) {
  if (progress) progress(0);
  const std::function<void()> between = [&progress] {
    if (progress) progress(0);
  };
  Tredfitresult& r = result;
  r = Tredfitresult{};
  r.options = options;
  // The layout alone is cheap and decides the refusal before the trigonometric work: 7 points in 2
  // segments give nseg 4 and stop, 8 points give 5 and go on. From nseg 5 there are at least 3
  // frequencies, so freq[2] below exists.
  const Tredfitlayout l = redfitlayout(t, np, options.ofac, 1.0, options.n50, options.iwin);
  if (l.nseg <= 4) {
    r.refusal = redfittaufailure();
    return;
  }
  const Tredfitstate st = redfitstate(t, np, options.ofac, 1.0, options.n50, options.iwin, tablelimit, between);
  r.nout = l.nfreq;
  const std::int32_t nout = r.nout;
  spectr(st, x, r.freq, r.gxx);
  double area = 0;
  for (std::int32_t k = 1; k <= nout; ++k) area += r.gxx[k];
  // freq[1] is 0, so freq[2] is the frequency step and varx the area under the data spectrum.
  const double varx = r.freq[2] * area;

  Tredfitflags flags;
  const bool estimated = gettau(t, x, np, options.n50, r.tau, flags);
  // Taken over before the check, so that a refusal still carries its warnings.
  r.warnings = std::move(flags.warnings);
  if (!estimated) {
    r.refusal = redfittaufailure();
    return;
  }

  const std::int32_t nsim = options.mctest ? 1000 : 1;
  std::vector<double> table;
  TarrayD average;
  redfitsimulate(st, t, r.tau, varx, nsim, table, average, progress);
  for (std::int32_t k = 1; k <= nout; ++k) average[k] /= nsim;
  // The rows summed already had the area varx; this takes out the rounding left by the averaging.
  redfitscalearea(average.data(), nout, varx, l.df);

  // The correlation of neighbours at the average spacing. With rho 0.5 the formula below falls
  // from 0.75 / 0.25 = 3 at frequency 0 to 0.75 / 2.25 = 0.33 at the last one.
  const double rho = std::exp(-l.avgdt / r.tau);
  r.gredth = TarrayD(nout + 1);
  for (std::int32_t k = 1; k <= nout; ++k)
    r.gredth[k] = (1.0 - rho * rho) /
                  (1.0 - 2.0 * rho * std::cos(3.141592653589793 * r.freq[k] / r.freq[nout]) + rho * rho);
  redfitscalearea(r.gredth.data(), nout, varx, l.df);
  r.corr = TarrayD(nout + 1);
  r.gxxc = TarrayD(nout + 1);
  // Where the simulations average 3 against a theoretical 2, corr is 1.5 and a data power of 6
  // becomes 4.
  for (std::int32_t k = 1; k <= nout; ++k) {
    r.corr[k] = average[k] / r.gredth[k];
    r.gxxc[k] = r.gxx[k] / r.corr[k];
  }
  if (options.mctest) redfitmontecarlo(table, nsim, r);

  const double dof = getdof(options.iwin, options.n50);
  std::int32_t ierr = 0;
  r.fac80 = getchi2(dof, 0.20, ierr) / dof;
  r.fac90 = getchi2(dof, 0.10, ierr) / dof;
  r.fac95 = getchi2(dof, 0.05, ierr) / dof;
  r.fac99 = getchi2(dof, 0.01, ierr) / dof;
  // One expected false alarm in nseg frequencies: nseg 50 gives 0.02, shown as a false-alarm level
  // of 98 %.
  const double alphacrit = 1.0 / l.nseg;
  if (ierr == 0) r.faccrit = getchi2(dof, alphacrit, ierr) / dof;
  // At this stop the spectra, tau and any Monte Carlo levels are already filled, while the runs,
  // bandwidth and false-alarm values are still 0.
  if (ierr != 0) {
    r.refusal = chi2failuretext();
    return;
  }

  redfitruns(r);
  r.bandwidth = winbw(options.iwin, r.freq[2] - r.freq[1], options.ofac);
  r.falsealarm = (1.0 - alphacrit) * 100.0;
}

}  // namespace vemra
