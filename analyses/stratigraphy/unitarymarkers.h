#pragma once
// The two user tables of the unitary associations analysis: hard taxon
// superpositions and marker beds, read from their grid rows, and the marker
// beds placed among the sample levels and turned into marker links.

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "unitarylevels.h"

namespace vemra {

// A table's cells below its heading row: rows[r - 1][c] is grid cell (c, r).
using Ttablerows = std::vector<QStringList>;
// Cell c (from 0) of row r (from 0); empty past the end of the row.
QString tablecell(const Ttablerows& rows, std::size_t r, int c);

struct hardsupertaxT {
  QString abovetaxon;
  QString belowtaxon;
};

struct markerT {
  QString abovesample;
  QString belowsample;
  QString markername;
  std::int32_t abovelevel = -1;     // level above the bed, -1 when none
  std::int32_t belowlevel = 99999;  // level below the bed, 99999 when none
};

// The value that marks a hard superposition in the superposition matrix.
inline constexpr std::int32_t hardsuperposition = 2147483647;

// Records of the rows up to the last one with both cells filled.
std::vector<hardsupertaxT> readhardsuperpositions(const Ttablerows& rows);
// The number (from 1) of the first taxon of that name, 0 when no taxon has it.
std::int32_t taxonnumber(const QStringList& names, const QString& name);

// Records of the rows up to the last one naming a sample below or above;
// none when no row does.
std::optional<std::vector<markerT>> setupmarkers(const Ttablerows& rows);

// Places each marker among the levels and links the upper side of each
// marker with the lower side of every other marker of the same name. A
// marker that cannot be placed stops the placing: its message is returned in
// `refusal` and no link is made.
struct Tmarkerlinkresult {
  Tmarkerlinks links;
  QString refusal;
};
Tmarkerlinkresult makemarkerlinklist(std::vector<markerT>& markers, const Tlevellist& levels);

}  // namespace vemra
