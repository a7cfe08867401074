#pragma once
// Tick layout of an axis: evenly spaced ticks with a nice step (1, 1.5, 2,
// 2.5, 5 or 7.5 times a power of ten) and hints for writing their labels.
// The axes use it, and so do the windows that draw scales of their own.

#include <cmath>

namespace vemra {

struct Tniceticks {
  // The ticks are first, first + step, first + 2 step, ... (each made by
  // adding step to the previous value) while they stay below last.
  double first = 0, step = 0, last = 0;
  int count = 0;            // ticks asked for; the run from first to last holds no more
  int plain = 1;            // 1 when the range gave no layout (see niceticks)
  int decimals = 0;         // the most digits after the decimal point of any label
  bool exponentform = false;  // labels need scientific notation
  bool largerange = false;    // labels are whole numbers (span of at least 1000)
};

// Lays out `count` ticks over [low, high]. low > high gives first = last =
// low and no step; count <= 1 gives first = last = low and step 1; so does a
// range too wide for a double or too narrow for a step (both without step).
// A range that is almost empty is widened to reach 0 (or 0 to 1 when high is
// 0). The label hints come from the ticks inside [low, high], each written in
// the general format with 5 significant digits.
Tniceticks niceticks(double low, double high, int count);

// Calls f(v) for the ticks first, first + step, ... while below last (each
// made by adding the step to the previous one) that lie within [low, high].
// A tick closer to 0 than a billionth of the step is 0: the residue that the
// adding leaves where the run crosses zero (-1.1E-16 after ten steps of 0.1
// from -1). The run ends after count + 1 ticks whatever the range, and when
// the step is lost in rounding, so that a step that is tiny, lost or not a
// number ends the run too.
template <class F>
void forstepticks(double first, double step, double last, int count, double low, double high, F f) {
  double v = first;
  for (int n = 0; n <= count && v < last; ++n) {
    if (std::fabs(v) < 1e-9 * step) v = 0;
    if (v >= low && v <= high) f(v);
    const double next = v + step;
    if (next == v) break;
    v = next;
  }
}

// The ticks of a layout, as forstepticks runs them.
template <class F>
void forticks(const Tniceticks& t, double low, double high, F f) {
  forstepticks(t.first, t.step, t.last, t.count, low, high, f);
}

// How many labels to step over so that labels `spacing` pixels apart, each
// taking at most `extent` pixels along the axis, keep a gap of 4 pixels: the
// smallest of 1, 2, 5, 10, 20, 50, ... that does. Drawing every stride-th
// label then never prints two on top of each other.
int labelstride(double spacing, double extent);

}  // namespace vemra
