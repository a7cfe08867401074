#pragma once
// Sample levels of the unitary associations analysis: the taxon-set
// operations, the level record, building the levels from a presence/absence
// selection, nulling endemic taxa and the range-through filling of each
// taxon's range within a section (reaching other sections through marker
// links). No widgets.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "numerics/arrays.h"
#include "numerics/trees.h"

namespace vemra {

struct Tmyarray;

// Taxon sets: taxa numbered 1 .. 4095, element 0 never used.
void subtractfrom(setofbyte16& set, std::int32_t element);
void addtoset(setofbyte16& set, const setofbyte16& addset);
void addsets(setofbyte16& result, const setofbyte16& set1, const setofbyte16& set2);
void subtractsets(setofbyte16& result, const setofbyte16& set1, const setofbyte16& set2);
void intersect(setofbyte16& result, const setofbyte16& set1, const setofbyte16& set2);
// True when set1 is a subset of set2 (equal sets included).
bool setsetin(const setofbyte16& set1, const setofbyte16& set2);
bool equalset(const setofbyte16& set1, const setofbyte16& set2);
bool empty(const setofbyte16& set);
// The number of elements.
std::int32_t setsize(const setofbyte16& set);
// Calls f(element) for every element in increasing order.
template <class F>
void foreachtaxon(const setofbyte16& set, F&& f) {
  for (std::size_t b = 0; b < set.size(); ++b)
    for (std::size_t e = set[b]._Find_first(); e < 256; e = set[b]._Find_next(e))
      f(static_cast<std::int32_t>(b * 256 + e));
}

// One sample level, maximal horizon, clique or unitary association.
struct levelT {
  std::int32_t section = 0;      // 1 .. numsections in the order of the chosen sections
  std::int32_t level = 0;        // 1 at the top of the section
  std::int32_t orglevel = 0;     // row index in the selection, from 0
  std::int32_t gridrow = 0;      // row number in the selection, from 1 (0 where not a sample)
  std::int32_t cardinality = 0;
  std::int32_t ua1 = 0, ua2 = 0;
  std::int32_t levetag = 0;      // section code (group label number) of the row
  setofbyte16 taxa{};
  setofbyte16 origtaxa{};        // taxa as observed, before the filling
  std::vector<std::int32_t> taxlist;
  bool notmax = false;
  bool deleted = false;
  bool cherry = false;
  bool island = false;
  bool notmerged = false;
  bool visited = false;
  QString levelabel;             // the sample's row name
};
using Tlevellist = std::vector<levelT>;

// Sets each level's cardinality to the number of its taxa 1 .. n.
void setcardinality(Tlevellist& list, std::int32_t n);

// Marks `notmax` every level of list[first, last) whose taxa another level of
// that range, not yet marked, holds (walking in list order, so of equal levels
// the last stays); returns the positions of the unmarked levels.
std::vector<std::size_t> markcontained(Tlevellist& list, std::size_t first, std::size_t last);

// A marker link (above, below): level `above` of the level list lies above
// level `below`.
struct Tmarkerlink {
  std::int32_t above = 0;
  std::int32_t below = 0;
};
using Tmarkerlinks = std::vector<Tmarkerlink>;

// A taxon is present in a sample where its value is above 0 and not missing.
bool taxonpresent(double value);

// The first group column's runs of equal labels must follow the section list:
// run p holds label p. Empty when they do, otherwise the refusal
// "Rows of section <label> must be adjacent".
QString checksectionruns(const Tmyarray& arr);

// The sample levels of the chosen sections: one level per row of a chosen
// run of the first group column, `section` counting the chosen sections in
// order. selected[p - 1] says whether list item p is chosen; seclist gets the
// list position p of each chosen section (entry k - 1 for section k).
struct Tsamplelevels {
  Tlevellist levels;
  std::vector<std::int32_t> seclist;
  std::int32_t numsections = 0;
};
Tsamplelevels buildsamplelevels(const Tmyarray& arr, const std::vector<bool>& selected);

// "Taxon <name> duplicated" for each taxon whose name repeats an earlier one.
QStringList duplicatedtaxa(const QStringList& names);

// Removes from every level each taxon 1 .. n found in exactly one section.
void nullendemictaxa(Tlevellist& levels, std::int32_t n);

// Range-through filling: each taxon is added to every level of a section
// between the highest level at which it is found at or above (following the
// section upwards and marker links to the levels above) and the lowest level
// at which it is found at or below. A single-level last section is left as it
// is. Returns false, changing nothing, when the marker links put a level
// above itself.
bool rangethroughfill(Tlevellist& levels, const Tmarkerlinks* links);

// Levels reachable downwards from each level (the level itself, the next
// level of its section, and the lower side of each marker link from it), one
// bit per level; `superpos_level(a, b)` says whether b lies at or below a. Empty
// when the links make a cycle.
class Tlevelorder {
 public:
  // False when the relation has a cycle.
  bool build(const Tlevellist& levels, const Tmarkerlinks* links);
  bool superpos_level(std::int32_t a, std::int32_t b) const {
    return (bits_[static_cast<std::size_t>(a) * words_ + static_cast<std::size_t>(b) / 64] >>
            (static_cast<unsigned>(b) % 64)) & 1u;
  }

 private:
  std::vector<std::uint64_t> bits_;
  std::size_t words_ = 0;
};

}  // namespace vemra
