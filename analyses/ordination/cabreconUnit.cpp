/*
 * Estimates the environmental variable for the selected samples from a saved transfer function and
 * lists one value per row. The selection is checked first, then the file is chosen and read on the
 * calling thread. Parsing and estimating happen in the background task, whose second function
 * receives the outcome and either reports the refusal or fills the grid and shows the window.
 */
#include "cabreconUnit.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <platform/textfile.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "cabfacfile.h"

namespace vemra {

namespace {

// The estimates of the rows under the transfer function the file's lines
// give, or the reader's refusal.
struct Tcabreconrun {
  QString refusal;
  TarrayD estimates;  // [1..rows]
};

}  // namespace

TcabreconForm::TcabreconForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Reconstruction from CABFAC"));
  resize(360, 420);
  results = new Tresultarea(this);
  estimatesGrid = results->addgrid(QStringLiteral("Estimates"));
  estimatesGrid->setfixedrows(0);
  estimatesGrid->setfixedcols(0);
  buttons = new Tstandardbuttons(this, results, QString());
  buttons->helpButton->hide();
  busy = new Tbusystate(this, {buttons->closeButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
}

void TcabreconForm::execute() {
  std::shared_ptr<const Tmyarray> data = fetcharray();
  if (!data) return;
  const std::int32_t R = data->numrows, C = data->numcolumns;
  // Checked before the file is asked for, because cabfacapplytransfer scales each row to unit
  // length and needs rows that are not zero.
  const QString refusal = cabfacrowrefusal(data->arr, R, 1, C, data->rownames);
  if (!refusal.isEmpty()) {
    dialogs().showerror(refusal);
    return;
  }
  Tfiledialog d;
  d.title = QStringLiteral("Open transfer function");
  if (!dialogs().opendialog(d)) {
    close();
    return;
  }
  QStringList lines;
  if (!readtextlines(d.filename, false, lines)) {
    dialogs().showerror(QStringLiteral("Could not open file ") + d.filename);
    close();
    return;
  }
  // The work function holds its own share of the selection and a copy of the lines and touches no
  // widget, so it does not depend on the window's state.
  task->start(
      [data, lines] {
        Tcabreconrun run;
        Tcabfactransfer t;
        run.refusal = cabfacreadtransfer(lines, data->numcolumns, t);
        if (run.refusal.isEmpty()) run.estimates = cabfacapplytransfer(t, data->arr, data->numrows);
        return run;
      },
      [this, data](const Tcabreconrun& run) {
        if (!run.refusal.isEmpty()) {
          dialogs().showerror(run.refusal);
          return;
        }
        Tgrid& g = *estimatesGrid;
        g.beginupdate();
        g.setcolcount(2);
        g.setrowcount(data->numrows);
        for (std::int32_t s = 1; s <= data->numrows; ++s) {
          // The grid has no header row, so sample s goes to grid row s - 1. The estimates
          // themselves count from 1.
          g.setcell(0, s - 1, data->rownames.value(s - 1));
          g.setcell(1, s - 1, myfloat(run.estimates[s], 3, 2));
        }
        g.endupdate();
        show();
      });
}

}  // namespace vemra
