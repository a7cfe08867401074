/*
 * Turns closed outlines into the Fourier coefficients of their tangent direction. hangleoutlines
 * checks and packs the selected rows. hanglecoefficients then takes each outline through SUBFIT,
 * which smooths the points, joins them by one curved segment per chord and samples the direction,
 * and SUBPOS, which transforms the samples and may shift the starting point. Outlines are
 * independent up to there and run in parallel; merging the messages, matching outlines against
 * each other and clearing rounding residues follow in that order. An outline whose curve breaks
 * down carries non-finite values through to its coefficients, and these mark it as not fitted.
 */
#include "hangle.h"

#include <algorithm>
#include <cmath>

#include <numerics/fft.h>
#include <numerics/interrupt.h>
#include <numerics/parallel.h>
#include <numerics/roundingzero.h>

#include "hanglematch.h"
#include "landmarks.h"

namespace vemra {

namespace {

constexpr double hangletwopi = 6.283185307179586;
constexpr double hanglehalfpi = 1.5707963267948966;
constexpr int fitsplmaxsteps = 100;
constexpr int hangleblock = 32;  // rows per parallel block
constexpr int hanglefitshare = 5;  // percent of the progress that the fits take before matching

// Passes a percentage on to progress when it has changed.
class Tpercentage {
 public:
  // Keeps only a reference, so the function passed in has to outlive this object.
  explicit Tpercentage(const std::function<void(int)>& progress) : progress_(progress) {}
  void report(int percent) {
    if (!progress_ || percent == last_) return;
    last_ = percent;
    progress_(percent);
  }

