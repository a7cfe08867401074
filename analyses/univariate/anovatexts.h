#pragma once
// The texts of the several-sample tests window's "One-way ANOVA" and
// "Kruskal-Wallis" tabs, in the program's result markup, with the numbers
// written with the decimal separator the window took from the document.

#include <QChar>
#include <QString>

#include "kruskal.h"
#include "oneway.h"

namespace vemra {

QString anovatext(const Tonewayanova& a, QChar decimalseparator);
QString kruskaltext(const Tkruskal& r, QChar decimalseparator);

}  // namespace vemra
