#pragma once
// The texts and tables of the "Multivariate linear regression" window: the
// "Statistics" markup (overall R^2 and MSE, then the MANOVA, or "FAILED"
// where it could not be found) and the three "Numbers" tables. Numbers in
// the general format ("N/A" for a value the data leave undefined) with the
// decimal separator given.

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

#include "linmultivar.h"

namespace vemra {

// The "Statistics" markup of r: 4 significant digits.
QString multivarstatstext(const Tmultivarresult& r, QChar separator);

// The "Numbers" tables: 0 "Slopes and intercepts", 1 "Residuals",
// 2 "Predictions"; rows of cells with 5 significant digits, names as given.
// A row without x shows "?" and empty cells.
std::vector<QStringList> multivartable(const Tmultivarresult& r, const QStringList& colnames, int table,
                                       QChar separator);

}  // namespace vemra
