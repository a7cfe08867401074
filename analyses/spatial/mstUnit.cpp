/*
 * Configures the base histogram window for the spanning tree statistic through constructor
 * arguments alone; the class adds no behaviour of its own.
 */
#include "mstUnit.h"

namespace vemra {

TmstForm::TmstForm(QWidget* owner)
    : Tdistancehistogramform(owner, {Tdistancestatistic::spanningtree, QStringLiteral("Minimal Spanning Tree analysis"), QStringLiteral("minspan.html"), 10,
                                     {QStringLiteral("d"), QStringLiteral("m(d)"), QStringLiteral("m(d) 2.5%"),
                                      QStringLiteral("m(d) 97.5%"), QStringLiteral("m(d) mean")}}) {}

}  // namespace vemra
