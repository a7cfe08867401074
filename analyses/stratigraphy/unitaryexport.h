#pragma once
// The UA table of the unitary associations window as an SVG picture.

#include <QString>
#include <QStringList>

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

// The UA table as an SVG picture, one element a line ended by CR LF:
// headings[k - 1] and codes[u][k] of the taxon column k as shown (numuas UAs,
// headings.size() taxa), code 2 and 3 black squares (code 3 two diagonals
// with discontinuities), code 1 gray. Texts pass through TextToHTML.
QString uatablesvg(const QStringList& headings, const TarrayII& codes, std::int32_t numuas, bool discontinuities);

}  // namespace vemra
