/*
 * Merges two ordered sets of matrix rows into the cheapest single sequence and reports how well
 * they fit. seqslot scales the data by slotunit and gets its dissimilarities from pairdist, which
 * works from the sums of jointsums or an index's own routine. They fill the two cost tables in a
 * fixed order: borders, then the cells constrain forbids, then the recurrence, which leaves cells
 * above 0 as they are. The traceback walks the finished tables from the last cell, recognises each
 * predecessor by its cost and writes the sequence backwards.
 */
#include "seqslot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <numerics/roundingzero.h>
#include <numerics/series.h>
#include <numerics/truncate.h>

namespace vemra {

namespace {

// Stays infinite when a finite step is added, so std::min drops a forbidden state wherever another
// way exists, and the recurrence never takes it for an unfilled cell.
constexpr double forbidden = std::numeric_limits<double>::infinity();

bool slotpresent(double v) { return v != missingvalue; }

// Sums over the columns both rows hold, and the spread of each row's values
// there. A difference of two values equal within rounding (0.3 beside
// 0.1 + 0.2) is 0: rows equal in exact arithmetic differ in no column.
struct Tjointsums {
  std::int32_t n = 0;
  double sr = 0, ss = 0, qr = 0, qs = 0, rs = 0, sq = 0, abs = 0, sum = 0;
  // Only values above 0 count as present: a in both rows, b in r alone, c in s alone. A column
  // with neither still counts in n.
  std::int32_t a = 0, b = 0, c = 0, differ = 0;
  Troundingspread rspread, sspread;
};

Tjointsums jointsums(const Tmyarray& m, std::int32_t r, std::int32_t s, std::int32_t C, double unit) {
  Tjointsums t;
  for (std::int32_t k = 1; k <= C; ++k) {
    if (!slotpresent(m.arr[r][k]) || !slotpresent(m.arr[s][k])) continue;
    const double x = m.arr[r][k] * unit, y = m.arr[s][k] * unit;
    ++t.n;
    t.sr += x;
    t.ss += y;
    t.qr += x * x;
    t.qs += y * y;
    t.rs += x * y;
    const double d = valuedifference(x, y);
    t.sq += d * d;
    t.abs += std::fabs(d);
    t.sum += x + y;
    if (x > 0 && y > 0) ++t.a;
    if (x > 0 && !(y > 0)) ++t.b;
    if (!(x > 0) && y > 0) ++t.c;
    if (d != 0) ++t.differ;
    t.rspread.add(x);
    t.sspread.add(y);
  }
  return t;
}

// P covers the joint columns, S and L all the values a row holds. Rows (1, 3) and (2, 6) give S =
// 4 and 8, L = 0.625 twice, P = 20 and a denominator of 1.25 * 32 = 40: distance 0.
double morisita(const Tmyarray& m, std::int32_t r, std::int32_t s, std::int32_t C, double unit, double P) {
  double S[2] = {0, 0}, L[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    double squares = 0;
    for (std::int32_t col = 1; col <= C; ++col) {
      if (!slotpresent(m.arr[k == 0 ? r : s][col])) continue;
      const double x = m.arr[k == 0 ? r : s][col] * unit;
      S[k] += x;
      squares += x * x;
    }
    L[k] = S[k] * S[k] == 0 ? 0 : squares / (S[k] * S[k]);
  }
  // The overlap is at most 1, and 1 for proportional rows: within rounding
  // of 1 it is 1.
  const double denominator = (L[0] + L[1]) * S[0] * S[1];
  return denominator == 0 ? 1 : 1 - correlationwithoutresidue(2 * P / denominator);
}

// Horn's index over the positive values (missing values skipped).
double horn(const Tmyarray& m, std::int32_t r, std::int32_t s, std::int32_t C) {
  // Rows (1, 1) and (1, 1) have Hr = Hs = 0 and Hrs = 4 ln 2, equal to D = 4 ln 4 - 4 ln 2:
  // distance 0. For (2, 0) and (0, 2) Hrs equals Hr + Hs: distance 1.
  double Tr = 0, Ts = 0, Hr = 0, Hs = 0, Hrs = 0;
  for (std::int32_t k = 1; k <= C; ++k) {
    const double x = m.arr[r][k], y = m.arr[s][k];
    const bool px = slotpresent(x) && x > 0, py = slotpresent(y) && y > 0;
    if (px) {
      Tr += static_cast<double>(truncate(x));
      Hr += x * std::log(x);
    }
    if (py) {
      Ts += static_cast<double>(truncate(y));
      Hs += y * std::log(y);
    }
    const double both = (px ? x : 0) + (py ? y : 0);
    if (both > 0) Hrs += both * std::log(both);
  }
  if (Tr < 1) Hr = 0;
  if (Ts < 1) Hs = 0;
  if (Tr <= 0 || Ts <= 0) return 1;
  const double D = (Tr + Ts) * std::log(Tr + Ts) - Tr * std::log(Tr) - Ts * std::log(Ts);
  return D <= 0 ? 1 : 1 - (Hrs - Hr - Hs) / D;
}

// 1 - r, and 1 for a row without spread: its values equal within rounding
// (0.7 three times), whose sum of squares about their mean is rounding.
double correlationdistance(const Tjointsums& t) {
  if (t.n <= 1 || t.rspread.none() || t.sspread.none()) return 1;
  const double n = t.n;
  const double sdr = std::sqrt((t.qr - t.sr * t.sr / n) / (n - 1)), sds = std::sqrt((t.qs - t.ss * t.ss / n) / (n - 1));
  if (sdr == 0 || sds == 0) return 1;
  return 1 - correlationwithoutresidue(((n * t.rs - t.sr * t.ss) / (n * (n - 1))) / (sdr * sds));
}

// The two cost tables, (M + 1) x (N + 1) from index 0.
struct Tslottables {
  TarrayDD EA, EB;
  std::int32_t M = 0, N = 0;
};

// Whether a constraint row's indices address cells of the tables (codes 7
// to 10 ignore them, 11 reads only i and 12 only j): i in 1..M and j in
// 1..N, and the cells reached through i - 1, j - 1, i + 1 or j + 1 inside
// the tables, not on row or column 0.
bool constraintinrange(int code, std::int64_t i, std::int64_t j, std::int32_t M, std::int32_t N) {
  // Tests the 64-bit indices before they are narrowed, so an oversized one that a code uses is
  // turned down, not wrapped.
  if (code >= 7 && code <= 10) return true;
  if (code == 11) return i >= 1 && i <= M;
  if (code == 12) return j >= 1 && j <= N;
  if (i < 1 || i > M || j < 1 || j > N) return false;
  if (code == 2) return i >= 2 && j >= 2;
  if (code == 5) return j >= 2 && i < M;
  if (code == 6) return i >= 2 && j < N;
  return true;
}

// Writes nothing when from exceeds to, as with j + 1 when j is already N.
void forbidEA(Tslottables& t, std::int32_t i, std::int32_t from, std::int32_t to) {
  for (std::int32_t j = from; j <= to; ++j) t.EA[i][j] = forbidden;
}
void forbidEB(Tslottables& t, std::int32_t j, std::int32_t from, std::int32_t to) {
  for (std::int32_t i = from; i <= to; ++i) t.EB[i][j] = forbidden;
}

// A ban on EA[i][j..N] puts A_i before B_j, and one on EB[i..M][j] puts B_j before A_i. Codes 1 to
// 8 build on these two.
void applyconstraint(Tslottables& t, int code, std::int32_t i, std::int32_t j) {
  const std::int32_t M = t.M, N = t.N;
  switch (code) {
    case 1:
    // Code 1 keeps A_i before B_(j+1) and B_j before A_(i+1). Code 2 also bars A_(i-1) and B_(j-1)
    // from standing between A_i and B_j, which makes them neighbours.
    case 2:
      forbidEA(t, i, j + 1, N);
      forbidEB(t, j, i + 1, M);
      if (code == 2) {
        t.EA[i - 1][j] = forbidden;
        t.EB[i][j - 1] = forbidden;
      }
      break;
    case 3:
      forbidEA(t, i, j, N);
      break;
    case 4:
      forbidEB(t, j, i, M);
      break;
    // Forces the run A_i, B_j, A_(i+1): for i = 2, j = 3 the order is B_2 before A_2, B_3, A_3,
    // then B_4. Code 6 is the mirror case.
    case 5:
      forbidEA(t, i, j, N);
      forbidEB(t, j - 1, i, M);
      forbidEB(t, j, i + 1, M);
      forbidEA(t, i + 1, j + 1, N);
      break;
    case 6:
      forbidEB(t, j, i, M);
      forbidEA(t, i, j + 1, N);
      forbidEA(t, i - 1, j, N);
      forbidEB(t, j + 1, i + 1, M);
      break;
    // Codes 7 and 8 make A_1 or B_1 open the result; 9 and 10 make A or B close it by barring the
    // other final state.
    case 7:
      forbidEA(t, 1, 1, N);
      break;
    case 8:
      forbidEB(t, 1, 1, M);
      break;
    case 9:
      t.EB[M][N] = forbidden;
      break;
    case 10:
      t.EA[M][N] = forbidden;
      break;
    // No sample of B may come while exactly i samples of A are placed, so nothing separates A_i
    // from A_(i+1). Code 12 does the same for B_j.
    case 11:
      for (std::int32_t jj = 1; jj <= N; ++jj) t.EB[i][jj] = forbidden;
      break;
    case 12:
      for (std::int32_t ii = 1; ii <= M; ++ii) t.EA[ii][j] = forbidden;
      break;
    default:
      break;
  }
}

// Column k of constraint row r truncated, 1 where the selection has fewer
// columns; a missing or non-finite cell reads as the missing value.
std::int64_t constraintvalue(const Tmyarray& a, std::int32_t r, std::int32_t k) {
  if (k > a.numcolumns) return 1;
  const double v = a.arr[r][k];
  return truncate(std::isfinite(v) ? v : missingvalue);
}

void constrain(const Tmyarray& a, std::int32_t M, std::int32_t N, std::int32_t M3, Tslottables& t,
               QStringList& disregarded) {
  for (std::int32_t k = 1; k <= M3; ++k) {
    const std::int32_t r = M + N + k;
    const std::int64_t code = constraintvalue(a, r, 1);
    if (code < 1 || code > 12) {
      disregarded << QStringLiteral("Invalid constraint code %1 disregarded").arg(code);
      continue;
    }
    const std::int64_t i = constraintvalue(a, r, 2), j = constraintvalue(a, r, 3);
    if (!constraintinrange(static_cast<int>(code), i, j, M, N)) {
      disregarded << QStringLiteral("Constraint row %1 out of range, disregarded").arg(k);
      continue;
    }
    applyconstraint(t, static_cast<int>(code), static_cast<std::int32_t>(i), static_cast<std::int32_t>(j));
  }
}

// The unit of the dissimilarity `index` on rows 1..rows, columns 1..C (see
// seqslot).
double slotunit(const Tmyarray& a, std::int32_t rows, std::int32_t C, int index) {
  if (index == slothorn) return 1;
  double largest = 0;
  for (std::int32_t r = 1; r <= rows; ++r)
    for (std::int32_t k = 1; k <= C; ++k)
      if (slotpresent(a.arr[r][k])) largest = std::max(largest, std::fabs(a.arr[r][k]));
  return unitscalefor(largest);
}

}  // namespace

QStringList slotindexnames() {
  return {"Euclidean",   "Chord", "Manhattan", "Bray-Curtis", "Cosine",     "Morisita", "Horn",
          "Correlation", "Dice",  "Jaccard",   "Ochiai",      "Kulczynski", "Simpson",  "Hamming/p-distance"};
}

// Leaving out trailing empty columns matters because pairdist multiplies by C for the Euclidean
// and Manhattan indices.
std::int32_t findN(const Tmyarray& a, std::int32_t first, std::int32_t last) {
  for (std::int32_t c = a.numcolumns; c >= 1; --c)
    for (std::int32_t r = first; r <= last; ++r)
      if (slotpresent(a.arr[r][c])) return c;
  return 0;
}

double pairdist(const Tmyarray& a, std::int32_t r, std::int32_t s, int index, std::int32_t C, double unit) {
  const Tjointsums t = jointsums(a, r, s, C, unit);
  const double n = t.n, abc = t.a + t.b + t.c;
  switch (index) {
    case sloteuclidean:
      // C / n makes up for missing columns: a squared difference of 9 in one joint column out of 4
      // gives sqrt(4 * 9 / 1) = 6.
      return t.n == 0 ? slotundefined : std::sqrt(C * t.sq / n);
    case slotchord: {
      // Needs a second pass, as the row lengths are known only after the sums: (3, 4) and (6, 8)
      // both become (0.6, 0.8), distance 0.
      if (t.qr <= 0 || t.qs <= 0) return 1;
      double sum = 0;
      for (std::int32_t k = 1; k <= C; ++k) {
        if (!slotpresent(a.arr[r][k]) || !slotpresent(a.arr[s][k])) continue;
        const double d = valuedifference(a.arr[r][k] * unit / std::sqrt(t.qr), a.arr[s][k] * unit / std::sqrt(t.qs));
        sum += d * d;
      }
      return std::sqrt(sum);
    }
    case slotmanhattan:
      return t.n == 0 ? slotundefined : C * t.abs / n;
    case slotbraycurtis:
      return t.sum == 0 ? 0 : std::min(1.0, t.abs / t.sum);
    case slotcosine:
      // The roots apart: the product of the sums of squares overflows for
      // values near 1E80 and underflows near 1E-80.
      return t.qr <= 0 || t.qs <= 0
                 ? 1
                 : std::min(1.0, 1 - correlationwithoutresidue(t.rs / (std::sqrt(t.qr) * std::sqrt(t.qs))));
    case slotmorisita:
      return morisita(a, r, s, C, unit, t.rs);
    case slothorn:
      return horn(a, r, s, C);
    case slotcorrelation:
      return correlationdistance(t);
    case slotdice:
      // With a = 2, b = 1, c = 1 Dice gives 1 - 4/6 = 0.33, Jaccard 1 - 2/4 = 0.5, Ochiai and
      // Kulczynski 1 - 2/3 = 0.33.
      return abc == 0 ? 1 : 1 - 2.0 * t.a / (2.0 * t.a + t.b + t.c);
    case slotjaccard:
      return abc == 0 ? 1 : 1 - t.a / abc;
    case slotochiai:
      return t.a + t.b == 0 || t.a + t.c == 0 ? 1 : 1 - t.a / std::sqrt((t.a + t.b) * static_cast<double>(t.a + t.c));
    case slotkulczynski:
      return t.a + t.b == 0 || t.a + t.c == 0
                 ? 1
                 : 1 - (static_cast<double>(t.a) / (t.a + t.b) + static_cast<double>(t.a) / (t.a + t.c)) / 2;
    case slotsimpson: {
      // Taking the smaller of b and c puts a row whose positive columns all lie within the other's
      // at 0: a = 2, b = 0, c = 3 gives 1 - 2/2.
      const double denominator = t.a + std::min(t.b, t.c);
      return denominator == 0 ? 1 : 1 - t.a / denominator;
    }
    case slothamming:
      return t.n == 0 ? slotundefined : t.differ / n;
    default:
      return slotundefined;
  }
}

Tslotting seqslot(const Tmyarray& a, std::int32_t M, std::int32_t N, std::int32_t M3, std::int32_t C, int index) {
  Tslotting out;
  const double unit = slotunit(a, M + N, C, index);
  TarrayD alpha(M + 1), beta(N + 1);
  double own = 0;
  for (std::int32_t k = 1; k < M + N; ++k) {
    // Rows M and M + 1 belong to different sequences, so the step between them is part of neither
    // own path.
    if (k == M) continue;
    const double d = pairdist(a, k, k + 1, index, C, unit);
    if (d == slotundefined) {
      out.refusal =
          QStringLiteral("No common values in rows %1 and %2").arg(a.rownames.value(k - 1), a.rownames.value(k));
      return out;
    }
    if (k < M)
      alpha[k] = d;
    else
      beta[k - M] = d;
    own += d;
  }
  TarrayDD d(M + 1, N + 1);
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= N; ++j) d[i][j] = pairdist(a, i, M + j, index, C, unit);

