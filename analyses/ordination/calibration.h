#pragma once
// What the calibration windows (modern analogue technique, weighted
// averaging, WA-PLS) share: the layout of their selection, with column 1 the
// environmental variable and the other columns the taxa, the modern samples
// (column 1 known) first and the downcore samples (column 1 missing) after
// them; the checks of that layout; and the errors of their estimates. No
// widgets.

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

#include <numerics/records.h>

namespace vemra {

// The estimate that cannot be made (a zero total, a failed fit): shown as "?".
inline constexpr double calibrationundefined = missingvalue;

struct Tcalibrationsplit {
  std::int32_t nmod = 0;    // modern rows, from the first
  std::int32_t npal = 0;    // downcore rows right after them
  bool nodowncore = false;  // every row is modern
  QString refusal;          // the first failing check; empty when accepted
};

// Counts the modern rows (from the first, up to the first missing column-1
// value) and the downcore rows after them. Refusals: "No modern samples
// specified"; "No downcore samples specified" when downcorerequired and every
// row is modern (else nodowncore is set and the caller warns); "Modern and
// downcore samples must be in contiguous rows" when a modern row follows a
// downcore one.
Tcalibrationsplit splitcalibration(const Tmyarray& data, bool downcorerequired);

// The taxon cells (columns 2..numcolumns) of `count` rows from row `first`,
// as a count x ntax matrix; a missing cell is an absent taxon, 0.
TarrayDD calibrationtaxa(const Tmyarray& data, std::int32_t first, std::int32_t count);

// The weighted-averaging checks of the taxa (missing cells counting 0):
// "Negative values not supported" for a negative abundance in any row, then
// on the modern rows 1..nmod "Row " + name + " has zero total" for the first
// modern row without abundance and "Column " + name + " has zero total" for
// the first taxon absent from every modern row; empty when all pass.
QString calibrationtotalrefusal(const Tmyarray& data, std::int32_t nmod);

// sqrt(sum (observed_i - estimated_i)^2 / count) over i = 1..n where neither
// value is the missing value; NaN when there is none. 0 when within rounding
// of zero relative to the largest observed magnitude (estimates that
// reproduce the observed values, as two modern rows give).
double calibrationrms(const TarrayD& observed, const TarrayD& estimated, std::int32_t n);

// The leave-one-out estimates [1..nmod]: estimate(rows, k) with rows the
// modern rows but k in order, run as calibrationruns does.
TarrayD calibrationleaveoneout(
    std::int32_t nmod, const std::function<double(const std::vector<std::int32_t>& rows, std::int32_t k)>& estimate,
    const std::function<void(int)>& progress, bool parallel);

// Runs run(k) for k = 1..count: on all cores in blocks (parallel false: on
// this thread in order), with progress(percent), when given, called on the
// calling thread after each block. Runs must write only their own results.
void calibrationruns(std::int32_t count, const std::function<void(std::int32_t)>& run,
                     const std::function<void(int)>& progress, bool parallel);

}  // namespace vemra
