/*
 * Builds the result table as markup, one line for each term; the three subject interactions carry
 * no test because they are the error terms, and the total has M - 1 degrees of freedom.
 */
#include "twowayrepmeastexts.h"

#include "anovatable.h"

namespace vemra {

QString twowayrepmeastext(const Ttwowayrepmeas& t) {
  const QString br = QStringLiteral("<br>");
  return anovaheader(false) + anovaterm(QStringLiteral("Factor A"), t.A) + anovatest(t.A, false) + br +
         anovaterm(QStringLiteral("Factor B"), t.B) + anovatest(t.B, false) + br +
         anovaterm(QStringLiteral("A x B"), t.AB) + anovatest(t.AB, false) + br +
         anovaterm(QStringLiteral("A x subj"), t.AS) + br + anovaterm(QStringLiteral("B x subj"), t.BS) + br +
         anovaterm(QStringLiteral("A x B x sub"), t.ABS) + br + anovatotal(QStringLiteral("Total"), t.sst, t.M - 1);
}

}  // namespace vemra
