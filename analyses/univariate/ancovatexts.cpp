/*
 * Builds the ANCOVA result markup as one string: a table joined from the anovatable helpers, then
 * the slope test as label and value lines.
 */
#include "ancovatexts.h"

#include <kit/resulttables.h>

#include "anovatable.h"

namespace vemra {

QString ancovatext(const Tancova& a) {
  const auto test = [](const char* label, double value) {
    return QStringLiteral("<b>") + QString::fromLatin1(label) + QStringLiteral("</b><ind x=\"100\">") +
           statistictext(value, 4) + QStringLiteral("<br>");
  };
  // The critical F column is left out of both the header and the test cells, so the two false
  // arguments must change together.
  return QStringLiteral("<b>Test for equal means, adjusted for covariate</b><br><br>") + anovaheader(false) +
         anovaterm(QStringLiteral("Adj. mean"), a.means) + anovatest(a.means, false) + QStringLiteral("<br>") +
         anovaterm(QStringLiteral("Adj. error"), a.error) + QStringLiteral("<br>") +
         anovatotal(QStringLiteral("Adj. total"), a.adjtotal, a.N - 2) + QStringLiteral("<br><br>") +
         QStringLiteral("<b>Homogeneity (equality) of slopes:</b><br>") + test("<i>F</i> :", a.slopes.f) +
         test("<i>p</i> (same)", a.slopes.p);
}

}  // namespace vemra
