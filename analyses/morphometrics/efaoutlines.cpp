/*
 * Turns rows of outline points into normalised elliptic Fourier coefficients and back into points.
 * efaoutlines runs computefourier on the rows, packs the four coefficient arrays of each into one
 * row of a table, and stops after the first block holding a failure; efaoutlinepoints unpacks that
 * same layout to rebuild an outline. efarefusal screens a selection beforehand and
 * efacoefficientnames labels the table's columns. Arrays are used from index 1, so they are made
 * one element longer than their contents.
 */
#include "efaoutlines.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <numerics/efa.h>
#include <numerics/numfailures.h>
#include <numerics/parallel.h>

#include "landmarks.h"

namespace vemra {

bool computefourier(const TarrayDD& xy, std::int32_t specimen, std::int32_t npic, std::int32_t nharm, bool rotinv,
                    Tefaoutline& out) {
  TarrayD x(npic + 1), y(npic + 1), dx(npic + 1), dy(npic + 1), rx(npic + 1), ry(npic + 1), dt(npic + 1);
  for (std::int32_t p = 1; p <= npic; ++p) {
    x[p] = xy[specimen][2 * p - 1];
    y[p] = xy[specimen][2 * p];
  }
  double mx = 0, my = 0, x1 = 0, y1 = 0;
  efadiffs(npic, x, y, dx, dy, mx, my, x1, y1);
  // The edge lengths as efacoeffs finds them: a zero one is refused here,
  // so that efacoeffs never shows its message from a worker thread. So is
  // an edge between neighbours equal within rounding (0.3 beside 0.1 + 0.2),
  // one point as two equal ones are.
  for (std::int32_t p = 1; p <= npic; ++p) {
    // The outline is closed, so the last point is paired with the first: with npic = 10, point 10
    // is compared with point 1.
    const std::int32_t next = p < npic ? p + 1 : 1;
    if (std::sqrt(dx[p] * dx[p] + dy[p] * dy[p]) == 0 ||
        samepoint(x[p], y[p], x[next], y[next]))
      return false;
  }
  out.a.setlength(nharm + 1);
  out.b.setlength(nharm + 1);
  out.c.setlength(nharm + 1);
  out.d.setlength(nharm + 1);
  double T = 0, psi = 0, theta = 0;
  std::int32_t err = 0;
  // x1 - mx and y1 - my place the first point relative to the mean of the points, so the constant
  // terms do not depend on where the outline lies.
  efacoeffs(specimen, npic, dx, dy, nharm, x1 - mx, y1 - my, out.a, out.b, out.c, out.d, out.A0, out.C0, T, rx, ry,
            dt, err);
  if (err != 0) return false;
  const std::int32_t rot = rotinv ? 1 : 0;
  efanormalize(nharm, out.a, out.b, out.c, out.d, 1, rot, rot, out.size, psi, theta, out.A0, out.C0);
  return true;
}

bool efaoutlines(const TarrayDD& xy, std::int32_t M, std::int32_t npic, std::int32_t nharm, bool rotinv,
                 Tefacoefficients& out, std::int32_t block, const std::function<void()>& check, bool parallel) {
  out.M = M;
  out.nharm = nharm;
  out.coeffs.setlength(M + 1, 4 * nharm + 1);
  out.size.setlength(M + 1);
  out.failedrow = 0;
  out.refusal.clear();
  block = std::max(block, 1);
  // Each row has its own element, so workers share only the atomic flag below. The elements must
  // start at 0, as only failures are written.
  TarrayI failed(M + 1);
  for (std::int32_t first = 1; first <= M; first += block) {
    const std::int32_t last = std::min(M, first + block - 1);
    std::atomic<bool> anyfailed = false;
    parallelfor(
        first, last,
        [&](std::int64_t r) {
          const auto row = static_cast<std::int32_t>(r);
          Tefaoutline o;
          if (!computefourier(xy, row, npic, nharm, rotinv, o)) {
            failed[row] = 1;
            anyfailed = true;
            return;
          }
          for (std::int32_t i = 1; i <= nharm; ++i) {
            out.coeffs[row][4 * i - 3] = o.a[i];
            out.coeffs[row][4 * i - 2] = o.b[i];
            out.coeffs[row][4 * i - 1] = o.c[i];
            out.coeffs[row][4 * i] = o.d[i];
          }
          out.size[row] = o.size;
          // Only the worker holding row M writes the constant terms, so they do not depend on the
          // order in which rows finish.
          if (row == M) {
            out.ea0 = o.A0;
            out.ec0 = o.C0;
          }
        },
        parallel);
    if (anyfailed) {
      // Scanned in row order, so failedrow is the lowest failing row of the block and not the
      // first one a worker met.
      for (std::int32_t r = first; r <= last && out.failedrow == 0; ++r)
        if (failed[r]) out.failedrow = r;
      out.refusal = efapointsfailuretext();
      return false;
    }
    // Called outside the parallel loop, after a block without failures: with M = 250 and block =
    // 100 it follows rows 100, 200 and 250.
    if (check) check();
  }
  return true;
}

void efaoutlinepoints(const double* coeffs, std::int32_t nharm, double A0, double C0, std::int32_t m, TarrayD& x,
                      TarrayD& y) {
  TarrayD a(nharm + 1), b(nharm + 1), c(nharm + 1), d(nharm + 1);
  for (std::int32_t i = 1; i <= nharm; ++i) {
    // coeffs[0] is skipped: harmonic 1 reads elements 1 to 4, harmonic 2 elements 5 to 8.
    a[i] = coeffs[4 * i - 3];
    b[i] = coeffs[4 * i - 2];
    c[i] = coeffs[4 * i - 1];
    d[i] = coeffs[4 * i];
  }
  x.setlength(m + 1);
  y.setlength(m + 1);
  efareconstruct(nharm, a, b, c, d, A0, C0, m, x, y);
}

QString efarefusal(const Tmyarray& selection, std::int32_t minrows) {
  if (selection.numcolumns < 20) return QStringLiteral("At least 20 columns required (10 x,y pairs)");
  if (selection.numcolumns % 2 != 0) return QStringLiteral("Even number of columns required (x/y)");
  if (selection.numrows < minrows) return QStringLiteral("At least two rows required");
  for (std::int32_t i = 1; i <= selection.numrows; ++i)
    for (std::int32_t j = 1; j <= selection.numcolumns; ++j)
      if (selection.arr[i][j] == missingvalue) return QStringLiteral("Missing values not supported");
  return {};
}

QStringList efacoefficientnames(std::int32_t nharm) {
  QStringList names;
  for (std::int32_t i = 1; i <= nharm; ++i)
    for (const char* part : {"cosx ", "sinx ", "cosy ", "siny "}) names << QLatin1String(part) + QString::number(i);
  return names;
}

}  // namespace vemra
