/*
 * Lets the user pick a source and a target format and converts the fetched array into a result
 * grid. execute only stores the data and shows the window; the conversion starts with the button.
 * It runs on the background task, which builds the complete grid or a refusal, and the window then
 * displays one or the other. A refused conversion leaves the earlier table in place.
 */
#include "coordtransUnit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/preparedgrid.h>
#include <kit/resulthint.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "coordtrans.h"
#include "coordtranstable.h"

namespace vemra {

namespace {

QListWidget* coordformatlist(QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->addItems(coordformatnames());
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  return list;
}

// What a conversion hands back: the table, or the refusal that keeps the
// one shown.
struct Tcoordrun {
  // Stays empty when there is a refusal, so it may be dereferenced only after the refusal has been
  // ruled out.
  Tpreparedgrid table;
  QString refusal;
};

Tpreparedgrid coordgrid(const Tcoordtable& table) {
  Tpreparedgrid prepared = prepareresultgrid();
  Tgrid& g = *prepared;
  // Row 0 holds the headers and column 0 the row names, hence one extra of each. Five rows under
  // three headers give a grid of 6 rows and 4 columns, with rows[0][0] in cell (1, 1); setcell
  // takes the column first.
  g.setrowcount(static_cast<int>(table.rows.size()) + 1);
  g.setcolcount(static_cast<int>(table.headers.size()) + 1);
  for (int c = 0; c < table.headers.size(); ++c) g.setcell(c + 1, 0, table.headers[c]);
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const int row = static_cast<int>(r) + 1;
    g.setcell(0, row, table.names[r]);
    for (int c = 0; c < table.rows[r].size(); ++c) g.setcell(c + 1, row, table.rows[r][c]);
  }
  return prepared;
}

}  // namespace

TcoordtransForm::TcoordtransForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Map coordinate transformation"));
  resize(760, 460);

  fromListBox = coordformatlist(this);
  toListBox = coordformatlist(this);
  goButton = new QPushButton(QStringLiteral("Convert"), this);
  auto* panel = new QVBoxLayout;
  panel->addWidget(new QLabel(QStringLiteral("Convert from"), this));
  panel->addWidget(fromListBox);
  panel->addWidget(new QLabel(QStringLiteral("Convert to"), this));
  panel->addWidget(toListBox);
  panel->addWidget(goButton);

  results = new Tresultarea(this);
  outGrid = results->addgrid(QStringLiteral("Coordinates"));
  sethint(outGrid, QStringLiteral("Set the options and press Convert"));
  buttons = new Tstandardbuttons(this, results, QStringLiteral("coordtrans.html"));
  // The busy state is given the buttons and both lists, so they have to exist before it, and the
  // task in turn needs the busy state.
  busy = new Tbusystate(this, {buttons->closeButton, goButton, fromListBox, toListBox});
  task = new Tbackgroundtask(busy);

  auto* top = new QHBoxLayout;
  top->addLayout(panel);
  top->addWidget(results, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(buttonrow(buttons, busy));

  connect(goButton, &QPushButton::clicked, this, &TcoordtransForm::goButtonClick);
}

void TcoordtransForm::execute() {
  TmyarrayP fresh = fetcharray();
  if (!fresh) return;
  // Two is the smallest number of columns that a format reads. The format is not chosen yet, so a
  // larger need, such as six for degrees, minutes and seconds, cannot be tested here.
  if (fresh->numcolumns < 2) {
    dialogs().showerror(QStringLiteral("At least two columns required"));
    return;
  }
  // Replaced only after the checks, so a refused selection leaves the earlier data usable.
  arr = std::move(fresh);
  fromListBox->setCurrentRow(0);
  toListBox->setCurrentRow(0);
  show();
}

void TcoordtransForm::goButtonClick() {
  // A click during a run waits for its end, and convert then reads the lists as they are at that
  // moment.
  busy->whenidle([this] { convert(); });
}

void TcoordtransForm::convert() {
  if (!arr) return;
  if (fromListBox->selectedItems().isEmpty() || toListBox->selectedItems().isEmpty()) {
    dialogs().showerror(QStringLiteral("Please select source and target formats"));
    return;
  }
  // The array handle, both formats and the separator are captured before the start, so the
  // background part uses no widget and a later execute can give arr a new value. The list rows
  // become formats by a plain cast, which relies on the shared order of names and enumeration.
  task->start(
      [data = arr, from = static_cast<Tcoordformat>(fromListBox->currentRow()),
       to = static_cast<Tcoordformat>(toListBox->currentRow()), separator = decimalseparator()] {
        Tcoordrun run;
        const Tcoordtable table = coordtransform(*data, from, to, separator, run.refusal);
        if (run.refusal.isEmpty()) run.table = coordgrid(table);
        return run;
      },
      [this](Tcoordrun& run) {
        // The result of showrunboxes guards the access to run.table, which has no grid after a
        // refusal.
        if (showrunboxes({}, run.refusal)) showprepared(*outGrid, *run.table);
      });
}

}  // namespace vemra
