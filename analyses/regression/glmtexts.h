#pragma once
// The statistics text and the plot title of the generalized linear model window.

#include <QChar>
#include <QString>

#include "glm.h"

namespace vemra {

// The "Statistics" markup of a converged fit; a value that the fit leaves
// undefined (the log likelihood and G of an exact Normal fit, phi = 0) reads
// "N/A".
QString glmtext(const Tglmfit& f, const Tglmmodel& m, QChar separator);

// The plot's title, the fitted curve written by link: "y = 1.5x+2",
// "y = 1/(...)", "y = exp(...)", "y = exp(...) / (1+exp(...))".
QString glmtitle(const Tglmfit& f, Tglmlink link, QChar separator);

}  // namespace vemra
