#pragma once
// Fisher's exact test for an r x c table of counts by the network algorithm
// of Mehta and Patel (1983), in the form published as FEXACT (Mehta and
// Patel, ACM TOMS Algorithm 643, 1986; Clarkson, Fan and Joe 1993).

#include <QString>

#include <cstdint>

#include "arrays.h"

namespace vemra {

// table[i][j], i = 1..nrow, j = 1..ncol: the counts (read only); ldtabl is the
// caller's row capacity (callers pass nrow). On success prt := the probability
// of the observed table given both margins and pre := the p value, the total
// probability of the tables with these margins that are not more probable
// than the observed one (within a relative tolerance of 3.45254e-7 in the
// logarithm); error and message are not touched. On failure error := true and
// message := the reason (no message box; the caller shows it).
// Tables above the limits (more than 40 cells, more than 6 cells with a total
// above 120, or a total above 5000) are refused with "Table too large for
// Fisher´s exact test".
// expect, percnt, emin: with expect > 0, a subtable whose smallest expected
// count exceeds emin and in which at least percnt per cent of the cells have
// expected counts of at least expect is evaluated by the chi-square
// approximation; callers pass expect = -1 (exact throughout).
// position is working storage of the node store; pass any variable.
// The workspace belongs to the call (about 145 MB of address space for the
// path store, touched only as far as the network grows) and to the calling
// thread (about 7 MB of key tables, kept between its calls), so calls on
// different threads may run concurrently. Path multiplicities are counted in
// doubles: in 32-bit integers they overflow on some 5 x 8 tables with total
// 120 and give a wrong p.
// The network is walked with stop points (checkinterrupt, interrupt.h) every
// few hundred nodes.
void fisherexact(std::int32_t nrow, std::int32_t ncol, const TarrayII& table, std::int32_t ldtabl, double expect,
                 double percnt, double emin, double& prt, double& pre, QString& message, bool& error,
                 std::int32_t& position);

}  // namespace vemra
