/*
 * Provides the taxon sets and sample levels that the analysis rests on. A set is 16 blocks of 256
 * bits for the numbers 0 to 4095, and the set functions work block by block. buildsamplelevels
 * turns the rows of the chosen sections into levels, those of one section side by side in row
 * order; nullendemictaxa, rangethroughfill and Tlevelorder rely on that order. The last two share
 * makelevelgraph and return false when the marker links close a cycle.
 */
#include "unitarylevels.h"

#include "numerics/records.h"

namespace vemra {

void subtractfrom(setofbyte16& set, std::int32_t element) {
  // Outside 0 to 4095 there is no block to index, so the call does nothing. Element 300 is bit 44
  // of block 1.
  if (element < 0 || element > 4095) return;
  set[static_cast<std::size_t>(element / 256)].reset(static_cast<std::size_t>(element % 256));
}

void addtoset(setofbyte16& set, const setofbyte16& addset) {
  for (std::size_t b = 0; b < 16; ++b) set[b] |= addset[b];
}

void addsets(setofbyte16& result, const setofbyte16& set1, const setofbyte16& set2) {
  for (std::size_t b = 0; b < 16; ++b) result[b] = set1[b] | set2[b];
}

void subtractsets(setofbyte16& result, const setofbyte16& set1, const setofbyte16& set2) {
  for (std::size_t b = 0; b < 16; ++b) result[b] = set1[b] & ~set2[b];
}

void intersect(setofbyte16& result, const setofbyte16& set1, const setofbyte16& set2) {
  for (std::size_t b = 0; b < 16; ++b) result[b] = set1[b] & set2[b];
}

// Fails at the first block where set1 has an element that set2 lacks, so an empty set1 lies in any
// set.
bool setsetin(const setofbyte16& set1, const setofbyte16& set2) {
  for (std::size_t b = 0; b < 16; ++b)
    if ((set1[b] & ~set2[b]).any()) return false;
  return true;
}

bool equalset(const setofbyte16& set1, const setofbyte16& set2) { return set1 == set2; }

bool empty(const setofbyte16& set) {
  for (const auto& block : set)
    if (block.any()) return false;
  return true;
}

std::int32_t setsize(const setofbyte16& set) {
  std::int32_t c = 0;
  for (const auto& block : set) c += static_cast<std::int32_t>(block.count());
  return c;
}

// Counts the taxa 1 to n only, whereas setsize counts each element of the set.
void setcardinality(Tlevellist& list, std::int32_t n) {
  for (levelT& lev : list) {
    std::int32_t c = 0;
    for (std::int32_t t = 1; t <= n; ++t)
      if (inset16(t, lev.taxa)) ++c;
    lev.cardinality = c;
  }
}

std::vector<std::size_t> markcontained(Tlevellist& list, std::size_t first, std::size_t last) {
  std::vector<std::size_t> kept;
  for (std::size_t p = first; p < last; ++p) {
    // Skipping marked levels keeps one of several equal ones: of two equal levels the first is
    // marked, and the second then finds no unmarked holder and stays. No containment is missed,
    // since whatever holds a marked level also holds what lies in that level.
    for (std::size_t q = first; q < last; ++q)
      if (q != p && !list[q].notmax && setsetin(list[p].taxa, list[q].taxa)) {
        list[p].notmax = true;
        break;
      }
    if (!list[p].notmax) kept.push_back(p);
  }
  return kept;
}

bool taxonpresent(double value) { return value > 0 && !ismissing(value); }

QString checksectionruns(const Tmyarray& arr) {
  std::int32_t run = 0;
  for (std::int32_t r = 1; r <= arr.numrows; ++r) {
    const std::int32_t g = arr.group1nums[r];
    if (r > 1 && g == arr.group1nums[r - 1]) continue;
    ++run;
    // The nth run must carry group number n. Groups 1, 1, 2, 1 make three runs, and the third has
    // number 1, so section 1 is reported.
    if (g != run) {
      const QString label = g >= 1 && g <= arr.group1names.size() ? arr.group1names[g - 1]
                                                                   : QStringLiteral("?");
      return QStringLiteral("Rows of section ") + label + QStringLiteral(" must be adjacent");
    }
  }
  return {};
}

Tsamplelevels buildsamplelevels(const Tmyarray& arr, const std::vector<bool>& selected) {
  Tsamplelevels out;
  std::int32_t p = 0, k = 0, levelcounter = 0;
  bool chosen = false;
  for (std::int32_t r = 1; r <= arr.numrows; ++r) {
    const std::int32_t g = arr.group1nums[r];
    // p counts the sections of the table, k only the chosen ones: with the first and third of
    // three chosen, the third becomes section 2 and seclist is 1, 3. Sections past the end of
    // selected are not chosen.
    if (r == 1 || g != arr.group1nums[r - 1]) {
      ++p;
      levelcounter = 1;
      chosen = p >= 1 && static_cast<std::size_t>(p) <= selected.size() &&
               selected[static_cast<std::size_t>(p - 1)];
      if (chosen) {
        ++k;
        out.seclist.push_back(p);
      }
    }
    if (chosen) {
      levelT lev;
      lev.section = k;
      lev.level = levelcounter;
      lev.gridrow = r;
      lev.orglevel = r - 1;
      lev.levetag = g;
      lev.levelabel = r - 1 < arr.rownames.size() ? arr.rownames[r - 1] : QString();
      for (std::int32_t t = 1; t <= arr.numcolumns; ++t)
        if (taxonpresent(arr.arr[r][t])) includeset16(lev.taxa, t);
      out.levels.push_back(std::move(lev));
    }
    ++levelcounter;
  }
  out.numsections = k;
  return out;
}

QStringList duplicatedtaxa(const QStringList& names) {
  QStringList lines;
  for (qsizetype i = 1; i < names.size(); ++i)
    for (qsizetype j = 0; j < i; ++j)
      if (names[i] == names[j]) {
        lines << QStringLiteral("Taxon ") + names[i] + QStringLiteral(" duplicated");
        // Stopping at the first match gives one line per repeat: three equal names give two lines.
        break;
      }
  return lines;
}

void nullendemictaxa(Tlevellist& levels, std::int32_t n) {
  for (std::int32_t t = 1; t <= n; ++t) {
    // Counts changes of section, not levels, so five levels of one section still count as 1. This
    // needs the levels of a section to be adjacent.
    std::int32_t count = 0, last = -1;
    for (const levelT& lev : levels)
      if (inset16(t, lev.taxa) && lev.section != last) {
        ++count;
        last = lev.section;
      }
    if (count == 1)
      for (levelT& lev : levels) subtractfrom(lev.taxa, t);
  }
}

namespace {

// The level graph of the filling: each level points down to the next level
// of its section and to the lower side of each marker link it is the upper
// side of; up is the reverse.
struct Tlevelgraph {
  std::vector<std::vector<std::int32_t>> down, up;
  std::vector<std::int32_t> order;  // topological, upper levels first; short when cyclic
};

Tlevelgraph makelevelgraph(const Tlevellist& levels, const Tmarkerlinks* links) {
  const auto n = static_cast<std::int32_t>(levels.size());
  Tlevelgraph g;
  g.down.resize(static_cast<std::size_t>(n));
  g.up.resize(static_cast<std::size_t>(n));
  auto edge = [&](std::int32_t a, std::int32_t b) {
    g.down[static_cast<std::size_t>(a)].push_back(b);
    g.up[static_cast<std::size_t>(b)].push_back(a);
  };
  for (std::int32_t a = 0; a + 1 < n; ++a)
    if (levels[static_cast<std::size_t>(a + 1)].section == levels[static_cast<std::size_t>(a)].section)
      edge(a, a + 1);
  // Links with an end outside the list are ignored. A link given twice adds two to the indegree
  // and is taken off twice.
  if (links)
    for (const Tmarkerlink& l : *links)
      if (l.above >= 0 && l.above < n && l.below >= 0 && l.below < n) edge(l.above, l.below);
  std::vector<std::int32_t> indegree(static_cast<std::size_t>(n));
  for (std::int32_t a = 0; a < n; ++a)
    indegree[static_cast<std::size_t>(a)] = static_cast<std::int32_t>(g.up[static_cast<std::size_t>(a)].size());
  for (std::int32_t a = 0; a < n; ++a)
    if (indegree[static_cast<std::size_t>(a)] == 0) g.order.push_back(a);
  // order grows while it is read, hence the index. A level on or below a cycle never gets down to
  // indegree 0, which leaves order short.
  for (std::size_t i = 0; i < g.order.size(); ++i)
    for (std::int32_t b : g.down[static_cast<std::size_t>(g.order[i])])
      if (--indegree[static_cast<std::size_t>(b)] == 0) g.order.push_back(b);
  return g;
}

}  // namespace

bool rangethroughfill(Tlevellist& levels, const Tmarkerlinks* links) {
  const Tlevelgraph g = makelevelgraph(levels, links);
  const std::size_t n = levels.size();
  // A cycle gives no order in which to pass the taxa on; the levels are still unchanged at this
  // point.
  if (g.order.size() != n) return false;
  // Found at or above: a level's own taxa and those found at or above each
  // level directly above it; found at or below likewise downwards. A taxon
  // lies in the filled range of a level exactly when it is found both at or
  // above and at or below it.
  std::vector<setofbyte16> above(n), below(n);
  for (std::int32_t a : g.order) {
    const auto i = static_cast<std::size_t>(a);
    above[i] = levels[i].taxa;
    // Each level u directly above is already complete, so one step gathers the taxa of the whole
    // way up. A taxon in levels 1 and 3 of a section thus reaches level 2 from both sides and is
    // filled in there.
    for (std::int32_t u : g.up[i]) addtoset(above[i], above[static_cast<std::size_t>(u)]);
  }
  for (auto it = g.order.rbegin(); it != g.order.rend(); ++it) {
    const auto i = static_cast<std::size_t>(*it);
    below[i] = levels[i].taxa;
    for (std::int32_t d : g.down[i]) addtoset(below[i], below[static_cast<std::size_t>(d)]);
  }
  // The walk over the sections never reaches a last section of one level.
  std::size_t end = n;
  if (n >= 1 && (n == 1 || levels[n - 2].section != levels[n - 1].section)) end = n - 1;
  for (std::size_t i = 0; i < end; ++i) intersect(levels[i].taxa, above[i], below[i]);
  return true;
}

bool Tlevelorder::build(const Tlevellist& levels, const Tmarkerlinks* links) {
  const Tlevelgraph g = makelevelgraph(levels, links);
  const std::size_t n = levels.size();
  // Levels count from 0 here, so n bits are enough and 64 levels take one word.
  words_ = (n + 63) / 64;
  bits_.assign(n * words_, 0);
  if (g.order.size() != n) {
    bits_.clear();
    return false;
  }
  for (auto it = g.order.rbegin(); it != g.order.rend(); ++it) {
    const auto a = static_cast<std::size_t>(*it);
    std::uint64_t* row = bits_.data() + a * words_;
    row[a / 64] |= std::uint64_t{1} << (a % 64);
    // Going from the bottom up, the rows of the levels below are already complete. Row a ends with
    // the bits of a and of each level under it: levels 0, 1 and 2 of one section give 111, 110 and
    // 100 in binary.
    for (std::int32_t d : g.down[a]) {
      const std::uint64_t* other = bits_.data() + static_cast<std::size_t>(d) * words_;
      for (std::size_t w = 0; w < words_; ++w) row[w] |= other[w];
    }
  }
  return true;
}

}  // namespace vemra
