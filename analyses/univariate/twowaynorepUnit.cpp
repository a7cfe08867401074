/*
 * Formats the table of a two-way ANOVA without replication and shows it in a window of its own.
 * execute() hands the formatter noreptext to runrowscolumns together with a callback, and the
 * callback puts the finished text into the window and shows it. The formatter uses no widget,
 * which keeps all access to the window in the callback.
 */
#include "twowaynorepUnit.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <kit/backgroundtask.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/markuptext.h>

#include "rowscolumnswindow.h"

namespace vemra {

namespace {

// The table of the two factors with its F tests.
QString noreptext(const Trowscolumns& split, QChar separator) {
  const Tnoreptable t = noreptable(split);
  const Trowscolumns& ss = t.ss;
  // Numbers take the separator handed in, while degrees of freedom go through i as plain integers.
  auto f = [separator](double x, int precision) { return generalfloattext(x, precision, 2, separator); };
  auto i = [](std::int32_t d) { return QString::number(d); };
  QString s = QStringLiteral(
      "<b>Test for equal means</b><br><br><b><ind x=\"100\">Sum of sqrs<ind x=\"200\">df<ind x=\"250\">"
      "Mean square<ind x=\"350\"><i>F</i><ind x=\"450\"><i>p</i> (same)</b><br><b>Rows:</b><ind x=\"100\">");
  // The tab stops 100, 200, 250, 350 and 450 repeat those of the heading, so a column can only be
  // moved by changing the heading and the lines below it together.
  s += f(ss.ssrows, 6) + "<ind x=\"200\">" + i(t.dfrows) + "<ind x=\"250\">" + f(t.msrows, 6) +
       "<ind x=\"350\">" + f(t.frows, 4) + "<ind x=\"450\">" + f(t.prows, 4) + "<br>";
  s += "<b>Columns:</b><ind x=\"100\">" + f(ss.sscols, 6) + "<ind x=\"200\">" + i(t.dfcols) + "<ind x=\"250\">" +
       f(t.mscols, 6) + "<ind x=\"350\">" + f(t.fcols, 4) + "<ind x=\"450\">" + f(t.pcols, 4) + "<br>";
  s += "<b>Error:</b><ind x=\"100\">" + f(ss.sserror, 6) + "<ind x=\"200\">" + i(t.dferror) + "<ind x=\"250\">" +
       f(t.mserror, 6) + "<br>";
  // One value per cell gives n k values and one degree of freedom less in total: n = 4 and k = 3
  // give 11.
  s += "<b>Total:</b><ind x=\"100\">" + f(ss.sstotal, 6) + "<ind x=\"200\">" + i(ss.n * ss.k - 1) + "<br><br>";
  return s;
}

}  // namespace

TtwowaynorepForm::TtwowaynorepForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Two-way ANOVA without replication"));
  resize(541, 295);
  results = new Tresultarea(this);
  anova_HTMLText = results->addtext(QStringLiteral("ANOVA"));
  anova_HTMLText->setmarkup(QStringLiteral("Computing ..."));
  buttons = new Tstandardbuttons(this, results, QStringLiteral("twowaynorep.html"));
  busy = new Tbusystate(this, {buttons->closeButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
}

void TtwowaynorepForm::execute() {
  runrowscolumns(*task, noreptext, [this](const QString& text) {
    // The text is set before show(), so a new window does not appear with "Computing ..." in it.
    anova_HTMLText->setmarkup(text);
    show();
  });
}

}  // namespace vemra
