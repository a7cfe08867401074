/*
 * Assembles the result markup by concatenation: a block for each of the first two groups, then one
 * for each test when there are at least two groups. Numbers pass through survivalnumber, so an
 * undefined quotient reads N/A.
 */
#include "survivaltexts.h"

#include <cmath>
#include <cstdint>

#include <numerics/numbertext.h>
#include <platform/markuptext.h>

namespace vemra {

namespace {

QString survivalnumber(double x, QChar decimalseparator) {
  if (!std::isfinite(x)) return QStringLiteral("N/A");
  return generalfloattext(x, 5, 2, decimalseparator);
}

// T is the total time and D the number of times with code 1. Times 2, 3 and 5 with codes 1, 0 and
// 1 give T = 10 and D = 2, so an average time of 3.33 and a hazard of 0.2.
QString survivalgrouptext(const Tsurvivalgroup& g, QChar sep) {
  double T = 0, D = 0;
  for (std::int32_t i = 1; i <= g.n; ++i) {
    T += g.times[i];
    if (g.codes[i] == 1) ++D;
  }
  return QStringLiteral("<b>") + markupname(g.name) + QStringLiteral("</b><br><b>Average time:</b><ind x=\"100\">") +
         survivalnumber(T / g.n, sep) + QStringLiteral("<ind x=\"200\"><b>Average hazard:</b><ind x=\"320\">") +
         survivalnumber(D / T, sep) + QStringLiteral("<br><br>");
}

QString survivaltesttext(const char* name, const Tsurvivaltest& test, QChar sep) {
  // A refusal replaces the whole block, so chi2 and p are not read.
  if (!test.refusal.isEmpty()) return "<b>" + test.refusal + "</b><br>";
  return "<b>" + QString::fromUtf8(name) + QStringLiteral("</b><br><b>chi<sup>2</sup>:</b><ind x=\"100\">") +
         survivalnumber(test.chi2, sep) + QStringLiteral("<ind x=\"200\"><b><i>p</i> (same):</b><ind x=\"320\">") +
         survivalnumber(test.p, sep) + QStringLiteral("<br><br>");
}

}  // namespace

QString survivaltext(const Tsurvival& s, QChar decimalseparator) {
  QString text;
  for (std::size_t m = 0; m < s.groups.size() && m < 2; ++m) text += survivalgrouptext(s.groups[m], decimalseparator);
  if (s.groups.size() >= 2) {
    text += survivaltesttext("Log rank test", s.logrank, decimalseparator);
    text += survivaltesttext("Wilcoxon test", s.wilcoxon, decimalseparator);
    text += survivaltesttext("Tarone-Ware test", s.taroneware, decimalseparator);
  }
  return text;
}

}  // namespace vemra
