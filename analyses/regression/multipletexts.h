#pragma once
// The text and table of the "Multiple linear regression" window: the
// "Statistics" markup (dependent, N, multiple R, R^2 and adjusted R^2, the
// ANOVA's F test) and the coefficient table of "Numbers". Numbers in the
// general format with 5 significant digits ("N/A" for a value the data leave
// undefined) and the decimal separator given.

#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "multiplereg.h"

namespace vemra {

// The "Statistics" markup of r; dependent the dependent column's name. A
// negative R^2 shows its multiple R as "NA".
QString multiplestatstext(const Tmultipleresult& r, const QString& dependent, QChar separator);

// The coefficient table: a header row, then "Constant" and each independent
// (named by colnames[1..p]) with coefficient, standard error, t, p and the
// squared simple correlation (empty for the constant).
std::vector<QStringList> multipletable(const Tmultipleresult& r, const QStringList& colnames, QChar separator);

// The cells coefficient, SE, t, p and (except for the constant) r2, each
// written by `number`.
QStringList coefficientcells(const Tcoefstat& c, bool constant, const std::function<QString(double)>& number);

}  // namespace vemra
