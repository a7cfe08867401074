#pragma once
// The NEXUS file of the parsimony window ("Save Nexus file"): the character
// matrix as a data block and, once a search has run, the kept trees as a
// trees block with a translate table. Lines end in CR LF; the caller writes
// the text with writedatafile.

#include <QString>
#include <QStringList>

#include <cstdint>

#include <numerics/arrays.h>
#include <numerics/trees.h>

namespace vemra {

// The state symbols of the matrix: states 0 to 9 as digits, 10 to 31 as the
// letters A to V (declared in the format line's symbols list when used).
inline constexpr const char* parsimonysymbols = "0123456789ABCDEFGHIJKLMNOPQRSTUV";

// The Newick text of a subtree of a stored-form tree: an inner node writes
// "(" left "," right ")", a leaf its taxon number, and every node ":" and its
// branch length in the general format with 3 significant digits (2 exponent
// digits when scientific) and "." as decimal separator.
QString parsimonynewick(const nodeT* node);

// The whole file. data: the selection as fetched, rows 1..rows (taxa) and
// columns 1..columns (characters), each cell truncated to its state or "?"
// when missing, a blank after every fifth character. Names are quoted where
// needed (newicklabel). forest: the kept trees with their branch lengths
// computed, or nullptr when no search has run since the matrix was taken
// (then only the data block and "end;" are written).
QString parsimonynexustext(const TarrayDD& data, std::int32_t rows, std::int32_t columns,
                           const QStringList& rownames, const Ttreelist* forest);

}  // namespace vemra
