/*
 * Configures the shared distance-histogram window for the distances between all pairs of points,
 * with 100 bins by default and its own caption, help page and column headers.
 */
#include "corrlengthUnit.h"

namespace vemra {

TcorrlengthForm::TcorrlengthForm(QWidget* owner)
    : Tdistancehistogramform(owner, {Tdistancestatistic::pairs, QStringLiteral("Correlation length analysis"), QStringLiteral("corrlength.html"), 100,
                                     {QStringLiteral("d"), QStringLiteral("f(d)"), QStringLiteral("f(d) 2.5%"),
                                      QStringLiteral("f(d) 97.5%"), QStringLiteral("f(d) mean")}}) {}

}  // namespace vemra
