/*
 * Tests a selection in a fixed order, row and column counts first and the group values last, and
 * returns the words of the first failure; an empty string lets the test go ahead.
 */
#include "twofactor.h"

#include <numerics/permutation.h>

namespace vemra {

QString twofactorrefusal(const Tmyarray& selection, std::int32_t minimumlevels, const QString& levelsmessage) {
  if (selection.numrows <= 2) return QStringLiteral("At least two rows required");
  if (selection.numgroups != 2) return QStringLiteral("Two group columns required");
  if (selection.numgroups1 < minimumlevels || selection.numgroups2 < minimumlevels) return levelsmessage;
  if (unknowngroup(selection, 1) || unknowngroup(selection, 2))
    return QStringLiteral("Group column can not contain unknown values");
  return {};
}

}  // namespace vemra
