/*
 * Builds the markup shown to the user by joining fixed fragments with formatted numbers. The
 * sphericity text has two parts that treat a variance-covariance matrix differently: Bartlett's
 * test is still given, after a warning, while the KMO part ends with a notice. The persona's note
 * depends only on the two counts passed in.
 */
#include "pcatexts.h"

#include <kit/document.h>

namespace vemra {

namespace {

QString textnumber(double x) { return myfloat(x, 5, 2); }

// A bold label, the tab stop at 150 pixels, the value and a line break.
QString line(const QString& label, double value) {
  return QStringLiteral("<b>") + label + QStringLiteral(":</b><ind x=\"150\">") + textnumber(value) +
         QStringLiteral("<br>");
}

}  // namespace

QString kmoverdict(double kmo) {
  // The limits are tested in rising order and the first that exceeds the value decides: 0.69 is
  // mediocre, 0.7 already good.
  if (kmo < 0.5) return QStringLiteral("unacceptable");
  if (kmo < 0.7) return QStringLiteral("mediocre");
  if (kmo < 0.8) return QStringLiteral("good");
  return QStringLiteral("excellent");
}

QString sphericitytext(const Tpcaresult& r) {
  QString s = QStringLiteral("<b>Bartletts\u00B4s sphericity test</b><br><br>");
  if (!r.correlation)
    s += QStringLiteral("Warning: Bartlett\u00B4s test on the var-covar matrix is unconventional, see the Vemra "
                        "manual<br>");
  s += line(QStringLiteral("Determinant"), r.determinant);
  // Bartlett's statistic uses the logarithm of the determinant, so the test is run only for a
  // positive one.
  if (r.determinant > 0.0) {
    const Tbartlett t = bartletttest(r);
    s += line(QStringLiteral("<i>chi2</i>"), t.chi2) + line(QStringLiteral("<i>df</i>"), t.df) +
         line(QStringLiteral("<i>p</i> (spherical)"), t.prob) + QStringLiteral("<br>");
  } else {
    s += QStringLiteral("<i>Non-positive determinant, could not compute Bartlett\u00B4s test</i><br><br>");
  }
  s += QStringLiteral("<b>Kaiser-Meyer-Olkin measure</b><br><br>");
  // Returning here means that r.kmo is read only for a correlation matrix.
  if (!r.correlation) return s + QStringLiteral("KMO on the var-covar matrix is not supported<br>");
  return s + QStringLiteral("<b><i>KMO</i>:</b><ind x=\"150\">") + textnumber(r.kmo) + QStringLiteral(" (\"") +
         kmoverdict(r.kmo) + QStringLiteral("\")<br><br>");
}

QString personanote(std::int32_t nb, std::int32_t nk) {
  // Converted once, as each count appears twice in the sentence.
  const QString b = QString::number(nb), k = QString::number(nk);
  return QStringLiteral("<i>Oltra says:</i> The first ") + b +
         (nb == 1 ? QStringLiteral(" eigenvalue is") : QStringLiteral(" eigenvalues are")) +
         QStringLiteral(" above the broken stick curve, suggesting that ") + b +
         QStringLiteral(" PCs are informative. ") + QStringLiteral("By the Kaiser-Guttman criterion, ") + k +
         QStringLiteral(" eigenvalues are ") + QStringLiteral("above the average, suggesting ") + k +
         QStringLiteral(" informative PCs. ") +
         QStringLiteral(" Both of these criteria are a little ad hoc - take them with a grain of salt.");
}

}  // namespace vemra
