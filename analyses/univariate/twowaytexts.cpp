/*
 * Builds the result text of the two-way analysis as one markup string: title, table, and variance
 * components where they apply. The design and the balance flag decide which rows and closing parts
 * appear.
 */
#include "twowaytexts.h"

#include <kit/resulttables.h>
#include <platform/markuptext.h>

#include "anovatable.h"

namespace vemra {

QString twowaytext(const Ttwowayanova& t, const QString& aname, const QString& bname) {
  // Indexed by the value of the design, so the order must match the enumerators of Ttwowaydesign.
  static const char* const titles[] = {"FIXED-EFFECTS TWO-WAY ANOVA", "RANDOM-EFFECTS TWO-WAY ANOVA",
                                       "FIXED-EFFECTS NESTED ANOVA", "RANDOM-EFFECTS NESTED ANOVA"};
  const bool nested = nesteddesign(t.design);
  const QString a = markupname(aname), b = markupname(bname);
  QString s = QStringLiteral("<b>") + QString::fromLatin1(titles[static_cast<int>(t.design)]);
  if (!t.balanced) s += QStringLiteral(" (unbalanced, Model II)");
  s += QStringLiteral("</b><br><br>") + anovaheader(true);
  s += anovaterm(a, t.A) + anovatest(t.A, true) + QStringLiteral("<br>");
  // In a nested design B is titled within A, so factors "drug" and "rat" give "rat(drug)", and the
  // interaction row below is dropped.
  s += anovaterm(nested ? b + QStringLiteral("(") + a + QStringLiteral(")") : b, t.B) + anovatest(t.B, true) +
       QStringLiteral("<br>");
  if (!nested) s += anovaterm(QStringLiteral("Interaction"), t.AB) + anovatest(t.AB, true) + QStringLiteral("<br>");
  s += anovaterm(QStringLiteral("Within"), t.E) + QStringLiteral("<br>") +
       anovatotal(QStringLiteral("Total"), t.sst, t.M - 1) + QStringLiteral("<br>");
  // The nested random-effects design also ends here, without variance components.
  if (t.design != Ttwowaydesign::randomeffects) return s;
  if (!t.balanced)
    return s + QStringLiteral("<br>Unbalanced design (unequal N), components of variance not available<br>");
  const auto component = [](const QString& name, double v) {
    return QStringLiteral("<b>Var(") + name + QStringLiteral("):</b><ind x=\"150\">") + statistictext(v, 6) +
           QStringLiteral("<br>");
  };
  // The error component is the within mean square itself, while the other three are read from
  // their own fields.
  return s + QStringLiteral("<br><b>Components of variance:</b><br>") + component(a, t.varA) + component(b, t.varB) +
         component(a + QStringLiteral(" x ") + b, t.varAB) + component(QStringLiteral("error"), t.E.ms);
}

}  // namespace vemra
