/*
 * Draws a correlogram as a line, bars or points, and the band that goes with it, leaving gaps
 * where a value is not finite. Lines and bands are cut into runs of finite values and drawn run by
 * run, while bars and points go out in one call with the gaps marked missing. Vectors are used
 * from index 1, so a length of n + 1 means n values.
 */
#include "correlogramplot.h"

#include <QComboBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include <graph/bands.h>
#include <graph/builders.h>
#include <kit/displayonly.h>
#include <kit/plotframe.h>

namespace vemra {
namespace {

// Calls visit(first, last) for every maximal run of i in 1..n with a finite
// v[i].
template <class Visit>
void forfiniteruns(const TarrayD& v, std::int32_t n, Visit visit) {
  // For 0.5, NaN, 0.2, 0.1 this visits (1, 1) and then (3, 4). With n = 0 nothing is visited.
  std::int32_t i = 1;
  while (i <= n) {
    if (!std::isfinite(v[i])) {
      ++i;
      continue;
    }
    std::int32_t last = i;
    while (last < n && std::isfinite(v[last + 1])) ++last;
    visit(i, last);
    i = last + 1;
  }
}

// v[1..n] with every value that is not finite marked missing.
TarrayD finiteormissing(const TarrayD& v) {
  // Same length as v, with index 0 left unset; infinities become missing as well as NaN.
  TarrayD w(v.length());
  for (std::ptrdiff_t i = 1; i < v.length(); ++i) w[i] = std::isfinite(v[i]) ? v[i] : missingvalue;
  return w;
}

}  // namespace

QComboBox* addcorrelogramstyle(Tplotframe& frame, const std::function<void()>& redraw) {
  auto* combo = new QComboBox;
  combo->addItems({QStringLiteral("Line"), QStringLiteral("Bars"), QStringLiteral("Points")});
  frame.addgroup(QStringLiteral("Plot style"))->addWidget(combo);
  // Connected after the items are added, so that the initial selection of "Line" does not call
  // redraw. The lambda holds its own copy of redraw, which must outlast this call.
  QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [redraw] { redraw(); });
  setdisplayonly({combo});
  return combo;
}

Tcorrelogramstyle correlogramstyle(const QComboBox* combo) {
  // The cast relies on the items being added in the order of the enum values. An index of -1, no
  // choice, becomes "Line".
  return static_cast<Tcorrelogramstyle>(std::max(0, combo->currentIndex()));
}

void plotcorrelogram(grcontext& g, const TarrayD& v, double start, Tcorrelogramstyle style, int series,
                     int seriescount, TalphaColor lineColor, TalphaColor pointColor) {
  const auto n = static_cast<std::int32_t>(v.length()) - 1;
  switch (style) {
    case Tcorrelogramstyle::Line:
      forfiniteruns(v, n, [&](std::int32_t first, std::int32_t last) {
        // The run is copied to start at index 1, so its x must be shifted by first - 1: a run from
        // 3 to 4 with start 0 is drawn at x = 2 and 3.
        TarrayD run(last - first + 2);
        for (std::int32_t i = first; i <= last; ++i) run[i - first + 1] = v[i];
        // A value alone between gaps (or a series of one lag) has no segment
        // to draw; it shows as a dot.
        if (first == last)
          plotindex(g, run, static_cast<int>(start) + first - 1, lineColor, false);
        else
          plotvectorline(g, run, start + first - 1, lineColor, TStrokeDash::Solid, false, -1);
      });
      break;
    case Tcorrelogramstyle::Bars: {
      TarrayCol colors(n + 1);
      for (std::int32_t i = 1; i <= n; ++i) colors[i] = lineColor;
      plotbars(g, finiteormissing(v), start, series, seriescount, colors, false);
      break;
    }
    case Tcorrelogramstyle::Points:
      plotindex(g, finiteormissing(v), static_cast<int>(start), pointColor, false);
      break;
  }
}

void plotcorrelogramband(grcontext& g, const TarrayD& v, const TarrayD& half, std::int32_t n, double start,
                         TalphaColor color) {
  // Runs are found in v, not in half, so the band breaks at the same lags as the correlogram.
  forfiniteruns(v, n, [&](std::int32_t first, std::int32_t last) {
    const std::int32_t m = last - first + 1;
    TarrayD x(m + 1), lo(m + 1), hi(m + 1);
    for (std::int32_t i = 1; i <= m; ++i) {
      // With start 0 and first = 3, i = 1 gives x = 2, the lag stored at index 3.
      x[i] = start + first + i - 2;
      lo[i] = -half[first + i - 1];
      hi[i] = half[first + i - 1];
    }
    addband(g, x, lo, hi, color, color);
  });
}

}  // namespace vemra
