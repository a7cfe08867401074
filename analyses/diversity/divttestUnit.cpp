/*
 * Compares two selected columns by the Shannon and Simpson indices and shows both t tests as
 * marked-up text. execute checks the selection, copies what the run needs into one input struct
 * and hands it to the background task, where divttestrun builds the text without touching a
 * widget. A refusal of the samples leaves no text at all, while a zero variance replaces only the
 * t, df and p of the index concerned.
 */
#include "divttestUnit.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/dialogs.h>
#include <platform/markuptext.h>

#include <vector>

#include "countlimits.h"
#include "divttest.h"

namespace vemra {

namespace {

// Zeros and negative values are kept, so they count towards the three values execute asks for,
// although they hold no individuals. The cells 5, missing, 0, 7 give three values.
std::vector<double> divttestvalues(const Tcolumn& column) {
  std::vector<double> values;
  for (std::int32_t i = 1; i <= column.nall; ++i)
    if (column.vec[i] != missingvalue) values.push_back(column.vec[i]);
  return values;
}

// The index's two values and variances, then its test or the failure line;
// numbers as myfloat(x, 5, 2) writes them with the separator given.
QString divttestsection(const QString& symbol, double X1, double V1, double X2, double V2, const Tdivttest& t,
                        const QString& end, QChar separator) {
  const auto number = [separator](double x) { return generalfloattext(x, 5, 2, separator); };
  QString s = QStringLiteral("<b><i>%1</i>:</b><ind x=\"100\">").arg(symbol) + number(X1) +
              QStringLiteral("<ind x=\"200\"><b><i>%1</i>:</b><ind x=\"300\">").arg(symbol) + number(X2) +
              QStringLiteral("<br>") + QStringLiteral("<b>Variance:</b><ind x=\"100\">") + number(V1) +
              QStringLiteral("<ind x=\"200\"><b>Variance:</b><ind x=\"300\">") + number(V2) +
              QStringLiteral("<br><br>");
  // The indices and variances are still shown when the test fails. Columns 5, 0, 0 and 8, 0, 0 get
  // this far: each has one taxon, so H and its variance are 0 and the Shannon test has nothing to
  // divide by.
  if (!t.refusal.isEmpty()) return s + t.refusal + QStringLiteral("<br><br>");
  return s + QStringLiteral("<b><i>t</i>:</b><ind x=\"100\">") + number(t.t) + QStringLiteral("<br>") +
         QStringLiteral("<b>df:</b><ind x=\"100\">") + number(t.df) + QStringLiteral("<br>") +
         QStringLiteral("<b><i>p</i>(same):</b><ind x=\"100\">") + number(t.p) + end;
}

// What the run takes: the values of the two columns with their names.
struct Tdivttestinput {
  std::vector<double> values1, values2;
  QString name1, name2;
  // Used only for the check against the largest number of individuals that can be counted.
  double largestindividuals = 0;
  // Taken when the run starts, so the formatting in the worker doesn't have to ask for it.
  QChar separator;
};

// The text of both tests, or the refusal of the two samples.
struct Tdivttestrun {
  QString text;
  QString refusal;
};

Tdivttestrun divttestrun(const Tdivttestinput& in) {
  const Tdivttestsample a = divttestsample(in.values1), b = divttestsample(in.values2);
  Tdivttestrun run;
  // The samples are computed first because the check needs their N. A column of zeros has N = 0
  // and NaN proportions, and it is refused here before those reach a test or the text.
  run.refusal = divttestrefusal(a, b, in.largestindividuals);
  if (!run.refusal.isEmpty()) return run;
  run.text = QStringLiteral("<b>Shannon index</b><br><br><b>") + markupname(in.name1) +
             QStringLiteral("<ind x=\"200\"><b>") + markupname(in.name2) + QStringLiteral("</b><br>") +
             divttestsection(QStringLiteral("H"), a.H, a.VH, b.H, b.VH, divttest(a.H, a.VH, a.N, b.H, b.VH, b.N),
                             QStringLiteral("<br><br>"), in.separator) +
             QStringLiteral("<b>Simpson index</b><br><br>") +
             divttestsection(QStringLiteral("D"), a.D, a.VD, b.D, b.VD, divttest(a.D, a.VD, a.N, b.D, b.VD, b.N),
                             QStringLiteral("<br>"), in.separator);
  return run;
}

}  // namespace

TdivttestForm::TdivttestForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // The window deletes itself when closed, so a pointer to it must not be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Diversity t tests"));
  resize(520, 420);
  // The order of construction matters: the buttons take the result area, the busy state takes
  // their Close button, and the task takes the busy state.
  results = new Tresultarea(this);
  testText = results->addtext(QStringLiteral("Diversity t tests"));
  testText->setmarkup(QStringLiteral("Computing ..."));
  buttons = new Tstandardbuttons(this, results, QStringLiteral("diversityttest.html"));
  busy = new Tbusystate(this, {buttons->closeButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
}

void TdivttestForm::execute() {
  const TcolumnsP columns = fetchcolumns();
  if (!columns) return;
  if (columns->numcolumns != 2) {
    dialogs().showerror(QStringLiteral("Two columns must be selected"));
    return;
  }
  // These references are valid only while columns is held, so the values and names are copied into
  // the input before the run starts.
  const Tcolumn& c1 = *columns->columnlist[0];
  const Tcolumn& c2 = *columns->columnlist[1];
  // The braces fill the fields by position, so this list must follow the order in which
  // Tdivttestinput declares them.
  Tdivttestinput input{divttestvalues(c1), divttestvalues(c2), c1.name, c2.name, largestsample(*columns),
                       decimalseparator()};
  if (input.values1.size() < 3 || input.values2.size() < 3) {
    dialogs().showerror(QStringLiteral("At least three values must be given"));
    return;
  }
  // The input is moved into the task's own function, which leaves the run independent of the
  // selection and of this call's local variables.
  task->start([input = std::move(input)] { return divttestrun(input); },
              [this](Tdivttestrun& run) {
                // When showrunboxes returns false, the text is left as it was and this hand-back
                // doesn't show the window.
                if (!showrunboxes({}, run.refusal)) return;
                testText->setmarkup(run.text);
                show();
              });
}

}  // namespace vemra