  Tslottables t{TarrayDD(M + 1, N + 1), TarrayDD(M + 1, N + 1), M, N};
  t.EA[1][1] = t.EB[1][1] = d[1][1];
  double steps = 0;
  // A border state has one way in, here B_1..B_j and then A_1: with beta 2 and 3 and d[1][3] = 4,
  // EA[1][3] is 9.
  for (std::int32_t j = 2; j <= N; ++j) t.EA[1][j] = (steps += beta[j - 1]) + d[1][j];
  steps = 0;
  for (std::int32_t i = 2; i <= M; ++i) t.EB[i][1] = (steps += alpha[i - 1]) + d[i][1];
  // Must follow the borders, so that a ban overwrites them, and precede the recurrence, so that
  // later states feel it.
  constrain(a, M, N, M3, t, out.disregarded);

  for (std::int32_t j = 1; j <= N; ++j)
    for (std::int32_t i = 1; i <= M; ++i) {
      // A cell at 0 counts as unfilled. A_i follows either A_(i-1) at the cost alpha or B_j at the
      // cost d; with both indices ascending, the cells read here are already done.
      if (t.EA[i][j] <= 0) t.EA[i][j] = std::min(t.EA[i - 1][j] + alpha[i - 1], t.EB[i - 1][j] + d[i][j]);
      if (t.EB[i][j] <= 0) t.EB[i][j] = std::min(t.EB[i][j - 1] + beta[j - 1], t.EA[i][j - 1] + d[i][j]);
    }
  out.CPL = std::min(t.EA[M][N], t.EB[M][N]);
  if (out.CPL == forbidden) {
    out.refusal = QStringLiteral("Specified constraints are inconsistent");
    return out;
  }
  // Delta is taken while CPL and own share the scaled unit, hence before CPL is divided by it. Own
  // paths of 3 and 5 with a CPL of 6 give (12 - 8) / 8 = 0.5.
  out.deltadefined = own != 0;
  // 2 CPL and the own path lengths are sums of other dissimilarities, equal
  // in exact arithmetic where the merge halves the path: delta 0.
  if (out.deltadefined) out.delta = differencewithoutresidue(2 * out.CPL, own) / own;
  // Euclidean and Manhattan distances are lengths of the data's unit.
  if (index == sloteuclidean || index == slotmanhattan) out.CPL /= unit;

