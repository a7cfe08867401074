#include "divttestUnit.h"

#include <QVBoxLayout>

#include <kit/document.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/markuptext.h>

#include <vector>

#include "countlimits.h"
#include "divttest.h"

namespace vemra {

namespace {

std::vector<double> divttestvalues(const Tcolumn& column) {
  std::vector<double> values;
  for (std::int32_t i = 1; i <= column.nall; ++i)
    if (column.vec[i] != missingvalue) values.push_back(column.vec[i]);
  return values;
}

QString divttestnumber(double x) { return myfloat(x, 5, 2); }

// The index's two values and variances, then its test or the failure line.
QString divttestsection(const QString& symbol, double X1, double V1, double X2, double V2, const Tdivttest& t,
                        const QString& end) {
  QString s = QStringLiteral("<b><i>%1</i>:</b><ind x=\"100\">").arg(symbol) + divttestnumber(X1) +
              QStringLiteral("<ind x=\"200\"><b><i>%1</i>:</b><ind x=\"300\">").arg(symbol) + divttestnumber(X2) +
              QStringLiteral("<br>") + QStringLiteral("<b>Variance:</b><ind x=\"100\">") + divttestnumber(V1) +
              QStringLiteral("<ind x=\"200\"><b>Variance:</b><ind x=\"300\">") + divttestnumber(V2) +
              QStringLiteral("<br><br>");
  if (!t.refusal.isEmpty()) return s + t.refusal + QStringLiteral("<br><br>");
  return s + QStringLiteral("<b><i>t</i>:</b><ind x=\"100\">") + divttestnumber(t.t) + QStringLiteral("<br>") +
         QStringLiteral("<b>df:</b><ind x=\"100\">") + divttestnumber(t.df) + QStringLiteral("<br>") +
         QStringLiteral("<b><i>p</i>(same):</b><ind x=\"100\">") + divttestnumber(t.p) + end;
}

}  // namespace

TdivttestForm::TdivttestForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Diversity t tests"));
  resize(520, 420);
  results = new Tresultarea(this);
  testText = results->addtext(QStringLiteral("Diversity t tests"));
  testText->setmarkup(QStringLiteral("Computing ..."));
  buttons = new Tstandardbuttons(this, results, QStringLiteral("diversityttest.html"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addWidget(buttons);
}

void TdivttestForm::execute() {
  const TcolumnsP columns = fetchcolumns();
  if (!columns) return;
  if (columns->numcolumns != 2) {
    dialogs().showerror(QStringLiteral("Two columns must be selected"));
    return;
  }
  const Tcolumn& c1 = *columns->columnlist[0];
  const Tcolumn& c2 = *columns->columnlist[1];
  const std::vector<double> v1 = divttestvalues(c1), v2 = divttestvalues(c2);
  if (v1.size() < 3 || v2.size() < 3) {
    dialogs().showerror(QStringLiteral("At least three values must be given"));
    return;
  }
  const Tdivttestsample a = divttestsample(v1), b = divttestsample(v2);
  if (const QString refusal = divttestrefusal(a, b, largestsample(*columns)); !refusal.isEmpty()) {
    dialogs().showerror(refusal);
    return;
  }
  const QString text =
      QStringLiteral("<b>Shannon index</b><br><br><b>") + markupname(c1.name) + QStringLiteral("<ind x=\"200\"><b>") +
      markupname(c2.name) + QStringLiteral("</b><br>") +
      divttestsection(QStringLiteral("H"), a.H, a.VH, b.H, b.VH, divttest(a.H, a.VH, a.N, b.H, b.VH, b.N),
                      QStringLiteral("<br><br>")) +
      QStringLiteral("<b>Simpson index</b><br><br>") +
      divttestsection(QStringLiteral("D"), a.D, a.VD, b.D, b.VD, divttest(a.D, a.VD, a.N, b.D, b.VD, b.N),
                      QStringLiteral("<br>"));
  testText->setmarkup(text);
  show();
}

}  // namespace vemra
