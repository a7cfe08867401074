#include "twowayanosimNorepUnit.h"

#include "twofactor.h"
#include "twowayanosimnorep.h"

namespace vemra {

namespace {

// The checks of the selection: those of every two-factor test with three
// levels at least, then one row for each combination of levels (as many rows
// as combinations is not enough: one combination twice and another never
// would leave a level matrix without its row).
QString noreprefusal(const Tmyarray& a) {
  QString refusal = twofactorrefusal(a, 3, QStringLiteral("At least 3 levels required for each factor"));
  if (refusal.isEmpty() && !onerowpercombination(a))
    refusal = QStringLiteral("There must be one row for each group combination");
  return refusal;
}

}  // namespace

TtwowayanosimNorepForm::TtwowayanosimNorepForm(QWidget* owner)
    : Ttwowayanosimwindow(owner, {QStringLiteral("Two-way ANOSIM without replication"),
                                  QStringLiteral("two-way-anosim-without-replication.html"),
                                  QStringLiteral("Two-way ANOSIM without replicates"), 1, 1000000, true, noreprefusal,
                                  twowayanosimnorep}) {}

}  // namespace vemra
