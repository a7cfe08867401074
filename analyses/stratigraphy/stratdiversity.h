#pragma once
// Taxonomic richness, origination and extinction through the levels of an
// occurrence table (levels by taxa, youngest level in the first row).
// Level k (1..M) is row M - k + 1, so level 1 is the oldest, the last row.
//
// Methods:
// - simple: counts of taxa first (last) found at a level, optionally as a
//   proportion of the level's taxa, or Foote's (2000) boundary-crosser
//   rates ln((Nbt + NFt) / Nbt) and ln((Nbt + NbL) / Nbt);
// - three-timer (Alroy 2008): two-timer / three-timer ratios, corrected by
//   a local sampling term s / (s + part-timers);
// - gap-filler (Alroy 2014): (part-timers + two-timers) /
//   (gap-fillers + part-timers + three-timers).
// Undefined values hold missingvalue (2147483647).

#include <cstdint>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

enum class Tdivmethod { simple, threetimer, gapfiller };
enum class Tdivmetric { counts, ratios, rates };

struct Tdiversityoptions {
  bool rangethrough = true;  // fill each taxon's range between its first and last level
  bool endpoint = false;     // weights 1, 1/2, 1/3 by the neighbours a taxon is found at
  Tdivmethod method = Tdivmethod::simple;
  Tdivmetric metric = Tdivmetric::ratios;
};

// The three series, [1..M], missingvalue where undefined.
struct Tdiversityseries {
  TarrayD richness, orig, extinct;
};

// The series of the M x N table `a` (cells > 0 and not missing are
// occurrences). "counts" is only combined with the simple method; given with
// another method it is taken as "ratios".
Tdiversityseries stratdiversity(const Tmyarray& a, const Tdiversityoptions& o);

}  // namespace vemra
