#pragma once
// How the Venn diagram window reads its selection: the layout (two-by-two
// table, count list or raw membership of two, three or four sets) decided
// from its shape, and the region counts. In raw data a value above 0 means in
// the set and 0 not in it; a row with a negative or missing value in a set
// column matches no pattern and is counted nowhere.

#include <array>

#include <numerics/records.h>

#include "venngeometry.h"

namespace vemra {

enum class Tvennlayout { refused, table2, list2, raw2, list3, raw3, raw4 };

// The first layout that fits n rows and m data columns; refused for any
// other shape, and for a count layout with a missing cell.
Tvennlayout vennlayout(const Tmyarray& arr);
int vennsets(Tvennlayout layout);
// Whether the data carries the count of items in none of the sets.
bool vennhaveoutside(Tvennlayout layout, const Tmyarray& arr);

// The counts of a two-set diagram, used as given for a table or list.
struct Tvenn2counts {
  double first = 0, second = 0, both = 0, neither = 0;
};
Tvenn2counts venn2counts(Tvennlayout layout, const Tmyarray& arr);
// The counts of a three-set diagram; given counts are taken as absolute values.
Tvenn3counts venn3counts(Tvennlayout layout, const Tmyarray& arr);
// The counts of four sets by pattern: bit 3 the first set ... bit 0 the fourth
// (index 0 the items in none).
std::array<double, 16> venn4counts(const Tmyarray& arr);

}  // namespace vemra
