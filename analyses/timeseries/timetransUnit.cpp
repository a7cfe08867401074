/*
 * Converts one or two selected sheet columns into elapsed time and lists the values in a table of
 * its own. execute() reduces the selection to a sheet, its columns and a row range, and stores
 * only these positions. goButtonClick() fetches the texts from there at each press, passes them
 * with the list choices to converttimes() and fills the table unless the conversion is refused.
 */
#include "timetransUnit.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include <kit/document.h>
#include <kit/plotpage.h>
#include <sheet/sheetlayout.h>
#include <kit/resulthint.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "timetrans.h"

namespace vemra {

namespace {

// Row k of this list is cast to the Ttimeformat of value k, so a moved or added entry needs the
// same change in the enum. The next two lists are tied to Ttimeunit and Tzeropoint in the same
// way.
const QStringList formatitems{"Year/Month/Day: 2014/8/14", "Day/Month/Year: 14/8/2014", "Hours:minutes: 16:45",
                              "Hours:mins:secs: 16:45:32.76"};
const QStringList unititems{"Years", "Days", "Hours", "Minutes", "seconds"};
const QStringList zeroitems{"Smallest given time", "Start of first day", "Start of first year", "Year 0", "Julian day"};

// A caption with a list of the items under it, tall enough to show them all.
QListWidget* addlist(QVBoxLayout* panel, const QString& caption, const QStringList& items) {
  auto* list = new QListWidget;
  list->addItems(items);
  // The items have to be in the list by now, since the height of row 0 is the measure for all
  // rows.
  list->setFixedHeight(list->sizeHintForRow(0) * static_cast<int>(items.size()) + 2 * list->frameWidth() + 4);
  addlabelled(panel, caption, list);
  return list;
}

// Returns exactly M texts, with empty ones for gaps, so two columns have the equal length
// converttimes() needs and value r belongs to grid row top + r.
QStringList columncells(const Tgrid& grid, int c, int top, int M) {
  QStringList cells;
  for (int r = top; r < top + M; ++r) cells << grid.cells(c, r);
  return cells;
}

}  // namespace

TtimetransForm::TtimetransForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // Qt deletes the form when it is closed, so it has to live on the heap and pointers to it end
  // with the window.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Time transformation"));
  resize(560, 520);
  auto* side = new QWidget;
  side->setFixedWidth(240);
  auto* panel = new QVBoxLayout(side);
  col1ListBox = addlist(panel, QStringLiteral("First column contains:"), formatitems);
  col2ListBox = addlist(panel, QStringLiteral("Second column contains:"), formatitems);
  outListBox = addlist(panel, QStringLiteral("Output unit:"), unititems);
  startListBox = addlist(panel, QStringLiteral("Starting (zero) time:"), zeroitems);
  goButton = new QPushButton(QStringLiteral("Convert"));
  panel->addWidget(goButton);
  panel->addStretch();

  results = new Tresultarea(this);
  timeGrid = results->addgrid(QStringLiteral("Time"), side);
  timeGrid->setfixedrows(0);
  timeGrid->setfixedcols(0);
  timeGrid->setcolcount(1);
  timeGrid->setrowcount(0);
  sethint(timeGrid, QStringLiteral("Set the options and press Convert"));
  buttons = new Tstandardbuttons(this, results, QStringLiteral("datetime.html"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addWidget(buttons);
  connect(goButton, &QPushButton::clicked, this, &TtimetransForm::goButtonClick);
}

void TtimetransForm::execute() {
  const int current = document().currentsheet();
  const Tgrid& grid = *document().sheetgrid(current);
  std::vector<int> cols;
  int first = -1, last = -1;
  // Only cells inside the selection rectangle can be selected.
  const Tgridrect sel = grid.selection();
  // The scan is cut to the data area and the grid, and isselected() still decides on each cell,
  // since not every cell in the rectangle has to be selected.
  for (int c = std::max(firstdatacol, sel.left); c <= std::min(sel.right, grid.colcount() - 1); ++c) {
    bool any = false;
    for (int r = std::max(firstdatarow, sel.top); r <= std::min(sel.bottom, grid.rowcount() - 1); ++r) {
      if (!grid.isselected(c, r) || grid.cells(c, r).isEmpty()) continue;
      any = true;
      // Both columns share one row range: cells in rows 5 to 10 of one and 7 to 12 of the other
      // give top = 5 and M = 8.
      if (first < 0 || r < first) first = r;
      last = std::max(last, r);
    }
    if (any) cols.push_back(c);
  }
  if (cols.empty() || cols.size() > 2) {
    dialogs().showerror(QStringLiteral("One or two columns required"));
    return;
  }
  sheet = current;
  numcols = static_cast<int>(cols.size());
  col1 = cols.front();
  // With a single column this equals col1, and goButtonClick() does not read it because numcols is
  // 1.
  col2 = cols.back();
  top = first;
  M = last - first + 1;
  col2ListBox->setEnabled(numcols == 2);
  col1ListBox->setCurrentRow(0);
  // Row 3 is a clock time, so the preset pair of date and time passes the check in converttimes()
  // that refuses two columns of the same kind.
  col2ListBox->setCurrentRow(3);
  outListBox->setCurrentRow(0);
  startListBox->setCurrentRow(0);
  show();
}

void TtimetransForm::goButtonClick() {
  if (numcols < 1) return;
  const Tgrid& grid = *document().sheetgrid(sheet);
  Ttimeconversion options;
  // A list without a current row reports -1, which is raised to 0 and so means the first entry.
  options.format1 = static_cast<Ttimeformat>(std::max(0, col1ListBox->currentRow()));
  options.format2 = static_cast<Ttimeformat>(std::max(0, col2ListBox->currentRow()));
  options.unit = static_cast<Ttimeunit>(std::max(0, outListBox->currentRow()));
  options.zero = static_cast<Tzeropoint>(std::max(0, startListBox->currentRow()));
  // An empty list tells converttimes() that there is one column, and format2 is then ignored.
  const QStringList second = numcols == 2 ? columncells(grid, col2, top, M) : QStringList();
  const Ttimeconverted converted = converttimes(columncells(grid, col1, top, M), second, options, decimalseparator());
  if (!showrunboxes(converted.warnings, converted.refusal)) return;
  const std::vector<double>& values = converted.values;
  timeGrid->beginupdate();
  timeGrid->setrowcount(M);
  // An accepted conversion holds one value for each of the M cells. A refused one holds none, so
  // this loop relies on the return above.
  for (int r = 0; r < M; ++r) timeGrid->setcell(0, r, myfloat(values[static_cast<std::size_t>(r)], 6, 2));
  timeGrid->endupdate();
}

}  // namespace vemra
