#include "cabreconUnit.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <kit/document.h>
#include <platform/textfile.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "cabfacfile.h"

namespace vemra {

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
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addWidget(buttons);
}

void TcabreconForm::execute() {
  TmyarrayP data = fetcharray();
  if (!data) return;
  const std::int32_t R = data->numrows, C = data->numcolumns;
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
  Tcabfactransfer t;
  const QString message = cabfacreadtransfer(lines, C, t);
  if (!message.isEmpty()) {
    dialogs().showerror(message);
    return;
  }
  const TarrayD estimates = cabfacapplytransfer(t, data->arr, R);
  Tgrid& g = *estimatesGrid;
  g.beginupdate();
  g.setcolcount(2);
  g.setrowcount(R);
  for (std::int32_t s = 1; s <= R; ++s) {
    g.setcell(0, s - 1, data->rownames.value(s - 1));
    g.setcell(1, s - 1, myfloat(estimates[s], 3, 2));
  }
  g.endupdate();
  show();
}

}  // namespace vemra
