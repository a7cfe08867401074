/*
 * Turns the sieve weights of each sample into percentages, moments and graphic statistics, and
 * turns those numbers into verbal classes. grainsizerefusal has to accept the selection first,
 * because the later divisions rely on strictly rising mesh sizes. grainpsi then gives the log2
 * sizes, from which grainsizestats builds one cumulative curve per sample and reads both the size
 * fractions and the percentiles off it. Arrays count from 1, and psi rises with grain size while
 * the reported phi falls.
 */
#include "grainsize.h"

#include <cmath>

namespace vemra {

namespace {

// C_l = 100 (w_1 + ... + w_(l-1)) / T, l = 1..n, T the weights of rows 1..n - 1.
TarrayD cumulativefiner(const Tmyarray& a, std::int32_t s, double total) {
  const std::int32_t n = a.numrows;
  TarrayD C(n + 1);
  double sum = 0;
  for (std::int32_t l = 1; l <= n; ++l) {
    // Stored before row l is added, since that weight lies above mesh l. Weights 10, 30 and 60
    // between four meshes give 0, 10, 40 and 100.
    C[l] = 100 * sum / total;
    if (l < n) sum += grainweight(a, l, s);
  }
  return C;
}

// The cumulative percentage at psi = bound, interpolated between the rows
// about it: k the first row with psi_k >= bound, psi_0 and C_0 taken as 0.
double cumulativeat(const TarrayD& psi, const TarrayD& C, std::int32_t n, double bound) {
  std::int32_t k = 1;
  while (k < n && psi[k] < bound) ++k;
  // With psi 0 and 2, C 20 and 60 and a bound of 1, the result is 20 + 1 * 40 / 2 = 40. The caller
  // rules out bounds beyond the last mesh.
  const double psi0 = k > 1 ? psi[k - 1] : 0, C0 = k > 1 ? C[k - 1] : 0;
  return C0 + (bound - psi0) * (C[k] - C0) / (psi[k] - psi0);
}

void moments(const Tmyarray& a, const TarrayD& psi, std::int32_t s, double total, Tgrainstats& t) {
  const std::int32_t n = a.numrows;
  double sum = 0;
  // Each class counts at its phi midpoint, so a class from psi -10 to -4 enters as 7. Row n opens
  // no class, hence i < n.
  for (std::int32_t i = 1; i < n; ++i) sum += -(psi[i] + psi[i + 1]) / 2 * grainweight(a, i, s);
  t.mommean = sum / total;
  double squares = 0;
  for (std::int32_t i = 1; i < n; ++i) {
    const double d = -(psi[i] + psi[i + 1]) / 2 - t.mommean;
    squares += grainweight(a, i, s) * d * d;
  }
  t.momsorting = std::sqrt(squares / total);
}

// The percentiles count the finer share, so P5 is the largest phi and P95 the smallest. That is
// why sorting subtracts P84 from P16, which keeps it positive. In the skewness both numerator and
// denominator change sign: P16 = 4, P50 = 1 and P84 = 0 give -2 / -8 = 0.25 for the first term,
// positive for a tail of fine grains.
void folkward(const TarrayD& psi, const TarrayD& C, Tgrainstats& t) {
  const double P5 = phipercentile(psi, C, 5), P16 = phipercentile(psi, C, 16), P50 = phipercentile(psi, C, 50),
               P84 = phipercentile(psi, C, 84), P95 = phipercentile(psi, C, 95);
  t.fwmean = (P16 + P50 + P84) / 3;
  t.fwsorting = (P16 - P84) / 4 + (P5 - P95) / 6.6;
  t.fwskewness = (2 * P50 - P16 - P84) / (2 * (P84 - P16)) + (2 * P50 - P5 - P95) / (2 * (P95 - P5));
}

}  // namespace

QString grainsizerefusal(const Tmyarray& a) {
  if (a.numrows <= 2) return QStringLiteral("Need at least three rows");
  if (a.numcolumns < 2) return QStringLiteral("Need at least three columns (mesh sizes + weights)");
  // Starts at row 2 because row 1 may be a pan of size 0 or less. Equal neighbours are refused
  // too, as they would give a class of zero width.
  for (std::int32_t i = 2; i <= a.numrows; ++i) {
    const double d = a.arr[i][1];
    if (d == missingvalue || d <= 0 || (i > 2 && d <= a.arr[i - 1][1]) || (i == 2 && d <= a.arr[1][1]))
      return QStringLiteral("Mesh sizes must increase down the column");
  }
  return {};
}

TarrayD grainpsi(const Tmyarray& a) {
  TarrayD psi(a.numrows + 2);
  for (std::int32_t i = 1; i <= a.numrows; ++i) psi[i] = std::log2(a.arr[i][1]);
  // The logarithm of a pan size is not finite, so it is replaced by -10, which stands for about
  // 0.001 mm.
  if (!(a.arr[1][1] > 0)) psi[1] = -10;
  return psi;
}

double grainweight(const Tmyarray& a, std::int32_t i, std::int32_t s) {
  // Column 1 holds the mesh sizes, so sample s is in column s + 1.
  const double w = a.arr[i][s + 1];
  return w == missingvalue ? 0 : w;
}

std::vector<Tgrainstats> grainsizestats(const Tmyarray& a, const TarrayD& psi) {
  const std::int32_t n = a.numrows;
  std::vector<Tgrainstats> stats(static_cast<std::size_t>(a.numcolumns - 1));
  for (std::int32_t s = 1; s < a.numcolumns; ++s) {
    Tgrainstats& t = stats[static_cast<std::size_t>(s - 1)];
    double total = 0;
    for (std::int32_t i = 1; i < n; ++i) total += grainweight(a, i, s);
    // Leaves the entry in place with defined false, so indices still match the samples and nothing
    // is divided by zero.
    if (total == 0) continue;
    t.defined = true;
    const TarrayD C = cumulativefiner(a, s, total);
    // Gravel is what lies above 2 mm (psi 1). A coarsest mesh at or below that leaves no room for
    // it, and the test also keeps cumulativeat within the curve.
    t.gravel = psi[n] <= 1 ? 0 : 100 - cumulativeat(psi, C, n, 1);
    // A sieve set whose coarsest mesh is finer than 0.0625 mm holds nothing but mud.
    t.mud = psi[1] >= -4 ? 0 : psi[n] < -4 ? 100 : cumulativeat(psi, C, n, -4);
    // Sand is the remainder, so the three percentages add up to 100.
    t.sand = 100 - t.gravel - t.mud;
    moments(a, psi, s, total, t);
    folkward(psi, C, t);
  }
  return stats;
}

double phipercentile(const TarrayD& psi, const TarrayD& cumulative, double k) {
  const std::int32_t n = static_cast<std::int32_t>(cumulative.length()) - 1;
  // C_1 = 0 < k, so the scan starts at row 2.
  std::int32_t r = 2;
  while (r < n && k > cumulative[r]) ++r;
  // The scan stops at the first row reaching k, so the row before lies below k and the divisor is
  // positive even where the curve has flat stretches. With psi -3, -1, 1, C 0, 40, 80 and k = 50,
  // psi is -1 + 10 * 2 / 40 = -0.5, returned as phi 0.5.
  return -(psi[r - 1] + (k - cumulative[r - 1]) * (psi[r] - psi[r - 1]) / (cumulative[r] - cumulative[r - 1]));
}

QString folk1954(double gravel, double sand, double mud) {
  const double g = gravel / (gravel + sand + mud);
  // Pure gravel returns here, before the sand ratio would divide by a zero sum of sand and mud.
  if (g > 0.8) return QStringLiteral("Gravel");
  const double r = sand / (sand + mud);
  const int column = r > 0.9 ? 0 : r > 0.5 ? 1 : r > 0.1 ? 2 : 3;
  static const char* const groups[4][4] = {{"Sandy gravel", "Muddy sandy gravel", "Muddy gravel", "Muddy gravel"},
                                           {"Gravelly sand", "Gravelly muddy sand", "Gravelly mud", "Gravelly mud"},
                                           {"Slightly gravelly sand", "Slightly gravelly muddy sand",
                                            "Slightly gravelly sandy mud", "Slightly gravelly mud"},
                                           {"Sand", "Muddy sand", "Sandy mud", "Mud"}};
  // Gravel picks the row and the sand share of the rest the column: 10, 60 and 30 give g = 0.1 and
  // r = 0.67, row 1 and column 1, "Gravelly muddy sand".
  const int row = g > 0.3 ? 0 : g > 0.05 ? 1 : g > 0 ? 2 : 3;
  return QString::fromLatin1(groups[row][column]);
}

QString folkwardsorting(double x) {
  if (x < 0.35) return QStringLiteral("Very well sorted");
  if (x < 0.5) return QStringLiteral("Well sorted");
  if (x < 0.7) return QStringLiteral("Moderately well sorted");
  if (x < 1) return QStringLiteral("Moderately sorted");
  if (x < 2) return QStringLiteral("Poorly sorted");
  if (x < 4) return QStringLiteral("Very poorly sorted");
  return QStringLiteral("Extremely poorly sorted");
}

// Positive values mean a tail towards high phi, that is towards fine grains.
QString folkwardskewness(double x) {
  if (x < -0.3) return QStringLiteral("Very coarse skewed");
  if (x < -0.1) return QStringLiteral("Coarse skewed");
  if (x < 0.1) return QStringLiteral("Symmetrical");
  if (x < 0.3) return QStringLiteral("Fine skewed");
  return QStringLiteral("Very fine skewed");
}

}  // namespace vemra
