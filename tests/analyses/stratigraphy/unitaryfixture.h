#pragma once
// Small presence/absence selections for the unitary associations tests: one
// row per sample with its section label, sample name and taxon values.

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "numerics/records.h"

namespace vemra {

struct Tunitaryrow {
  QString section;
  QString name;
  std::vector<double> values;
};

inline Tmyarray unitaryarray(const std::vector<Tunitaryrow>& rows, const QStringList& taxa) {
  Tmyarray a;
  a.numrows = static_cast<std::int32_t>(rows.size());
  a.numcolumns = static_cast<std::int32_t>(taxa.size());
  a.numgroups = 1;
  a.colnames = taxa;
  a.arr.setlength(a.numrows + 1, a.numcolumns + 1);
  a.group1nums.setlength(a.numrows + 1);
  for (std::int32_t r = 1; r <= a.numrows; ++r) {
    const Tunitaryrow& row = rows[static_cast<std::size_t>(r - 1)];
    a.rownames << row.name;
    if (!a.group1names.contains(row.section)) a.group1names << row.section;
    a.group1nums[r] = static_cast<std::int32_t>(a.group1names.indexOf(row.section) + 1);
    for (std::int32_t t = 1; t <= a.numcolumns; ++t) a.arr[r][t] = row.values[static_cast<std::size_t>(t - 1)];
  }
  a.numgroups1 = static_cast<std::int32_t>(a.group1names.size());
  return a;
}

// A random presence/absence table with stratigraphic structure: each taxon
// lives over a random span of a time scale of `ages` steps; each section
// samples `levels` random ages (youngest first) and finds each taxon living
// there with probability 0.7, its span shifted in that section by up to
// `jitter` steps. Drawn from a fixed linear congruential sequence.
inline Tmyarray unitaryrandomtable(std::uint32_t seed, std::int32_t taxa, std::int32_t sections, std::int32_t levels,
                            std::int32_t ages, std::int32_t jitter) {
  std::uint32_t state = seed;
  auto draw = [&](std::int32_t n) {
    state = state * 1664525u + 1013904223u;
    return static_cast<std::int32_t>((state >> 8) % static_cast<std::uint32_t>(n));
  };
  std::vector<std::int32_t> first(static_cast<std::size_t>(taxa)), last(static_cast<std::size_t>(taxa));
  for (std::int32_t t = 0; t < taxa; ++t) {
    const std::int32_t a = draw(ages), b = draw(ages);
    first[static_cast<std::size_t>(t)] = std::min(a, b);
    last[static_cast<std::size_t>(t)] = std::max(a, b);
  }
  std::vector<Tunitaryrow> rows;
  QStringList names;
  for (std::int32_t t = 0; t < taxa; ++t) names << QStringLiteral("t%1").arg(t + 1);
  for (std::int32_t s = 0; s < sections; ++s) {
    std::vector<std::int32_t> at;
    for (std::int32_t l = 0; l < levels; ++l) at.push_back(draw(ages));
    std::sort(at.begin(), at.end(), std::greater<>());
    for (std::int32_t l = 0; l < levels; ++l) {
      Tunitaryrow row{QStringLiteral("S%1").arg(s + 1), QStringLiteral("s%1_%2").arg(s + 1).arg(l + 1), {}};
      for (std::int32_t t = 0; t < taxa; ++t) {
        const std::int32_t age = at[static_cast<std::size_t>(l)];
        // Each section sees a taxon's span shifted a little (diachronism).
        const std::int32_t shift = draw(2 * jitter + 1) - jitter;
        const bool living = age >= first[static_cast<std::size_t>(t)] + shift && age <= last[static_cast<std::size_t>(t)] + shift;
        row.values.push_back(living && draw(10) < 7 ? 1 : 0);
      }
      rows.push_back(std::move(row));
    }
  }
  return unitaryarray(rows, names);
}

}  // namespace vemra
