// Which columns hold values equal within rounding but not in binary: the
// distance kernels test the differences of those columns alone.

#include <algorithm>
#include <cstring>
#include <vector>

#include "distances.h"
#include "distpairs.h"
#include "parallel.h"

namespace vemra::detail {

namespace {

// Below this many cells the columns are looked through on the calling thread.
constexpr std::int64_t parallelcells = 20000;
// Columns looked through together, so that each row's cells of the block are
// read at once rather than one column's cells from every row in turn.
constexpr std::int32_t columnblock = 8;

// What a look through a column's values found.
enum class Tties { none, found, unsure };

// The position of x on the line of doubles, in units in the last place:
// increasing with x, from the most negative value to the most positive.
std::int64_t ulpposition(double x) {
  std::int64_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  return bits ^ ((bits >> 63) & INT64_MAX);
}

// Values equal within rounding lie at most 45 eps of the larger apart
// (valueroundingtolerance), fewer than 92 units in their last place: with
// the line of doubles cut into bins of 256 such units, a value's partners
// within rounding lie in its own bin, or in the neighbouring bin it is
// within 92 units of. The bins met so far, each holding its first value, in
// an open-addressed table of at least four times as many places as values
// (so that a search seldom goes past its first place), whose memory serves
// one column after another.
class Tbins {
 public:
  static constexpr int width = 8;  // bins of 2^8 units
  static constexpr std::int64_t reach = 92;

  // Empty, with places for the values of a column.
  void clear(std::size_t values) {
    std::size_t places = 16;
    while (places < 4 * values) places *= 2;
    slots_.assign(places, Tslot{});
  }
  // The value held by the bin, or nullptr when no value fell into it.
  const double* find(std::int64_t bin) const {
    for (std::size_t p = place(bin); slots_[p].bin != empty; p = (p + 1) & (slots_.size() - 1))
      if (slots_[p].bin == bin) return &slots_[p].value;
    return nullptr;
  }
  void add(std::int64_t bin, double x) {
    std::size_t p = place(bin);
    while (slots_[p].bin != empty) p = (p + 1) & (slots_.size() - 1);
    slots_[p] = {bin, x};
  }

 private:
  static constexpr std::int64_t empty = INT64_MIN;  // no position's bin
  struct Tslot {
    std::int64_t bin = empty;
    double value = 0.0;
  };
  std::size_t place(std::int64_t bin) const {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(bin) * 0x9E3779B97F4A7C15ull) >> 32) &
           (slots_.size() - 1);
  }
  std::vector<Tslot> slots_;
};

// Through the bins, in one pass: a tie where a value differs from the value
// of its own bin or of the neighbouring bin within its reach and is within
// rounding of it. Unsure where two values of a bin differ beyond rounding:
// the bin's one value no longer stands for the bin.
Tties binnedties(const std::vector<double>& known, Tbins& bins) {
  bins.clear(known.size());
  for (double x : known) {
    const std::int64_t position = ulpposition(x), bin = position >> Tbins::width;
    if (const double* v = bins.find(bin)) {
      if (*v == x) continue;
      return rangewithinrounding(*v, x) ? Tties::found : Tties::unsure;
    }
    // The neighbour within reach, or the bin itself (then empty) in the middle.
    const std::int64_t offset = position - (bin << Tbins::width);
    const std::int64_t neighbour =
        bin + (offset >= (std::int64_t{1} << Tbins::width) - Tbins::reach) - (offset < Tbins::reach);
    if (const double* v = bins.find(neighbour); v && rangewithinrounding(*v, x)) return Tties::found;
    bins.add(bin, x);
  }
  return Tties::none;
}

// In order: values equal within rounding have every value between them
// within rounding of the one of larger magnitude, so neighbours in order
// suffice. Only whether a tie exists is read: the order of equal values
// cannot show.
bool sortedties(std::vector<double> known) {
  std::sort(known.begin(), known.end());
  for (std::size_t k = 1; k < known.size(); ++k)
    if (known[k] != known[k - 1] && rangewithinrounding(known[k - 1], known[k])) return true;
  return false;
}

}  // namespace

std::vector<char> roundingtiecolumns(const Tdatarows& rows) {
  std::vector<char> ties(static_cast<std::size_t>(rows.N) + 1, 0);
  const auto columns = [&rows, &ties](std::int64_t b) {
    const auto first = static_cast<std::int32_t>(b) * columnblock + 1;
    const std::int32_t count = std::min(columnblock, rows.N - first + 1);
    std::vector<std::vector<double>> known(static_cast<std::size_t>(count));
    for (std::vector<double>& k : known) k.reserve(static_cast<std::size_t>(rows.M));
    for (std::int32_t i = 1; i <= rows.M; ++i)
      for (std::int32_t c = 0; c < count; ++c)
        if (const double x = rows[i][first + c]; !ismissing(x)) known[c].push_back(x);
    Tbins bins;
    for (std::int32_t c = 0; c < count; ++c) {
      const Tties binned = binnedties(known[c], bins);
      ties[first + c] = binned == Tties::found || (binned == Tties::unsure && sortedties(std::move(known[c])));
    }
  };
  parallelfor(0, (rows.N - 1) / columnblock, columns, static_cast<std::int64_t>(rows.M) * rows.N >= parallelcells);
  return ties;
}

}  // namespace vemra::detail

namespace vemra {

std::vector<char> roundingtiecolumns(const TarrayDD& data, std::int32_t M, std::int32_t N) {
  return detail::roundingtiecolumns(detail::Tdatarows(data, M, N));
}

}  // namespace vemra
