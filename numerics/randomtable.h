#pragma once
// Random contingency tables with given margins.

#include <cstdint>

#include "arrays.h"

namespace vemra {

// Draws an nrow x ncol table of counts with row totals rowtot[1..nrow] and
// column totals coltot[1..ncol] from the multiple hypergeometric distribution
// (their distribution under independence), cell by cell from the conditional
// hypergeometric distributions, searching outward from the conditional mode
// (Patefield 1981, algorithm AS 159). Uniforms come from the runtime's own
// generator (runtimerandom.h), not the program's seeded one.
// key = false on the first call for a pair of margins: the margins are
// checked, total, nrowm = nrow - 1, ncolm = ncol - 1 and lnfact (lnfact[x + 1]
// = ln x!, at least total + 2 elements, allocated by the caller) are filled and
// key := true; later calls with key = true reuse them. work has at least ncol
// elements; table is allocated by the caller. fault := 0, or on failure
// 1 (nrow <= 1), 2 (ncol <= 1), 3 (a row total < 1), 4 (a column total < 1),
// 5 (total > 200000). The margins must have equal sums.
void randomtable(std::int32_t nrow, std::int32_t ncol, const TarrayI& rowtot, const TarrayI& coltot, TarrayI& work,
                 TarrayII& table, bool& key, std::int32_t& fault, std::int32_t& total, std::int32_t& nrowm,
                 std::int32_t& ncolm, TarrayD& lnfact);

}  // namespace vemra
