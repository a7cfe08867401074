#pragma once
// The diversity indices of every selected sample with their limits, as the
// diversity indices window shows them: the table's values and the plotted
// values of the sixteen index rows, each formed here in one place.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

#include "diversitybootstrap.h"

namespace vemra {

struct Tcolumns;

// The "CI type" items in their order.
enum class Tdivci { none, percentiles, centred, analytic };

struct Tdiversity {
  Tdivci ci = Tdivci::none;
  Tdivoptions options;
  bool log2 = false;  // "log2" when the table was computed
  QStringList names;  // the samples' column names
  std::vector<Tdivsample> samples;
  std::vector<Tdivlimits> limits;  // per sample; no row set for "None"
  bool haveboot() const { return ci == Tdivci::percentiles || ci == Tdivci::centred; }
  bool havelimits() const { return ci != Tdivci::none; }
};

// Computes every column of the selection into result, or returns the error
// box's text and leaves result alone, checking every column before any is
// computed: "Illegal value for bootstrap N" for a bootstrap with B outside
// 1..100000000, "A column contains all zero or negative values" for a column
// without a positive count, the refusal of counts too large to be counted
// exactly (countlimits.h). progress(c) runs before sample c's bootstrap
// (c = 1 .. number of columns).
QString diversity(const Tcolumns& columns, Tdivci ci, std::int64_t B, const Tdivoptions& options, bool log2,
                  const std::function<void(std::int32_t)>& progress, Tdiversity& result);

// True when a selected value has a fractional part.
bool divnoninteger(const Tcolumns& columns);

// The table's labels of rows 1..16 ("ShannonH_log2" for row 5 with log2).
QString divrowlabel(int row, bool log2);
// The table's value of a row (log2 divides H), false when the row shows none
// (J of a single taxon).
bool divtablevalue(const Tdivsample& s, int row, const Tdivoptions& options, bool log2, double& value);
// The plotted value of an index (rows numbered as the table's): evenness
// divides by S, J takes H as shown, Menhinick and Berger-Parker take N_int.
double divplotvalue(const Tdivsample& s, int row, bool log2);
// The value axis title of an index.
QString divplottitle(int row, bool log2);

}  // namespace vemra