  // Traceback from the last position.
  out.sequence.resize(static_cast<std::size_t>(M + N));
  // u and v count the samples of A and B still to place, and w = u + v is the position to fill. A
  // tie between the final states goes to A.
  std::int32_t u = M, v = N, w = M + N;
  bool lastb = t.EA[M][N] > t.EB[M][N];
  double H = lastb ? t.EB[M][N] : t.EA[M][N];
  out.sequence[static_cast<std::size_t>(w - 1)] = {lastb, lastb ? v : u};
  (lastb ? v : u) -= 1;
  --w;
  while (u > 0 && v > 0 && w > 0) {
    double RA = 0, RB = 0;
    if (!lastb) {
      // H is the cost at the sample just written, A_(u+1). Less the step, it must equal the
      // predecessor's cost, so the smaller residual decides: H = 5 with alpha 2 and EA 3 leaves 0,
      // with d 1.5 and EB 3.8 leaves 0.3, and A is chosen.
      RA = std::fabs(H - alpha[u] - t.EA[u][v]);
      RB = std::fabs(H - d[u + 1][v] - t.EB[u][v]);
      lastb = RA > RB;
    } else {
      // Equal residuals stay in the current sequence, B here and A above.
      RB = std::fabs(H - beta[v] - t.EB[u][v]);
      RA = std::fabs(H - d[u][v + 1] - t.EA[u][v]);
      lastb = !(RB > RA);
    }
    if (RA < 0.0001 && RB < 0.0001) out.multiple = true;
    if (std::min(RA, RB) > 0.0001) out.roundoff = true;
    H = lastb ? t.EB[u][v] : t.EA[u][v];
    out.sequence[static_cast<std::size_t>(w - 1)] = {lastb, lastb ? v : u};
    (lastb ? v : u) -= 1;
    --w;
  }
  // One sequence is used up; the other's first w samples fill positions 1..w, so position and
  // index agree.
  for (std::int32_t k = 1; k <= w; ++k) out.sequence[static_cast<std::size_t>(k - 1)] = {u == 0, k};
  return out;
}

}  // namespace vemra
