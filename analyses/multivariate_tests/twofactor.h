#pragma once
// What the two-factor tests (two-way ANOSIM with and without replication,
// two-way PERMANOVA) share: the checks of their selection, factor A being the
// first group column and factor B the second.

#include <QString>

#include <cstdint>

#include <numerics/records.h>

namespace vemra {

// The first of the shared checks that fails, or nothing: at most two rows
// ("At least two rows required"), not exactly two group columns ("Two group
// columns required"), a factor with fewer than `minimumlevels` levels
// (`levelsmessage`), an unknown ("?") group in either column ("Group column
// can not contain unknown values").
QString twofactorrefusal(const Tmyarray& selection, std::int32_t minimumlevels, const QString& levelsmessage);

}  // namespace vemra