 private:
  const std::function<void(int)>& progress_;
  // Starts outside 0..100 so that a first report of 0 percent is passed on too.
  int last_ = -1;
};

// phi(t) of a segment (see FITSPL).
inline double segmentphi(double t, double a0, double a1, double amean, double b) {
  // The parabolic term is 0 at t = 0 and t = 1, so the ends keep the directions a0 and a1 whatever
  // b is; FITSPL can bend a segment without breaking the joins to its neighbours.
  return amean + (a0 - amean) * (1.0 - t) + (a1 - amean) * t - b * t * (1.0 - t) / 2.0;
}

// Notes a message kind once per outline.
void notemessage(std::vector<Thanglemessagekind>& messages, Thanglemessagekind kind) {
  if (std::find(messages.begin(), messages.end(), kind) == messages.end()) messages.push_back(kind);
}

// Only exceeded and collapsed name the row. zerocoefficient leaves the switch and takes the text
// at the end, as would a new kind without a case of its own.
QString messagetext(Thanglemessagekind kind, const QString& rowname) {
  switch (kind) {
    case Thanglemessagekind::duplicate:
      return QStringLiteral("Warning: Have discarded duplicate of point");
    case Thanglemessagekind::exceeded:
      return QStringLiteral("Warning: Angle between segments exceeds 90 degrees, row ") + rowname;
    case Thanglemessagekind::notsimple:
      return QStringLiteral("Error: Approach will fail as this is not a simple loop");
    case Thanglemessagekind::collapsed:
      return QStringLiteral("Error: Points of the outline coincide after smoothing, row ") + rowname;
    case Thanglemessagekind::zerocoefficient:
      break;
  }
  return QStringLiteral("Warning: Have kept initital starting point because coefficient to be used iz zero");
}

// The points of one outline without repeats, closed by point 1 as point n.
int keptpoints(const std::vector<double>& values, TarrayD& x, TarrayD& y, Thanglefit& fit) {
  const int points = static_cast<int>(values.size() / 2);
  // Room for index 0, all the points and the closing copy, which is needed even when nothing is
  // discarded.
  x.setlength(points + 2);
  y.setlength(points + 2);
  int kept = 0;
  for (int p = 0; p < points; ++p) {
    const double px = values[2 * p], py = values[2 * p + 1];
    // Compares with the last kept point only: a point that the outline comes back to later stays,
    // as dropping it would change the path.
    if (kept > 0 && samepoint(px, py, x[kept], y[kept])) {
      notemessage(fit.messages, Thanglemessagekind::duplicate);
      continue;
    }
    ++kept;
    x[kept] = px;
    y[kept] = py;
  }
  // A last point on the first is replaced by the closing copy of the first.
  if (kept > 1 && samepoint(x[kept], y[kept], x[1], y[1])) {
    --kept;
    notemessage(fit.messages, Thanglemessagekind::duplicate);
  }
  x[kept + 1] = x[1];
  y[kept + 1] = y[1];
  // The count includes the closing copy: a square given as five points, the last on the first,
  // keeps 4 and returns 5.
  return kept + 1;
}

// Whether the values x, y, x, y, ... hold at least three distinct points
// (samepoint). Fewer enclose nothing: their chords vanish, at once or under
// smoothing, and leave no tangent angle.
bool threedistinctpoints(const std::vector<double>& values) {
  std::vector<std::size_t> found;  // the x of the first of each distinct point
  for (std::size_t i = 0; i + 1 < values.size() && found.size() < 3; i += 2) {
    bool seen = false;
    for (const std::size_t j : found) seen = seen || samepoint(values[i], values[i + 1], values[j], values[j + 1]);
    if (!seen) found.push_back(i);
  }
  return found.size() == 3;
}

// Whether every coefficient of the row is a number.
bool finitecoefficients(const Thangleresult& result, std::int64_t row) {
  for (int c = 1; c <= hangleharmonics; ++c)
    if (!std::isfinite(result.re[row][c]) || !std::isfinite(result.im[row][c])) return false;
  return true;
}

// HMATCH or HTREE over the fitted outlines alone: a coefficient that is not
// a number would win every comparison of the tree's search.
void matchfitted(Thanglestart start, Thangleresult& result, const std::function<void(int)>& progress) {
  // Maps the compact rows 1..n handed to the matching back to the rows of the result. The matching
  // changes its arrays in place, and rows left out here keep their non-finite coefficients.
  std::vector<int> rows;
  for (int row = 1; row < static_cast<int>(result.fitted.size()); ++row)
    if (result.fitted[row]) rows.push_back(row);
  const int n = static_cast<int>(rows.size());
  TarrayDD re(n + 1, hangleharmonics + 1), im(n + 1, hangleharmonics + 1);
  for (int k = 1; k <= n; ++k)
    for (int c = 1; c <= hangleharmonics; ++c) {
      re[k][c] = result.re[rows[k - 1]][c];
      im[k][c] = result.im[rows[k - 1]][c];
    }
  if (start == Thanglestart::hmatch)
    HMATCH(hanglenfft, hanglencoeff, n, re, im, progress);
  else
    HTREE(hanglencoeff, n, re, im, progress);
  for (int k = 1; k <= n; ++k)
    for (int c = 1; c <= hangleharmonics; ++c) {
      result.re[rows[k - 1]][c] = re[k][c];
      result.im[rows[k - 1]][c] = im[k][c];
    }
}

}  // namespace

QString hangleoutlines(const Tmyarray& selection, Thangleoutlines& outlines) {
  if (selection.numcolumns < 8) return QStringLiteral("At least 8 columns required (four x/y pairs)");
  // Filled apart and moved out at the end, so a refusal at a later row leaves the caller's
  // outlines untouched.
  Thangleoutlines read;
  for (int r = 1; r <= selection.numrows; ++r) {
    std::vector<double> values;
    // Missing cells are skipped and the rest closes up, so rows may differ in length: 12 columns
    // with two missing give 5 points.
    for (int c = 1; c <= selection.numcolumns; ++c)
      if (!ismissing(selection.arr[r][c])) values.push_back(selection.arr[r][c]);
    const QString name = selection.rownames.value(r - 1);
    if (values.size() < 8) return QStringLiteral("At least 8 columns required (four x/y pairs), row") + name;
    if (values.size() % 2 != 0) return QStringLiteral("Even number of columns required (x/y pairs), row") + name;
    if (!threedistinctpoints(values)) return QStringLiteral("At least 3 distinct points required, row") + name;
    read.values.push_back(std::move(values));
    read.names.append(name);
  }
  outlines = std::move(read);
  return {};
}

Thanglequadrature hanglequadrature() {
  // The weights sum to 1 (9 + 49 + 64 + 49 + 9 over 180), so a straight segment, with a cosine of
  // 1 at each node, keeps its chord length in FITSPL.
  const double d = std::sqrt(3.0 / 7.0);
  return {{0.0, 0.0, (1.0 - d) / 2.0, 0.5, (1.0 + d) / 2.0, 1.0},
          {0.0, 1.0 / 20.0, 49.0 / 180.0, 16.0 / 45.0, 49.0 / 180.0, 1.0 / 20.0}};
}

void SUBADJ(int nadj, int nm, TarrayD& xval, TarrayD& yval) {
  TarrayD sx(nm + 1), sy(nm + 1);
  for (int pass = 0; pass < nadj; ++pass) {
    for (int i = 1; i <= nm; ++i) {
      const int before = i == 1 ? nm : i - 1, after = i == nm ? 1 : i + 1;
      // The sums of a whole pass are taken before a point moves; otherwise the result would depend
      // on where the outline starts. A value 4 between 0 and 2 becomes 4 / 2 + 2 / 4 = 2.5.
      sx[i] = xval[before] + xval[after];
      sy[i] = yval[before] + yval[after];
    }
    for (int i = 1; i <= nm; ++i) {
      xval[i] = xval[i] / 2.0 + sx[i] / 4.0;
      yval[i] = yval[i] / 2.0 + sy[i] / 4.0;
    }
    xval[nm + 1] = xval[1];
    yval[nm + 1] = yval[1];
  }
}

double FITSPL(double a0, double a1, double amean, double& ds, const Thanglequadrature& q) {
  // The exact solution for small angles, where sin x is about x: the linear part then integrates
  // to half the sum of the end deviations and the parabola to b / 12.
  double b = 6.0 * ((a0 - amean) + (a1 - amean));
  double f = 0.0, fp = 0.0, c = 0.0;
  auto evaluate = [&] {
    f = fp = c = 0.0;
    for (int k = 1; k <= 5; ++k) {
      const double theta = segmentphi(q.pos[k], a0, a1, amean, b) - amean;
      const double co = std::cos(theta);
      f += q.w[k] * std::sin(theta);
      // The derivative of f with respect to b; the two end nodes add nothing, as t (1 - t) is 0
      // there.
      fp -= q.w[k] * (q.pos[k] * (1.0 - q.pos[k]) / 2.0) * co;
      c += q.w[k] * co;
    }
  };
  evaluate();
  // The test stops once f * f is lost in rounding against 1, at |f| of about 1e-8. A NaN never
  // meets it, so the step limit is what ends the loop for a degenerate segment.
  for (int step = 0; step < fitsplmaxsteps && f * f + 1.0 != 1.0; ++step) {
    // f is not 0 inside the loop, so the division by |f| holds. On a nearly straight segment fp is
    // about -1/12 and 124 / 144 = 0.86, so steps are full up to |f| = 0.86 and shortened beyond.
    b -= (f / fp) * std::min(1.0, 124.0 * fp * fp / std::fabs(f));
    evaluate();
  }
  // c is the mean cosine to the chord, the chord length gained per unit of arc, so dividing by it
  // gives the arc length.
  ds /= c;
  return b;
}

double GETSPL(double t, double a0, double a1, double amean, double dda) {
  return amean + (segmentphi(t, a0, a1, amean, dda) - amean);
}

Thanglefit SUBFIT(const std::vector<double>& values, int nadj, const Thanglequadrature& q) {
  Thanglefit fit;
  TarrayD x, y;
  const int n = keptpoints(values, x, y, fit);
  const int nm = n - 1;
  fit.n = n;
  fit.nm = nm;
  if (nadj > 0) {
    // Dense outlines get more passes: 2048 points give floor(2 * 2 * 2) = 8, which overrides a
    // requested 5, while 1024 points give only 2.
    const double scaled = nm / 1024.0;
    SUBADJ(std::max(nadj, static_cast<int>(std::floor(2.0 * scaled * scaled))), nm, x, y);
  }

  // Chords: chord 1 from point nm to point 1, chord i from point i - 1 to i.
  TarrayD dx(n + 1), dy(n + 1), dsval(n + 1), amean(n + 1), aval(n + 1);
  // Chords 1 and n are the same closing chord, so amean[n] - amean[1] is the turning over one full
  // circuit. A chord of length 0 gives 0 / 0 below, and the NaN spreads through the running sums
  // to the samples.
  for (int i = 1; i <= n; ++i) {
    const int from = i == 1 ? nm : i - 1;
    dx[i] = x[i] - x[from];
    dy[i] = y[i] - y[from];
    dsval[i] = std::hypot(dx[i], dy[i]);  // neither underflows nor overflows at 1e-300 or 1e200
  }
  amean[1] = std::atan2(dy[1], dx[1]);
  for (int i = 2; i <= n; ++i) {
    const double ux = dx[i - 1] / dsval[i - 1], uy = dy[i - 1] / dsval[i - 1];
    const double vx = dx[i] / dsval[i], vy = dy[i] / dsval[i];
    const double dot = ux * vx + uy * vy;
    if (dot < 0.0) notemessage(fit.messages, Thanglemessagekind::exceeded);
    // The signed turn from chord i - 1 to chord i, in -pi..pi. Adding up turns keeps amean
    // continuous, where an atan2 per chord would jump by 2 pi.
    const double p = std::atan2(ux * vy - uy * vx, dot);
    amean[i] = amean[i - 1] + p;
    // The tangent at point i - 1 of the circle through it and its two neighbours. Equal chords
    // halve the turn; with a turn of 90 degrees and chords 1 and 3 it is 45 + atan(-0.5) = 18.4
    // degrees from the first chord, so it leans to the shorter one.
    double a = amean[i - 1] + p / 2.0 +
               std::atan(std::tan(p / 2.0) * (dsval[i - 1] - dsval[i]) / (dsval[i - 1] + dsval[i]));
    // Holds the tangent within 90 degrees of both chords that meet here.
    a = std::max(a, std::max(amean[i - 1], amean[i]) - hanglehalfpi);
    a = std::min(a, std::min(amean[i - 1], amean[i]) + hanglehalfpi);
    aval[i - 1] = a;
  }
  // The first tangent again, one circuit later: the last segment ends in the direction in which
  // the first begins, but with the full turning added.
  aval[n] = aval[1] + (amean[n] - amean[1]);

  // Segments: their shape coefficients and arc lengths.
  TarrayD dda(n + 1), sval(n + 1);
  for (int i = 2; i <= n; ++i) {
    dda[i - 1] = FITSPL(aval[i - 1], aval[i], amean[i], dsval[i], q);
    sval[i] = sval[i - 1] + dsval[i];
  }

  // The tangent direction at equal arc-length steps.
  fit.aout.setlength(hanglenfft + 1);
  const double length = sval[n];
  // s only grows, so i moves forward once over all samples. The test i < n keeps it on the last
  // segment if rounding puts s at the end.
  int i = 2;
  for (int k = 1; k <= hanglenfft; ++k) {
    const double s = length * (k - 1) / hanglenfft;
    while (i < n && s >= sval[i]) ++i;
    const double t = (s - sval[i - 1]) / dsval[i];
    fit.aout[k] = GETSPL(t, aval[i - 1], aval[i], amean[i], dda[i - 1]);
  }

  // The turning in whole circuits: 1 for a counter-clockwise loop, -1 for a clockwise one, 0 for a
  // figure of eight.
  fit.k0 = std::nearbyint((aval[n] - aval[1]) / hangletwopi);
  // A winding number that is not a number comes from points that coincide
  // (noted by the caller), not from a loop.
  if (std::isfinite(fit.k0) && fit.k0 != 1.0 && fit.k0 != -1.0)
    notemessage(fit.messages, Thanglemessagekind::notsimple);
  // SUBPOS subtracts a rising ramp of 2 pi; a falling function left as it is would keep a slope of
  // -4 pi per circuit.
  if (fit.k0 == -1.0)
    for (int k = 1; k <= hanglenfft; ++k) fit.aout[k] = -fit.aout[k];
  return fit;
}

Thanglespectrum SUBPOS(int index, const TarrayD& aout) {
  TarrayD data(2 * hanglenfft + 1);
  // Takes off the steady turning of a circle, for example pi at sample 513. Real parts go to the
  // odd places, with the imaginary parts between them.
  for (int k = 1; k <= hanglenfft; ++k) data[2 * k - 1] = aout[k] - hangletwopi * (k - 1) / hanglenfft;
  ffthangle(data, hanglenfft, -1);
  Thanglespectrum spectrum;
  spectrum.re.setlength(hanglenfft);
  spectrum.im.setlength(hanglenfft);
  for (int h = 0; h < hanglenfft; ++h) {
    spectrum.re[h] = data[2 * h + 1] / hanglenfft;
    spectrum.im[h] = data[2 * h + 2] / hanglenfft;
  }
  if (index <= 0) return spectrum;
  const double cre = spectrum.re[index], cim = spectrum.im[index];
  double b = 0.0;
  if (cre != 0.0 || cim != 0.0) {
    // z = -i |c| / c
    const double modulus = std::sqrt(cre * cre + cim * cim), norm = cre * cre + cim * cim;
    const double zre = (-modulus * cim) / norm, zim = (-modulus * cre) / norm;
    // Harmonic h is turned by h times this angle, so dividing by index gives harmonic index the
    // whole of arg z. For c = 3 + 4i, z is -0.8 - 0.6i and c z = -5i.
    b = std::atan2(zim, zre) / index;
  } else {
    // A zero coefficient has no direction to normalise on: b stays 0 and the rotation below
    // changes nothing.
    spectrum.keptstart = true;
  }
  const double co = std::cos(b), si = std::sin(b);
  for (int h = 2; h <= hanglenfft / 2 - 1; ++h) {
    double pre, pim;
    complexpow(co, si, h, pre, pim);
    // Kept in a local because the imaginary part below still needs the old real part.
    const double re = spectrum.re[h] * pre - spectrum.im[h] * pim;
    spectrum.im[h] = spectrum.re[h] * pim + spectrum.im[h] * pre;
    spectrum.re[h] = re;
  }
  return spectrum;
}

Thangleresult hanglecoefficients(const Thangleoutlines& outlines, const Thangleoptions& options,
                                 const std::function<void(int)>& progress) {
  const int rows = static_cast<int>(outlines.values.size());
  // 0 leaves the starting point as given, also for the matching options, which align the outlines
  // after the fits.
  int index = 0;
  if (options.start == Thanglestart::second) index = 1;
  if (options.start == Thanglestart::third) index = 2;
  if (options.start == Thanglestart::fourth) index = 3;
  const Thanglequadrature q = hanglequadrature();

  Thangleresult result;
  result.re.setlength(rows + 1, hangleharmonics + 1);
  result.im.setlength(rows + 1, hangleharmonics + 1);
  // One list per row, so parallel rows never share one; merging them in row order later makes the
  // messages independent of thread timing.
  std::vector<std::vector<Thanglemessagekind>> met(rows + 1);
  const bool matching = options.start == Thanglestart::hmatch || options.start == Thanglestart::htree;
  // The fits take a small share of the time when the outlines are matched.
  const int fitshare = matching ? hanglefitshare : 100;
  Tpercentage percentage(progress);
  for (int first = 1; first <= rows; first += hangleblock) {
    // Called between blocks, so a stop waits for at most one block of rows.
    checkinterrupt();
    percentage.report(static_cast<int>(static_cast<double>(fitshare) * (first - 1) / rows));
    parallelfor(first, std::min(rows, first + hangleblock - 1), [&](std::int64_t row) {
      Thanglefit fit = SUBFIT(outlines.values[row - 1], options.nadj, q);
      const Thanglespectrum spectrum = SUBPOS(index, fit.aout);
      for (int c = 1; c <= hangleharmonics; ++c) {
        result.re[row][c] = spectrum.re[c + 1];
        result.im[row][c] = spectrum.im[c + 1];
      }
      if (spectrum.keptstart) fit.messages.push_back(Thanglemessagekind::zerocoefficient);
      if (!finitecoefficients(result, row)) fit.messages.push_back(Thanglemessagekind::collapsed);
      met[row] = std::move(fit.messages);
    });
  }
  // Filled after the parallel part because std::vector<bool> packs its elements: threads setting
  // neighbouring rows would write to the same memory.
  result.fitted.assign(rows + 1, false);
  for (int row = 1; row <= rows; ++row) result.fitted[row] = finitecoefficients(result, row);
  std::vector<Thanglemessagekind> shown;
  for (int row = 1; row <= rows; ++row)
    for (Thanglemessagekind kind : met[row]) {
      // A kind met in several rows is reported for the first of them only.
      if (std::find(shown.begin(), shown.end(), kind) != shown.end()) continue;
      shown.push_back(kind);
      const bool note = kind == Thanglemessagekind::duplicate || kind == Thanglemessagekind::zerocoefficient;
      (note ? result.notes : result.warnings) << messagetext(kind, outlines.names.value(row - 1));
    }

  if (matching)
    matchfitted(options.start, result, [&](int percent) {
      // Maps the matching's own 0..100 onto the rest of the scale: 50 gives 5 + 95 * 50 / 100 =
      // 52.
      percentage.report(fitshare + (100 - fitshare) * percent / 100);
    });
  // The transform of angles of order 2 pi leaves residues of 1e-17 where a
  // symmetric outline has no harmonic: those are 0.
  for (int row = 1; row <= rows; ++row)
    for (int c = 1; c <= hangleharmonics; ++c) {
      result.re[row][c] = withoutresidue(result.re[row][c], hangletwopi);
      result.im[row][c] = withoutresidue(result.im[row][c], hangletwopi);
    }
  return result;
}

}  // namespace vemra
