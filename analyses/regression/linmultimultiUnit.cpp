/*
 * Asks for the number of dependent columns, runs a multivariate regression in the background and
 * shows its overall test above a table of results. execute() checks the entry and fills the
 * missing cells before the task starts; the worker makes both the regression and its texts, so
 * that the finishing step has just widgets to set. That step shows the message boxes, then either
 * closes the window or hands the texts to showtable().
 */
#include "linmultimultiUnit.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/resulttables.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <numerics/series.h>
#include <platform/dialogs.h>
#include <platform/grid.h>
#include <platform/gridview.h>

#include "linmultimulti.h"
#include "linmultimultitable.h"

namespace vemra {

TlinmultimultiForm::TlinmultimultiForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Multivariate multiple linear regression"));
  resize(574, 480);

  auto* panel = new QWidget;
  auto* values = new QGridLayout(panel);
  auto* heading = new QLabel(QStringLiteral("<b>Overall MANOVA</b>"));
  values->addWidget(heading, 0, 0, 1, 2);
  // Addresses of the label members, in the order of the captions, so that the loop can create each
  // label and store it in its member. Both arrays and the loop's limit must change together.
  QLabel** labels[] = {&lambdaLabel, &FLabel, &df1Label, &df2Label, &pregLabel};
  const char* captions[] = {"Wilks' lambda:", "F:", "df1:", "df2:", "p(regression)"};
  for (int i = 0; i < 5; ++i) {
    values->addWidget(new QLabel(QString::fromLatin1(captions[i])), i + 1, 0);
    *labels[i] = new QLabel;
    values->addWidget(*labels[i], i + 1, 1);
  }
  values->setColumnStretch(2, 1);

  results = new Tresultarea(this);
  resultGrid = results->addgrid(QStringLiteral("Results"), panel, true);
  resultGrid->setdefaultsizes(resultGrid->defaultrowheight(), 79);
  buttons = new Tstandardbuttons(this, results, QStringLiteral("linearmod-multimulti.html"));
  busy = new Tbusystate(this, {buttons->closeButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
}

namespace {

// The regression and its texts on the run.
struct Tmultimultirun {
  // When this is not empty, table was never filled and must not be shown.
  QString refusal;
  QStringList warnings;
  Tmultimultitable table;
};

}  // namespace

void TlinmultimultiForm::execute() {
  TmyarrayP fresh = fetcharray();
  if (!fresh) return;
  QString entry;
  if (!dialogs().inputquery(QStringLiteral("Linear regression"), QStringLiteral("Number of dependent vars:"), entry) ||
      entry.trimmed().isEmpty())
    return;
  std::int32_t depn = 0;
  const QString refusal = multimultirefusal(*fresh, entry, depn);
  if (!refusal.isEmpty()) {
    dialogs().showerror(refusal);
    return;
  }
  // Must come before the regression, which expects no missing cells, and before the data is handed
  // on as const.
  imputecolmeans(fresh->arr);
  // Data, depn and separator are captured by value, so the worker does not depend on this call's
  // locals or ask the document for its separator. fresh is null from here on.
  task->startstoppable(
      [selection = std::shared_ptr<const Tmyarray>(std::move(fresh)), depn,
       separator = decimalseparator()](const Tbackgroundtask::Treporter& reporter) {
        const Tinterruptscope stops = reporter.checkscope();  // its decompositions check for Stop
        const Tmultimultiresult r = multimultiregression(*selection, depn);
        Tmultimultirun run{r.refusal, r.warnings, {}};
        if (r.refusal.isEmpty()) run.table = multimultitable(r, selection->colnames, separator);
        return run;
      },
      [this](const Tmultimultirun& run) {
        if (!showrunboxes(run.warnings, run.refusal)) {
          // Closing deletes the form, so it is put off until the run is over and not done inside
          // the run's own finishing step.
          busy->whenidle([this] { close(); });
          return;
        }
        showtable(run.table);
        show();
        raise();
      });
}

void TlinmultimultiForm::showtable(const Tmultimultitable& t) {
  lambdaLabel->setText(t.lambdatext);
  FLabel->setText(t.Ftext);
  df1Label->setText(t.df1text);
  df2Label->setText(t.df2text);
  pregLabel->setText(t.ptext);
  Tgrid& g = *resultGrid;
  g.beginupdate();
  // Spans of an earlier table go first, as the new headings may stand in other rows.
  g.clearspans();
  setgridrows(g, t.rows);
  // The first column reads as a header column; the headings span every column.
  g.setfixedrows(0);
  // No column is really fixed; the header look comes from the cell colour set below. Rows and
  // columns are counted after setgridrows(), so colours and spans fit the new table.
  g.setfixedcols(0);
  for (int row = 0; row < g.rowcount(); ++row) g.setcellcolor(0, row, Tgridlook().fixed);
  for (int row : t.headings) g.setspan(0, row, g.colcount(), 1, true);
  g.endupdate();
}

}  // namespace vemra
