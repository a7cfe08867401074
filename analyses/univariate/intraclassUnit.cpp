/*
 * Runs the intraclass correlation on the selected ratings and shows an ANOVA table followed by six
 * coefficients with their limits. The constructor builds the result area, the buttons and the
 * background task, and execute then hands two callbacks to the shared row and column routine. The
 * first turns the sums of squares into finished markup and the second puts that markup into the
 * window and shows it. The formatting helpers depend only on their arguments, so the text can be
 * made without touching a widget.
 */
#include "intraclassUnit.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <kit/backgroundtask.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/markuptext.h>

#include "rowscolumnswindow.h"

namespace vemra {

namespace {

QString iccfloat(double x, int precision, QChar separator) { return generalfloattext(x, precision, 2, separator); }

// One coefficient's value and its limits, from the value's indent on.
QString iccline(const Ticc& c, QChar sep) {
  // The caller writes the label up to indent 160; the value and its bracketed limits continue the
  // same line, so no line break is added here.
  return "<ind x=\"250\">" + iccfloat(c.value, 4, sep) + "<ind x=\"330\">[" + iccfloat(c.lower, 4, sep) + ", " +
         iccfloat(c.upper, 4, sep) + "]";
}

QString intraclasstext(const Tintraclass& c, QChar sep) {
  const Trowscolumns& ss = c.ss;
  auto i = [](std::int32_t d) { return QString::number(d); };
  // The heading already ends with the label and first indent of the raters row, so the next append
  // must begin with that row's sum of squares.
  QString s = QStringLiteral(
      "<b>ANOVA table</b><br><b><ind x=\"100\">Sum of sqrs<ind x=\"200\">df<ind x=\"250\">Mean square"
      "<ind x=\"350\"><i>F</i><br><b>Between raters:</b><ind x=\"100\">");
  s += iccfloat(ss.sscols, 6, sep) + "<ind x=\"200\">" + i(ss.k - 1) + "<ind x=\"250\">" + iccfloat(c.mscols, 6, sep) +
       "<ind x=\"350\">" + iccfloat(c.fcols, 4, sep) + "<br>";
  s += "<b>Between cases:</b><ind x=\"100\">" + iccfloat(ss.ssrows, 6, sep) + "<ind x=\"200\">" + i(ss.n - 1) +
       "<ind x=\"250\">" + iccfloat(c.msrows, 6, sep) + "<ind x=\"350\">" + iccfloat(c.frows, 4, sep) + "<br>";
  // Within cases combines the raters and residual rows, so its degrees of freedom are their sum.
  // With n = 6 cases and k = 4 raters the column reads 3, 5, 18, 15 and 23: 3 + 15 = 18 and 5 + 18
  // = 23.
  s += "<b>Within cases:</b><ind x=\"100\">" + iccfloat(c.sswithin, 6, sep) + "<ind x=\"200\">" + i(ss.n * (ss.k - 1)) +
       "<ind x=\"250\">" + iccfloat(c.mswithin, 6, sep) + "<br>";
  s += "<b>Residual:</b><ind x=\"100\">" + iccfloat(ss.sserror, 6, sep) + "<ind x=\"200\">" +
       i((ss.n - 1) * (ss.k - 1)) + "<ind x=\"250\">" + iccfloat(c.mserror, 6, sep) + "<br>";
  s += "<b>Total:</b><ind x=\"100\">" + iccfloat(ss.sstotal, 6, sep) + "<ind x=\"200\">" + i(ss.n * ss.k - 1) +
       "<br><br>";
  s += "<ind x=\"330\"><b>95% confidence</b><br>";
  s += "<b>Model 1<ind x=\"80\">Individual<ind x=\"160\">ICC(1,1)</b>" + iccline(c.icc11, sep) + "<br>";
  s += "<b><ind x=\"80\">Mean<ind x=\"160\">ICC(1,k)</b>" + iccline(c.icc1k, sep) + "<br>";
  s += "<font color=\"gcBrown\"><b>Model 2<ind x=\"80\">Individual<ind x=\"160\">ICC(2,1)</b>" + iccline(c.icc21, sep) +
       "</font><br>";
  s += "<b><ind x=\"80\">Mean<ind x=\"160\">ICC(2,k)</b>" + iccline(c.icc2k, sep) + "<br>";
  s += "<b>Model 3<ind x=\"80\">Individual<ind x=\"160\">ICC(3,1)</b>" + iccline(c.icc31, sep) + "<br>";
  s += "<b><ind x=\"80\">Mean<ind x=\"160\">ICC(3,k)</b>" + iccline(c.icc3k, sep) + "<br>";
  return s;
}

}  // namespace

TintraclassForm::TintraclassForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // Qt deletes the window once it is closed, so a pointer to it must not be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Intraclass correlation"));
  resize(541, 360);
  results = new Tresultarea(this);
  anova_HTMLText = results->addtext(QStringLiteral("ICC"));
  anova_HTMLText->setmarkup(QStringLiteral("Computing ..."));
  buttons = new Tstandardbuttons(this, results, QStringLiteral("intraclass.html"));
  // The busy state must exist before the task, which is constructed on it.
  busy = new Tbusystate(this, {buttons->closeButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
}

void TintraclassForm::execute() {
  // The first callback captures nothing and works only from its arguments; widget access is kept
  // to the second, which receives the finished text.
  runrowscolumns(
      *task, [](const Trowscolumns& ss, QChar sep) { return intraclasstext(intraclass(ss), sep); },
      [this](const QString& text) {
        anova_HTMLText->setmarkup(text);
        show();
      });
}

}  // namespace vemra
