/*
 * Recognises the shape of a selection and reduces it to counts per region of the diagram.
 * vennlayout decides first, and its result must be passed with the same data to the other
 * functions, which index cells by it without checking the shape again. Raw rows are turned into
 * binary patterns and tallied; tables and lists are read cell by cell.
 */
#include "venndata.h"

#include <cmath>

namespace vemra {

namespace {

bool anymissing(const Tmyarray& arr) {
  for (std::int32_t i = 1; i <= arr.numrows; ++i)
    for (std::int32_t j = 1; j <= arr.numcolumns; ++j)
      if (arr.arr[i][j] == missingvalue) return true;
  return false;
}

// The membership pattern of row i over its first `sets` columns (the first
// set in the highest bit), or -1 when a value is negative or missing.
int vennpattern(const Tmyarray& arr, std::int32_t i, int sets) {
  int pattern = 0;
  for (int j = 1; j <= sets; ++j) {
    const double v = arr.arr[i][j];
    if (v < 0 || v == missingvalue) return -1;
    // Values 1, 0, 1 give 1, then 2, then 5, which is binary 101: in the first and third set only.
    pattern = pattern * 2 + (v > 0 ? 1 : 0);
  }
  return pattern;
}

// K must be 2 to the power of sets, because the pattern is used as the index: 4, 8 or 16 for two,
// three or four sets.
template <std::size_t K>
std::array<double, K> patterncounts(const Tmyarray& arr, int sets) {
  std::array<double, K> counts{};
  for (std::int32_t i = 1; i <= arr.numrows; ++i)
    if (const int p = vennpattern(arr, i, sets); p >= 0) counts[static_cast<std::size_t>(p)] += 1;
  return counts;
}

}  // namespace

Tvennlayout vennlayout(const Tmyarray& arr) {
  const std::int32_t n = arr.numrows, m = arr.numcolumns;
  Tvennlayout layout = Tvennlayout::refused;
  // Two columns of two rows are a table, so raw two-set data need at least three rows.
  if (n == 2 && m == 2)
    layout = Tvennlayout::table2;
  else if (m == 1 && (n == 3 || n == 4))
    layout = Tvennlayout::list2;
  else if (m == 2 && n > 2)
    layout = Tvennlayout::raw2;
  else if (m == 1 && (n == 7 || n == 8))
    layout = Tvennlayout::list3;
  else if (m == 3 && n >= 1)
    layout = Tvennlayout::raw3;
  else if (m == 4 && n >= 1)
    layout = Tvennlayout::raw4;
  const bool counted = layout == Tvennlayout::table2 || layout == Tvennlayout::list2 || layout == Tvennlayout::list3;
  // A missing cell spoils a table or list, whose cells are the counts themselves; in raw data it
  // merely drops its row.
  if (counted && anymissing(arr)) return Tvennlayout::refused;
  return layout;
}

int vennsets(Tvennlayout layout) {
  switch (layout) {
    case Tvennlayout::table2:
    case Tvennlayout::list2:
    case Tvennlayout::raw2:
      return 2;
    case Tvennlayout::list3:
    case Tvennlayout::raw3:
      return 3;
    case Tvennlayout::raw4:
      return 4;
    default:
      return 0;
  }
}

bool vennhaveoutside(Tvennlayout layout, const Tmyarray& arr) {
  if (layout == Tvennlayout::list2) return arr.numrows == 4;
  if (layout == Tvennlayout::list3) return arr.numrows == 8;
  return layout != Tvennlayout::refused;
}

Tvenn2counts venn2counts(Tvennlayout layout, const Tmyarray& arr) {
  const TarrayDD& a = arr.arr;
  // Row 1 holds the items in the first set and column 1 those in the second, so cell (1, 1) is
  // both and (2, 2) neither.
  if (layout == Tvennlayout::table2) return {a[1][2], a[2][1], a[1][1], a[2][2]};
  if (layout == Tvennlayout::list2) return {a[1][1], a[2][1], a[3][1], arr.numrows == 4 ? a[4][1] : 0.0};
  const auto c = patterncounts<4>(arr, 2);
  // Pattern 2 is binary 10, the first set only; 1 is the second only, 3 both and 0 neither.
  return {c[2], c[1], c[3], c[0]};
}

Tvenn3counts venn3counts(Tvennlayout layout, const Tmyarray& arr) {
  if (layout == Tvennlayout::list3) {
    auto at = [&](std::int32_t i) { return std::fabs(arr.arr[i][1]); };
    return {at(1), at(2), at(3), at(4), at(5), at(6), at(7), arr.numrows == 8 ? at(8) : 0.0};
  }
  // Pattern 6 is binary 110, in the first two sets but not the third, and so comes third in the
  // list below.
  const auto c = patterncounts<8>(arr, 3);
  // Pattern bits: first set 4, second 2, third 1.
  return {c[4], c[2], c[6], c[1], c[5], c[3], c[7], c[0]};
}

std::array<double, 16> venn4counts(const Tmyarray& arr) { return patterncounts<16>(arr, 4); }

}  // namespace vemra
