#pragma once
// REDFIT (Schulz and Mudelsee 2002): the spectrum of an unevenly sampled
// series tested against red noise. The data spectrum (redfitpower.h) and
// the persistence tau (redfittau.h), AR(1) series with that persistence on
// the data's time axis, their spectra giving the bias correction and the
// Monte Carlo levels, chi-square levels over the theoretical AR(1) spectrum,
// the critical false-alarm level and a runs test.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>
#include <numerics/runtimerandom.h>

#include "redfitpower.h"
#include "redfittau.h"

namespace vemra {

struct Tredfitoptions {
  double ofac = 2;        // "Oversample:"
  std::int32_t n50 = 2;   // "Segments:"
  std::int32_t iwin = 0;  // "Window:", a Tredfitwindow
  bool mctest = false;    // "Monte Carlo": 1000 simulations, else 1
};

// One complete result set; arrays [1..nout].
struct Tredfitresult {
  Tredfitoptions options;
  std::int32_t nout = 0;
  TarrayD freq, gxx;                                               // frequencies and the data spectrum
  TarrayD gredth;                                                  // theoretical AR(1) spectrum, the data's area
  TarrayD corr, gxxc;                                              // bias correction and corrected spectrum
  TarrayD ci80, ci90, ci95, ci99;                                  // Monte Carlo levels (with mctest)
  double fac80 = 0, fac90 = 0, fac95 = 0, fac99 = 0, faccrit = 0;  // chi-square factors
  double tau = 0;  // 0 until the persistence is estimated
  // The warnings of the persistence estimate, in order (gettau's), and why
  // the computation stopped: "Error in GETTAU" at the persistence, "Error in
  // GETCHI2: Iter > ItMax" at a chi-square quantile (tau is known then).
  QStringList warnings;
  QString refusal;
  double bandwidth = 0;   // winbw of the window
  double falsealarm = 0;  // (1 - 1/nseg) 100
  std::int32_t runs = 0, runslower = 0, runsupper = 0;
  // The runs test applies: "Rectangle", oversampling 1, one segment, Monte Carlo.
  bool showruns() const {
    return options.iwin == redfitrectangle && options.ofac == 1 && options.n50 == 1 && options.mctest;
  }
};

// red[1] = gasdev; red[i] = exp(-d / tau) red[i - 1] + sqrt(1 - exp(-2 d /
// tau)) gasdev with d = t[i] - t[i - 1], i = 2..np.
void makear1(const TarrayD& t, std::int32_t np, double tau, TarrayD& red, Tgasdev& g);

// Runs the test on t, x[1..np] (times ascending and distinct, values
// centred) into result, which it first empties and then fills as far as
// the computation gets (a window keeps it apart from the set it shows until
// it is complete, its refusal empty). The simulated series are drawn in order from the runtime
// generator, their spectra spread over the cores in blocks of 100.
// progress(percent) is called at the start, before every 100th
// simulation and between chunks of long work (the window's run shows it and
// ends there once "Stop" is pressed).
// tablelimit: the largest trigonometric tables kept, in bytes.
void redfitcompute(const TarrayD& t, const TarrayD& x, std::int32_t np, const Tredfitoptions& options,
                   Tredfitresult& result, const std::function<void(int)>& progress = {},
                   double tablelimit = redfittablelimit);

}  // namespace vemra
