/*
 * Extracts up to four ordination axes from the positive cells of a table by reciprocal averaging.
 * QUIKIN packs the cells into a sparse store, and detrendedcorrespondence then calls EIGY once per
 * axis, handing it the earlier axes in a Tdcaaxes. EIGY repeats TRANS, which averages species
 * scores into samples, removes the earlier axes and sums back to species, until almost nothing new
 * is left over. Each finished axis feeds the next, projected out or cut into segments by CUTUP for
 * DETRND to level, so the axes have to be made in order.
 */
#include "detrend.h"

#include <algorithm>
#include <cmath>

#include <numerics/descriptive.h>
#include <numerics/eigen.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>
#include <numerics/truncate.h>

namespace vemra {

namespace {

// Bounds the stack arrays of DETRND and the work arrays of STRTCH. MK is held to 50 and STRTCH
// uses at most 45 segments, so raising either limit past 100 means raising this too.
constexpr std::int32_t dcamaxsegments = 100;

// The whole part of a finite quotient as a segment index offset; 0 for a
// quotient that is not finite (an axis of zero length).
std::int32_t dcasegment(double x) {
  if (!std::isfinite(x)) return 0;
  // Clamping before the cast keeps a huge quotient within 32 bits, with room for the 1 or 3 that
  // callers add.
  return static_cast<std::int32_t>(std::clamp(std::trunc(x), -1e9, 1e9));
}

double dcaweighted(const TarrayD& w, const TarrayD& a, const TarrayD& b, std::int32_t n) {
  double s = 0;
  for (std::int32_t j = 1; j <= n; ++j) s += w[j] * a[j] * b[j];
  return s;
}

double dcadot(const TarrayD& a, const TarrayD& b, std::int32_t n) {
  double s = 0;
  for (std::int32_t j = 1; j <= n; ++j) s += a[j] * b[j];
  return s;
}

double dcasum(const TarrayD& a, std::int32_t n) {
  double s = 0;
  for (std::int32_t j = 1; j <= n; ++j) s += a[j];
  return s;
}

// X := YXMULT(Y) / AIDOT; false on a zero total.
bool dcaaverages(const TarrayD& Y, TarrayD& X, const TarrayD& AIDOT, const Tdcastore& s) {
  // On a false return X is mixed: averages before the failing sample, raw sums from it on.
  YXMULT(Y, X, s);
  for (std::int32_t i = 1; i <= s.MI; ++i) {
    if (AIDOT[i] == 0) return false;
    X[i] /= AIDOT[i];
  }
  return true;
}

bool dcafinite(const TarrayD& v, std::int32_t n) {
  for (std::int32_t i = 1; i <= n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

}  // namespace

Tdcastore QUIKIN(const TarrayDD& dcarr, std::int32_t dcaM, std::int32_t dcaN, std::int32_t MMAX, std::int32_t NMAX,
                 std::int32_t NDAT) {
  Tdcastore s;
  // The cells are counted first so that the entry arrays can be allocated once at their exact
  // size. A NaN cell fails the comparison and is left out like a zero.
  std::int64_t count = 0;
  for (std::int32_t j = 1; j <= dcaM; ++j)
    for (std::int32_t i = 1; i <= dcaN; ++i)
      if (dcarr[j][i] > 0) ++count;
  if (count > NDAT) {
    s.refusal = QStringLiteral("No more space for data");
    return s;
  }
  s.IDAT = Tdcaints(count + 1);
  s.QIDAT = TarrayD(count + 1);
  s.IX4 = Tdcaints(dcaN + 1);
  s.IEND = Tdcaints(dcaN + 1);
  s.INFLAG = Tdcaints(dcaN + 1);
  std::int32_t entries = 0;
  // Samples form the outer loop so that the entries of one sample are contiguous, which is what
  // lets IX4 and IEND describe it by two indices.
  for (std::int32_t i = 1; i <= dcaN; ++i) {
    const std::int32_t first = entries + 1;
    for (std::int32_t j = 1; j <= dcaM; ++j)
      if (dcarr[j][i] > 0) {
        ++entries;
        s.IDAT[entries] = j;
        s.QIDAT[entries] = dcarr[j][i];
        s.N = std::max(s.N, j);
      }
    // A sample without entries gets no number. With samples 1 and 3 filled and 2 empty, MI is 2
    // and INFLAG holds 1, 3.
    if (entries < first) continue;
    ++s.MI;
    s.IX4[s.MI] = first;
    s.IEND[s.MI] = entries;
    s.INFLAG[s.MI] = i;
  }
  if (s.MI > MMAX)
    s.refusal = QStringLiteral("Max number of columns exceeded");
  else if (s.N > NMAX)
    s.refusal = QStringLiteral("Max number of rows %1 exceeded (%2)").arg(NMAX).arg(s.N);
  return s;
}

void XMAXMI(const TarrayD& X, double& AXMAX, double& AXMIN, std::int32_t M) {
  AXMAX = -HUGE_VAL;
  AXMIN = HUGE_VAL;
  for (std::int32_t i = 1; i <= M; ++i) {
    AXMAX = std::max(AXMAX, X[i]);
    AXMIN = std::min(AXMIN, X[i]);
  }
}

void YXMULT(const TarrayD& Y, TarrayD& X, const Tdcastore& s) {
  const std::int32_t* id = &s.IDAT[0];
  const double* q = &s.QIDAT[0];
  const double* y = &Y[0];
  for (std::int32_t i = 1; i <= s.MI; ++i) {
    double sum = 0;
    for (std::int32_t e = s.IX4[i]; e <= s.IEND[i]; ++e) sum += q[e] * y[id[e]];
    X[i] = sum;
  }
}

void XYMULT(const TarrayD& X, TarrayD& Y, const Tdcastore& s) {
  const std::int32_t* id = &s.IDAT[0];
  const double* q = &s.QIDAT[0];
  double* y = &Y[0];
  for (std::int32_t j = 1; j <= s.N; ++j) y[j] = 0;
  for (std::int32_t i = 1; i <= s.MI; ++i) {
    const double x = X[i];
    for (std::int32_t e = s.IX4[i]; e <= s.IEND[i]; ++e) y[id[e]] += x * q[e];
  }
}

void CUTUP(const TarrayD& X, Tdcaints& IX, std::int32_t MI, std::int32_t MK) {
  double AXMAX, AXMIN;
  XMAXMI(X, AXMAX, AXMIN, MI);
  // Segments 1, 2, MK - 1 and MK stay empty as a border for DETRND. With MK = 30 and scores from 0
  // to 26, w is 1: a score of 0 goes to segment 3, 25.5 to 28, and 26 would give 29 but is clamped
  // to 28. Equal scores give 0 / 0, which dcasegment turns into segment 3.
  const double w = (AXMAX - AXMIN) / (MK - 4);
  for (std::int32_t i = 1; i <= MI; ++i) IX[i] = std::clamp(dcasegment((X[i] - AXMIN) / w) + 3, 3, MK - 2);
}

void DETRND(TarrayD& X, const TarrayD& AIDOT, const Tdcaints& IX, std::int32_t MI, std::int32_t MK) {
  double Z[dcamaxsegments + 1] = {}, ZN[dcamaxsegments + 1] = {}, ZV[dcamaxsegments + 1] = {};
  for (std::int32_t i = 1; i <= MI; ++i) {
    ZN[IX[i]] += AIDOT[i];
    ZV[IX[i]] += X[i] * AIDOT[i];
  }
  // The border segments let k - 1 and k + 1 exist at both ends without special cases. The 1e-12
  // makes the mean of three empty segments 0 instead of 0 / 0.
  for (std::int32_t k = 2; k <= MK - 1; ++k)
    Z[k] = (ZV[k - 1] + ZV[k] + ZV[k + 1]) / (ZN[k - 1] + ZN[k] + ZN[k + 1] + 1e-12);
  // ZV is no longer needed as a sum and now takes the trend that is subtracted from each sample of
  // segment k.
  for (std::int32_t k = 3; k <= MK - 2; ++k) ZV[k] = (Z[k - 1] + Z[k] + Z[k + 1]) / 3;
  for (std::int32_t i = 1; i <= MI; ++i) X[i] -= ZV[IX[i]];
}

void SMOOTH(TarrayD& Z, std::int32_t MK) {
  TarrayD old(MK + 1);
  // Starting at 1, three passes over positive values bring the counter to 4. A zero or negative
  // value resets it to 0, so the passes go on until empty segments have been filled from their
  // neighbours.
  std::int32_t stop = 1;
  for (std::int32_t pass = 1; pass <= 50; ++pass) {
    for (std::int32_t k = 1; k <= MK; ++k) old[k] = Z[k];
    if (old[2] == 0) stop = 0;
    for (std::int32_t k = 3; k <= MK; ++k) {
      if (old[k] <= 0) stop = 0;
      // Weights 1/4, 1/2, 1/4 inside and 3/4, 1/4 at the ends keep the total of Z unchanged.
      // Reading from old keeps values already smoothed in this pass out of the next ones.
      Z[k - 1] = 0.5 * (old[k - 1] + 0.5 * (old[k - 2] + old[k]));
    }
    Z[1] = 0.75 * old[1] + 0.25 * old[2];
    Z[MK] = 0.25 * old[MK - 1] + 0.75 * old[MK];
    if (++stop == 4) return;
  }
}

void TRANS(const TarrayD& Y, TarrayD& YY, TarrayD& X, const Tdcaaxes& a, const Tdcastore& s) {
  YXMULT(Y, X, s);
  // Needs no zero test: a sample is kept only if it has a positive cell.
  for (std::int32_t i = 1; i <= s.MI; ++i) X[i] /= a.AIDOT[i];
  if (a.NEIG > 0) {
    if (a.IRA == 1) {
      const TarrayD* earlier[3] = {&a.XEIG1, &a.XEIG2, &a.XEIG3};
      for (std::int32_t k = 0; k < a.NEIG; ++k) {
        const TarrayD& E = *earlier[k];
        // b is the projection coefficient only because EIGY leaves E at unit length under the
        // weights AIDOT when it does not rescale.
        const double b = dcaweighted(a.AIDOT, X, E, s.MI);
        for (std::int32_t i = 1; i <= s.MI; ++i) X[i] -= b * E[i];
      }
    } else {
      // Along axis 1; axes 1, 2, 1; axes 1, 2, 3, 2, 1.
      const Tdcaints* order[3][5] = {
          {&a.IX1}, {&a.IX1, &a.IX2, &a.IX1}, {&a.IX1, &a.IX2, &a.IX3, &a.IX2, &a.IX1}};
      // Levelling along axis 2 can bring back a trend along axis 1, hence the return through the
      // earlier axes: 1, 3 or 5 calls for 1, 2 or 3 axes.
      for (std::int32_t k = 0; k < 2 * a.NEIG - 1; ++k) DETRND(X, a.AIDOT, *order[a.NEIG - 1][k], s.MI, a.MK);
    }
  }
  if (equalwithinrounding(X, s.MI))
    for (std::int32_t i = 1; i <= s.MI; ++i) X[i] = 0;
  XYMULT(X, YY, s);
}

void SEGMNT(TarrayD& X, TarrayD& Y, TarrayD& ZN, TarrayD& ZV, std::int32_t MK, const TarrayD& AIDOT,
            const Tdcastore& s) {
  // The tiny negative start marks a segment that receives no sample, since SMOOTH goes on while it
  // meets values that are not positive.
  for (std::int32_t k = 1; k <= MK; ++k) ZN[k] = ZV[k] = -1e-20;
  double AXMAX, AXMIN;
  XMAXMI(X, AXMAX, AXMIN, s.MI);
  for (std::int32_t i = 1; i <= s.MI; ++i) X[i] -= AXMIN;
  for (std::int32_t j = 1; j <= s.N; ++j) Y[j] -= AXMIN;
  const double w = (AXMAX - AXMIN) / MK;
  for (std::int32_t i = 1; i <= s.MI; ++i) {
    double v = 2e-20, q = 0;
    for (std::int32_t e = s.IX4[i]; e <= s.IEND[i]; ++e) {
      const double d = X[i] - Y[s.IDAT[e]];
      v += s.QIDAT[e] * d * d;
      q += s.QIDAT[e] * s.QIDAT[e];
    }
    // With MK = 20 and a range of 4, w is 0.2, so a score of 1.1 falls in segment 6. The highest
    // score would give 21 and is clamped to 20.
    const std::int32_t k = std::clamp(dcasegment(X[i] / w) + 1, 1, MK);
    ZV[k] += v / AIDOT[i];
    // q over the squared total is the sum of squared proportions: two equal species give 0.5, so
    // the sample counts as 0.5. A single species would count as 0, and the cap leaves it 0.0001 so
    // that ZN stays positive as a divisor.
    ZN[k] += 1 - std::min(q / (AIDOT[i] * AIDOT[i]), 0.9999);
  }
}

void STRTCH(TarrayD& X, TarrayD& Y, double SHORT, const TarrayD& AIDOT, const Tdcastore& s) {
  TarrayD ZN(dcamaxsegments + 2), ZV(dcamaxsegments + 2);
  // The first pass sets the unit and then respaces the axis; the second only sets the unit again,
  // because the respacing has changed it, and returns.
  for (int pass = 1; pass <= 2; ++pass) {
    SEGMNT(X, Y, ZN, ZV, 20, AIDOT, s);
    SMOOTH(ZV, 20);
    SMOOTH(ZN, 20);
    double sum = 0;
    for (std::int32_t k = 1; k <= 20; ++k) sum += ZV[k] / ZN[k];
    const double sd = std::sqrt(std::fabs(sum) / 20);
    for (std::int32_t i = 1; i <= s.MI; ++i) X[i] /= sd;
    for (std::int32_t j = 1; j <= s.N; ++j) Y[j] /= sd;
    double L = 0;
    for (std::int32_t i = 1; i <= s.MI; ++i) L = std::max(L, X[i]);
    if (L < SHORT || pass == 2) return;
    // About five segments per unit of length: L = 3.1 gives 16, L = 1 gives 6 raised to 10, and L
    // = 9 gives 46 lowered to 45.
    const std::int32_t m = std::clamp(dcasegment(5 * L) + 1, 10, 45);
    SEGMNT(X, Y, ZN, ZV, m, AIDOT, s);
    SMOOTH(ZV, m);
    SMOOTH(ZN, m);
    double total = 0;
    for (std::int32_t k = 1; k <= m; ++k) {
      // The new width of a segment is the inverse of its spread, so stretches of high variance
      // shrink and those of low variance widen. The 0.2 / L bounds the widening where the variance
      // is near 0.
      ZV[k] = 1 / std::sqrt(0.2 / L + ZV[k] / ZN[k]);
      total += ZV[k];
    }
    for (std::int32_t k = 1; k <= m; ++k) ZV[k] = ZV[k] * L / total;
    ZN[1] = 0;
    // ZN is reused for the left edge of each new segment, with ZN[m + 1] equal to L.
    for (std::int32_t k = 1; k <= m; ++k) ZN[k + 1] = ZN[k] + ZV[k];
    for (std::int32_t j = 1; j <= s.N; ++j) {
      // With L = 1 and m = 10, a score of 0.25 gives u = 2.5 and k = 3, and lands halfway through
      // new segment 3. Species may lie outside the sample range; the clamp then extends the first
      // or last segment in a straight line.
      const double u = Y[j] / (L / m);
      const std::int32_t k = std::clamp(dcasegment(u) + 1, 1, m);
      Y[j] = ZN[k] + ZV[k] * (u - (k - 1));
    }
    // Only species were moved, so the samples are averaged anew to stay consistent with them.
    dcaaverages(Y, X, AIDOT, s);
  }
}

namespace {

// R := raw TRANS of V, then R_j := R_j / ADOTJ_j - (sum R / T + sum_k c_k
// B_k) with c_k := sum R B_k over the earlier basis vectors B (the first one
// being V itself), giving c_1 (the diagonal element) back.
double dcalanczosstep(const TarrayD& V, TarrayD& R, TarrayD& X, const Tdcaaxes& a, const Tdcastore& s, double T,
                      std::initializer_list<const TarrayD*> basis) {
  TRANS(V, R, X, a, s);
  const std::int32_t N = s.N;
  const double total = dcasum(R, N);
  double coefficient[3] = {0, 0, 0};
  int k = 0;
  // All coefficients are taken from the raw R before the loop below overwrites it. The products
  // carry no weights because R is a species sum, already ADOTJ times the average.
  for (const TarrayD* B : basis) coefficient[k++] = dcadot(R, *B, N);
  for (std::int32_t j = 1; j <= N; ++j) {
    double r = R[j] / a.ADOTJ[j] - total / T;
    k = 0;
    for (const TarrayD* B : basis) r -= coefficient[k++] * (*B)[j];
    R[j] = r;
  }
  return coefficient[0];
}

// Normalises V to unit weighted length; its length before.
double dcanormalise(TarrayD& V, const TarrayD& w, std::int32_t N) {
  const double n = std::sqrt(dcaweighted(w, V, V, N));
  if (n > 0)
    for (std::int32_t j = 1; j <= N; ++j) V[j] /= n;
  return n;
}

// The power iteration on the symmetric tridiagonal matrix (diagonal d,
// off-diagonal b) from (1, 0.1, 0.01, 0.001); false when a norm is 0.
bool dcapower(const double d[4], const double b[3], double q[4]) {
  const auto times = [&](const double v[4], double out[4]) {
    out[0] = d[0] * v[0] + b[0] * v[1];
    out[1] = b[0] * v[0] + d[1] * v[1] + b[1] * v[2];
    out[2] = b[1] * v[1] + d[2] * v[2] + b[2] * v[3];
    out[3] = b[2] * v[2] + d[3] * v[3];
  };
  q[0] = 1;
  q[1] = 0.1;
  q[2] = 0.01;
  q[3] = 0.001;
  for (int iteration = 1; iteration <= 100; ++iteration) {
    double w[4], next[4];
    times(q, w);
    // Two multiplications per iteration make h approach the square of the leading eigenvalue. Its
    // root scales w to unit length, so w and the new q can be compared directly.
    times(w, next);
    const double h = std::sqrt(next[0] * next[0] + next[1] * next[1] + next[2] * next[2] + next[3] * next[3]);
    if (h == 0) return false;
    double change = 0;
    const double root = std::sqrt(h);
    for (int k = 0; k < 4; ++k) {
      q[k] = next[k] / h;
      change += (q[k] - w[k] / root) * (q[k] - w[k] / root);
    }
    // The limit of 100 iterations also returns true, as EIGY restarts from the result and checks
    // convergence itself.
    if (iteration % 5 != 0 && std::sqrt(change) < 0.05 * 5e-6) break;
  }
  return true;
}

}  // namespace

int EIGY(TarrayD& X, TarrayD& Y, double& EIG, const Tdcaaxes& a, std::int32_t IRESC, double SHORT,
         const Tdcastore& s) {
  const std::int32_t N = s.N;
  const double T = dcasum(a.ADOTJ, N);
  // A table without positive cells has N = 0 and ends here; otherwise each total is at least
  // 1e-11.
  if (T == 0) return 1;
  for (std::int32_t j = 1; j <= N; ++j) Y[j] = j;
  if (N >= 1) Y[1] = 1.1;
  // Y can be input and output at once because TRANS has read it into X before XYMULT clears it.
  TRANS(Y, Y, X, a, s);
  TarrayD Y2(N + 1), Y3(N + 1), Y4(N + 1), Y5(N + 1);
  double a11 = 0;
  for (std::int32_t cycle = 0;; ++cycle) {
    // Removing the weighted mean takes out the trivial solution, equal scores for all species,
    // which has eigenvalue 1 and would otherwise win.
    const double mean = dcadot(a.ADOTJ, Y, N) / T;
    for (std::int32_t j = 1; j <= N; ++j) Y[j] -= mean;
    if (dcanormalise(Y, a.ADOTJ, N) == 0) return 1;
    a11 = dcalanczosstep(Y, Y2, X, a, s, T, {&Y});
    // b12 = 0 leaves nothing of Y2: Y is an eigenvector exactly, as
    // converged as a b12 of rounding size.
    const double b12 = dcanormalise(Y2, a.ADOTJ, N);
    // b12 is the length of what TRANS adds outside Y, so a tiny value means convergence with a11
    // as the eigenvalue. Otherwise up to three more basis vectors are built and combined into a
    // better Y for the next cycle.
    if (b12 < 5e-6 || cycle > 999) break;
    const double a22 = dcalanczosstep(Y2, Y3, X, a, s, T, {&Y2, &Y});
    double b23 = std::sqrt(dcaweighted(a.ADOTJ, Y3, Y3, N)), a33 = 0, b34 = 0, a44 = 0;
    // No new direction is left. The zeros in d and b make the matching parts of q 0 in the first
    // multiplication, so whatever Y3 and Y4 hold adds nothing below.
    if (b23 <= 5e-6) {
      b23 = 0;
    } else {
      for (std::int32_t j = 1; j <= N; ++j) Y3[j] /= b23;
      a33 = dcalanczosstep(Y3, Y4, X, a, s, T, {&Y3, &Y, &Y2});
      b34 = std::sqrt(dcaweighted(a.ADOTJ, Y4, Y4, N));
      if (b34 <= 5e-6) {
        b34 = 0;
      } else {
        for (std::int32_t j = 1; j <= N; ++j) Y4[j] /= b34;
        TRANS(Y4, Y5, X, a, s);
        a44 = dcadot(Y4, Y5, N);
      }
    }
    const double d[4] = {a11, a22, a33, a44}, b[3] = {b12, b23, b34};
    double q[4];
    if (!dcapower(d, b, q)) return 1;
    for (std::int32_t j = 1; j <= N; ++j) Y[j] = q[0] * Y[j] + q[1] * Y2[j] + q[2] * Y3[j] + q[3] * Y4[j];
  }
  double AXMAX, AXMIN;
  XMAXMI(Y, AXMAX, AXMIN, N);
  // Scores symmetric about zero (a table that reads the same reversed) leave
  // the largest and the smallest equal but for rounding: the first of the
  // largest in magnitude decides then.
  const bool tied = zerowithinrounding(AXMAX + AXMIN, AXMAX - AXMIN);
  if (tied ? leadingelement(Y, N) < 0 : AXMAX < -AXMIN)
    for (std::int32_t j = 1; j <= N; ++j) Y[j] = -Y[j];
  if (!dcaaverages(Y, X, a.AIDOT, s)) return 1;
  // Near eigenvalue 1 the species within each sample share almost one score. STRTCH would divide
  // by that vanishing spread, so such an axis is scaled by its largest species score instead.
  if (IRESC > 0 && a11 <= 0.999) {
    for (std::int32_t k = 0; k < IRESC; ++k) STRTCH(X, Y, SHORT, a.AIDOT, s);
    EIG = a11;
    return 0;
  }
  const double S = std::sqrt(dcaweighted(a.AIDOT, X, X, s.MI));
  if (S == 0) return 1;
  for (std::int32_t i = 1; i <= s.MI; ++i) X[i] /= S;
  for (std::int32_t j = 1; j <= N; ++j) Y[j] /= S;
  double D;
  if (a11 > 0.999) {
    D = std::max(AXMAX, -AXMIN) / S;
  } else {
    double sum = 0;
    for (std::int32_t i = 1; i <= s.MI; ++i)
      for (std::int32_t e = s.IX4[i]; e <= s.IEND[i]; ++e) {
        const double diff = X[i] - Y[s.IDAT[e]];
        sum += s.QIDAT[e] * diff * diff;
      }
    D = std::sqrt(sum / T);
  }
  if (D == 0) return 1;
  // Only Y is divided by D. X keeps unit length for the projections in TRANS, which is why the
  // reported sample scores are averaged again from Y.
  for (std::int32_t j = 1; j <= N; ++j) Y[j] /= D;
  EIG = a11;
  return 0;
}

Tdcaresult detrendedcorrespondence(const TarrayDD& dcarr, std::int32_t dcaM, std::int32_t dcaN, bool detrending,
                                   std::int32_t segments, const std::function<void()>& check) {
  const auto step = [&] {
    if (check) check();
  };
  Tdcaresult out;
  Tdcastore s = QUIKIN(dcarr, dcaM, dcaN, dcaN, dcaM, 1000000);
  if (!s.refusal.isEmpty()) {
    out.refusal = s.refusal;
    return out;
  }
  // The analysis is free of the table's scale, its fixed small constants
  // are not: a power of two (exact) brings the largest value near 1, so
  // that values near 1E140 or 1E-300 are analysed as values near 1 are.
  const double scale = unitscale(s.QIDAT, static_cast<std::int32_t>(s.QIDAT.length()) - 1);
  for (std::int32_t e = 1; e < s.QIDAT.length(); ++e) s.QIDAT[e] *= scale;
  step();
  const std::int32_t MI = s.MI, N = s.N;
  Tdcaaxes a;
  a.IRA = detrending ? 0 : 1;
  // 0 stands for the default 26 and gives 30. A value of 2 gives 6, raised to 14, and 99 gives
  // 103, lowered to 50.
  a.MK = std::clamp((segments == 0 ? 26 : segments) + 4, 14, 50);
  const std::int32_t IRESC = detrending ? 4 : 0;
  a.AIDOT = TarrayD(MI + 1);
  a.ADOTJ = TarrayD(N + 1);
  TarrayD samplesones(MI + 1), speciesones(N + 1);
  for (std::int32_t i = 1; i <= MI; ++i) samplesones[i] = 1;
  for (std::int32_t j = 1; j <= N; ++j) speciesones[j] = 1;
  XYMULT(samplesones, a.ADOTJ, s);
  Tvector<char> present(N + 1);
  for (std::int32_t j = 1; j <= N; ++j) {
    // Recorded before the floor hides the zero: a species below N without a positive cell needs a
    // nonzero divisor but must not receive scores.
    present[j] = a.ADOTJ[j] > 0;
    a.ADOTJ[j] = std::max(a.ADOTJ[j], 1e-11);
  }
  YXMULT(speciesones, a.AIDOT, s);
  step();

  out.dcaM = dcaM;
  out.dcaN = dcaN;
  TarrayD Y[5], X(MI + 1);
  TarrayD* XEIG[3] = {&a.XEIG1, &a.XEIG2, &a.XEIG3};
  Tdcaints* IXK[3] = {&a.IX1, &a.IX2, &a.IX3};
  for (std::int32_t k = 1; k <= 4; ++k) {
    if (k > 1) step();
    a.NEIG = k - 1;
    if (k > 1 && a.IRA == 0) {
      *IXK[k - 2] = Tdcaints(MI + 1);
      // Only the newest axis is cut; the segments of the older ones stay valid in a.
      CUTUP(*XEIG[k - 2], *IXK[k - 2], MI, a.MK);
    }
    Y[k] = TarrayD(N + 1);
    double eig = 0;
    // A degenerate axis (all samples at one score) can leave scores that are
    // not finite: it counts as failed rather than giving meaningless numbers.
    if (EIGY(X, Y[k], eig, a, IRESC, 0.0, s) != 0 || !dcafinite(X, MI) || !dcafinite(Y[k], N)) {
      out.warnings << QStringLiteral("Eigenanalysis failed for axis ") + QString::number(k);
      break;
    }
    // The largest eigenvalue of reciprocal averaging is 1 (the trivial
    // axis): an axis of no inertia (fewer distinct profiles than axes)
    // leaves an eigenvalue of a few times the rounding of 1, which is 0.
    out.eig[k] = withoutresidue(eig, 1.0);
    out.axes = k;
    if (k < 4) *XEIG[k - 1] = X;
  }
  step();
  out.hassample = Tvector<char>(dcaN + 1);
  out.hasspecies = Tvector<char>(dcaM + 1);
  for (std::int32_t i = 1; i <= MI; ++i) out.hassample[s.INFLAG[i]] = 1;
  for (std::int32_t j = 1; j <= N; ++j) out.hasspecies[j] = present[j];
  TarrayD sums(MI + 1);
  for (std::int32_t k = 1; k <= 4; ++k) {
    out.sample[k] = Tvector<std::int32_t>(dcaN + 1);
    out.species[k] = Tvector<std::int32_t>(dcaM + 1);
    if (k > out.axes || out.eig[k] == 0) continue;
    YXMULT(Y[k], sums, s);
    for (std::int32_t i = 1; i <= MI; ++i)
      out.sample[k][s.INFLAG[i]] = static_cast<std::int32_t>(truncate(100 * sums[i] / a.AIDOT[i]));
    for (std::int32_t j = 1; j <= N; ++j)
      if (present[j]) out.species[k][j] = static_cast<std::int32_t>(truncate(100 * Y[k][j]));
  }
  return out;
}

}  // namespace vemra
