/*
 * Runs the paired Hotelling test on the current selection and presents it as one block of result
 * text. The constructor only lays out the window; execute fetches a selection that passes the
 * refusal check, forms the paired differences and tests them on the background task, and the
 * handler then formats the numbers. execute shows the window only after a successful run, and
 * closes it when the data are refused or a covariance matrix cannot be inverted.
 */
#include "pairhotelUnit.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/permutationpanel.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <numerics/permutation.h>
#include <platform/markuptext.h>

#include "pairhotel.h"

namespace vemra {

namespace {

QString pairhotelrefusal(const Tmyarray& a) {
  if (a.numrows < 4 || a.numcolumns < 2) return QStringLiteral("At least 4 rows and 2 columns required");
  const TarrayI sizes = groupsizes(a);
  // The group count is tested first, so that sizes[2] is read only when a second group exists.
  if (a.numgroups1 != 2 || sizes[1] < 2 || sizes[2] < 2) return QStringLiteral("Two groups not properly marked");
  if (sizes[1] != sizes[2]) return QStringLiteral("The two groups have unequal number of rows");
  // pairhotel needs more pairs than variables (n > p): 5 pairs allow at most 4 columns.
  if (a.numcolumns >= sizes[1]) return QStringLiteral("Need more cases than variables");
  return {};
}

QString pairhoteltext(const Tpairhotel& t) {
  const auto line = [](const QString& label, const QString& value) { return resultline(label, value, 120); };
  const auto number = [](double x, int precision) { return myfloat(x, precision, 2); };
  QString text =
      line(QStringLiteral("<i>T</i><sup>2</sup>"), number(t.T2, 5)) + line(QStringLiteral("<i>F</i>"), number(t.F, 5)) +
      line(QStringLiteral("df1"), QString::number(t.df1)) + line(QStringLiteral("df2"), QString::number(t.df2)) +
      line(QStringLiteral("<i>p</i> (same)"), number(t.p, 5));
  if (t.exact) text += line(QStringLiteral("Exact <i>p</i> (same)"), number(t.exactp, 4));
  return text;
}

}  // namespace

TpairhotelForm::TpairhotelForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Paired Hotelling's test"));
  resize(377, 277);

  results = new Tresultarea(this);
  resultText = results->addtext(QStringLiteral("Results"));
  buttons = new Tstandardbuttons(this, results, QStringLiteral("pairhotel.html"));
  busy = new Tbusystate(this, {buttons->closeButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
}

void TpairhotelForm::execute() {
  // A run refused or failed on the data closes the window, so that it never
  // shows the earlier data's results beside the message.
  std::shared_ptr<const Tmyarray> arr = fetchaccepted(pairhotelrefusal);
  if (!arr) {
    close();
    return;
  }
  if (missingdata(*arr)) {
    dialogs().showerror(QStringLiteral("Missing values not supported"));
    close();
    return;
  }
  // The run captures the shared pointer by value, which keeps the selection alive after execute
  // has returned.
  task->start(
      [arr] {
        // Either group's size is the number of pairs, since the refusal check has found them
        // equal: 12 rows in two groups of 6 give n = 6.
        const std::int32_t n = groupsizes(*arr)[1], p = arr->numcolumns;
        return pairhotel(paireddifferences(*arr, n), n, p);
      },
      [this](const Tpairhotel& t) {
        if (!t.refusal.isEmpty()) {
          dialogs().showerror(t.refusal);
          busy->whenidle([this] { close(); });  // once the run has ended
          return;
        }
        resultText->setmarkup(pairhoteltext(t));
        show();
      });
}

}  // namespace vemra
