#include "twowaypermanovaUnit.h"

#include <QSpinBox>

#include <kit/backgroundtask.h>
#include <kit/distancechoice.h>
#include <kit/distancecombo.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/markuptext.h>

#include "twofactor.h"
#include "twowaypermanova.h"

namespace vemra {

namespace {

// The first check of the selection that fails, or nothing.
QString twowaypermanovarefusal(const Tmyarray& a) {
  QString refusal = twofactorrefusal(a, 2, QStringLiteral("At least two levels required for each factor"));
  if (refusal.isEmpty() && filledcells(a) >= a.numrows)
    refusal = QStringLiteral("No replication, not supported");
  return refusal;
}

// A number of the table: the general format with `precision` significant
// digits in the locale's format.
QString tablenumber(double x, int precision) { return generalfloattext(x, precision, 2, localedecimalseparator()); }

// One line of the table: the bold label, then the fields at their tab stops
// (as many as given).
QString tableline(const QString& label, const QStringList& fields) {
  static const char* const stops[] = {"100", "180", "220", "320", "400"};
  QString line = QStringLiteral("<b>") + label + QStringLiteral("</b>");
  for (qsizetype f = 0; f < fields.size(); ++f)
    line += QStringLiteral("<ind x=\"%1\">").arg(QLatin1String(stops[f])) + fields[f];
  return line + QStringLiteral("<br>");
}

// An effect's fields: "N/A" for a mean square without degrees of freedom and
// for an F and p not formed.
QStringList effectfields(const Tpermanovasource& s, int pprecision) {
  const QString na = QStringLiteral("N/A");
  return {tablenumber(s.SS, 6), QString::number(s.df), s.df > 0 ? tablenumber(s.MS, 5) : na,
          s.tested ? tablenumber(s.F, 5) : na, s.tested ? tablenumber(s.p, pprecision) : na};
}

// The result text of a test: the table of sources in the locale's number
// format (the document's decimal setting does not apply), the factors named
// by the group columns' names.
QString twowaypermanovatext(const Ttwowaypermanova& r, const QString& nameA, const QString& nameB) {
  return QStringLiteral("<b>Two-way PERMANOVA</b><br><br><b>Permutation <i>N</i>:</b><ind x=\"100\">") +
         QString::number(r.N) +
         QStringLiteral("<br><br><b>Source<ind x=\"100\">Sum of sqrs<ind x=\"180\">df<ind x=\"220\">"
                        "Mean square<ind x=\"320\"><i>F</i><ind x=\"400\"><i>p</i></b><br>") +
         tableline(markupname(nameA), effectfields(r.A, 5)) +
         tableline(markupname(nameB), effectfields(r.B, 6)) +
         tableline(QStringLiteral("Interaction"), effectfields(r.AB, 5)) +
         tableline(QStringLiteral("Residual"), {tablenumber(r.residual.SS, 6), QString::number(r.residual.df),
                                                tablenumber(r.residual.MS, 5)}) +
         tableline(QStringLiteral("Total"), {tablenumber(r.total.SS, 5), QString::number(r.total.df)});
}

}  // namespace

TtwowaypermanovaForm::TtwowaypermanovaForm(QWidget* owner)
    : Tpermutationwindow(owner, {QStringLiteral("Two-way PERMANOVA"), {700, 330},
                                 QStringLiteral("permanova-twoway.html"), 1, 1000000, false, twowaypermanovarefusal}) {
  // The table's header labels sit 40 to 100 pixels apart: a point smaller
  // than the other result texts, so that each fits before its tab stop.
  QFont small = summaryText->font();
  small.setPointSizeF(small.pointSizeF() - 1);
  summaryText->setFont(small);
  finishframe();
}

void TtwowaypermanovaForm::compute() {
  if (!arr || busy->processing()) return;
  const Tdistanceitem item = corrCombo->item();
  const std::int32_t N = nNumber->value();
  const Tmixedchoice mixed = askmixed(item, arr->datatypes, 1, this).at(0);
  task->startreporting(
      [selection = std::make_shared<const Tmyarray>(*arr), item, N, mixed](const Tbackgroundtask::Treporter& reporter) {
        reporter.progress(0);
        return twowaypermanova(*selection, item, N, mixed, [&reporter](int percent) { reporter.progress(percent); });
      },
      [this](const Ttwowaypermanova& result) {
        showbuildfailures(result.warnings, result.refusal);
        if (!result.refusal.isEmpty()) return;
        summaryText->setmarkup(twowaypermanovatext(result, arr->group1name, arr->group2name));
      });
}

}  // namespace vemra
