#pragma once
// The texts and table cells of the linear fit window: for one fitted pair
// the tabs "Statistics", "ANOVA" and "Residuals", the headers of the
// residual table and the cells of the prediction table; for all pairs the
// tab "Compare regressions". Numbers as myfloat
// writes them (general format, 5 significant digits, with the document's
// decimal separator); non-finite values as that format writes them.

#include <QChar>
#include <QString>
#include <QStringList>

#include "linfitcompute.h"

namespace vemra {

// "Ordinary Least Squares Regression", "RMA Regression", ...
QString linfitmethodtitle(Tlinfitmethod method);

// The "Statistics" text of fit f, pair the pair's name (already escaped for
// markup). The slope is called "a" and the intercept "b"; "N/A" stands for a
// bootstrap limit that could not be found. Empty for a pair not fitted.
QString linfitstatstext(const Tlinfit& f, const Tlinfitoptions& o, const QString& pair, QChar sep);

// The "ANOVA" text: SSreg = b sum x y through the origin, else the sum of
// squares about the mean; df = n - 1 through the origin, else n - 2; F =
// SSreg/(SSres/df) with p its upper tail on 1 and df degrees of freedom.
QString linfitanovatext(const Tlinfit& f, const Tlinfitoptions& o, const QString& pair, QChar sep);

// The "Residuals" text: standard error of estimate, Durbin-Watson and
// Breusch-Pagan statistics with their p ("Not available" when missing).
QString linfitresidualtext(const Tlinfit& f, QChar sep);

// The four headers of pair k's columns in the residual table: with one
// column "x", "y" (or "log10 x", "log10 y"), "Regr. y", "Residual"; with
// pairs the two column names (each after "log10 " under "Log-log"),
// "Regress.", "Residual".
QStringList linfitresidualheaders(const Tlinfitrun& run, const QString& xname, const QString& yname);

// The headers of the prediction table's columns 1..4 (1..8 under "Log-log").
QStringList linfitpredictionheaders(bool loglog);
// The cells of a prediction row's columns 1..4 (1..8 under "Log-log"): x by
// myfloat(x, 6, 2), the prediction and its limits by floattostr (under
// "Log-log" all by myfloat(., 6, 2), then x, 10^y, 10^lo, 10^hi); an
// undefined prediction shows x and empty cells.
QStringList linfitpredictioncells(const Tlinfitforecast& m, bool loglog, QChar sep);

// The text of the tab "Compare regressions", numbers in the general format
// with 5 digits ("N/A" where not finite).
QString compareslopestext(const Tslopecomparison& comparison, QChar decimalseparator);

}  // namespace vemra
