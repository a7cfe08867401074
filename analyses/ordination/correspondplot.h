#pragma once
// The relay plot of correspondence analysis: the columns side by side in
// their order along axis 1, each a black base line with, for every row, a
// blue bar from the base line to a dot whose height is the row's relay index
// and whose length is 0.75 times the cell over the column's largest value.

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "correspond.h"

namespace vemra {

// Fills a cleared graph: viewport x 0..N + 1 and y 0..105 (0..2.1 logged),
// y title "Relay index" or "Log relay", the column names in relay order as
// the x category labels; x [1..M][1..N] the analysed table, names the
// column names. The caller updates the scale and renders.
void plotrelay(grcontext& g, const TarrayDD& x, const Tcarelay& relay, std::int32_t M, std::int32_t N,
               const QStringList& names, bool logged);

}  // namespace vemra
