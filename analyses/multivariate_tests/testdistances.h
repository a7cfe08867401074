#pragma once
// The distances the distance-based tests build, with the words a failed
// build gives for the window to show, and the results of the pairwise tests
// of one-way ANOSIM and PERMANOVA.

#include <QStringList>

#include <cstdint>
#include <vector>

#include <numerics/distancechoices.h>
#include <numerics/pairwise.h>
#include <numerics/records.h>

namespace vemra {

// The pairs tested, and the words of the boxes their distance builds give
// (the groups a "Mixed" build dropped, then a failed build's words), which
// the window shows once the pairs computed are in. A failed build ends the
// tests, leaving that pair and the rest not computed.
struct Tpairtests {
  Tpairwise pairs;
  QStringList warnings;
};

struct Ttestdistances {
  TarrayDD d;            // [1..M][1..M]
  QStringList warnings;  // the words of the groups a "Mixed" build dropped
  QString refusal;       // the failed build's words; empty when d was built
};

// The distances between all rows of the selection (buildchosen, distance
// form); the refusal "Error in distance computation" for a failure without
// words of its own.
Ttestdistances buildtestdistances(Tdistanceitem item, const Tmyarray& selection, const Tmixedchoice& mixed);

// The distances between the selection's rows listed (buildchosenrows,
// distance form); false when the build failed, its words then added to
// warnings.
bool buildpairdistances(Tdistanceitem item, const Tmyarray& selection, const std::vector<std::int32_t>& rows,
                        const Tmixedchoice& mixed, TarrayDD& d, QStringList& warnings);

}  // namespace vemra
