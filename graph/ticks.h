#pragma once
// Tick layout of an axis: evenly spaced ticks with a nice step (1, 1.5, 2,
// 2.5, 5 or 7.5 times a power of ten) and hints for writing their labels.
// The axes use it, and so do the windows that draw scales of their own.

namespace vemra {

struct Tniceticks {
  // The ticks are first, first + step, first + 2 step, ... (each made by
  // adding step to the previous value) while they stay below last.
  double first = 0, step = 0, last = 0;
  int plain = 1;            // 1 when the range gave no layout (low > high, or count <= 1)
  int decimals = 0;         // the most digits after the decimal point of any label
  bool exponentform = false;  // labels need scientific notation
  bool largerange = false;    // labels are whole numbers (span of at least 1000)
};

// Lays out `count` ticks over [low, high]. low > high gives first = last =
// low and no step; count <= 1 gives first = last = low and step 1. A range
// that is almost empty is widened to reach 0 (or 0 to 1 when high is 0).
// The label hints come from the ticks inside [low, high], each written in the
// general format with 5 significant digits.
Tniceticks niceticks(double low, double high, int count);

// How many labels to step over so that labels `spacing` pixels apart, each
// taking at most `extent` pixels along the axis, keep a gap of 4 pixels: the
// smallest of 1, 2, 5, 10, 20, 50, ... that does. Drawing every stride-th
// label then never prints two on top of each other.
int labelstride(double spacing, double extent);

}  // namespace vemra
