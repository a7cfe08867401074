#pragma once
// The result text and the persona's note of the Mantel-Cochran window.

#include <QChar>
#include <QString>

#include "mantelcochran.h"

namespace vemra {

// The result text: chi2_MH, p, the common odds ratio and its 95 % limits
// with 5 significant digits, "N/A" for undefined values.
QString mantelcochrantext(const Tmantelcochran& m, QChar decimalseparator);

// The persona's note (4 significant digits): the pooled odds ratio and, when
// p is defined, whether it differs significantly from 1 (p < 0.05).
QString mantelcochrannote(const Tmantelcochran& m, QChar decimalseparator);

}  // namespace vemra
