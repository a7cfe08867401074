/*
 * Takes a selection over as a point pattern and builds the controls and result tables that the
 * pattern windows have in common. A window adds its edits and button to the options column first
 * and calls finishpatternwindow last, since that closes the column with a stretch and needs the
 * controls it is to disable.
 */
#include "pointpatternwindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <kit/backgroundtask.h>
#include <kit/plotframe.h>
#include <kit/serieswindow.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

namespace vemra {

bool takepointpattern(TcolumnsP& columns, Tpointpattern& pattern, bool rectangle) {
  TcolumnsP fresh = fetchplotrows(pointcolumnsrefusal, allcolumns);
  if (!fresh) return false;
  Tpointpattern p = pointsfromcolumns(*fresh);
  // Works on the local p, which pointrectangle changes even when it returns false, so a refusal
  // leaves the caller's pattern as it was.
  if (rectangle && !pointrectangle(p)) {
    dialogs().showerror(QStringLiteral("Zero area"));
    return false;
  }
  columns = std::move(fresh);
  pattern = std::move(p);
  return true;
}

bool takepointpattern(const Tbusystate& busy, TcolumnsP& columns, Tpointpattern& pattern, bool rectangle) {
  // The busy test comes first, so nothing is fetched and no error box appears during a
  // computation.
  return !busy.processing() && takepointpattern(columns, pattern, rectangle);
}

Tpatterntask finishpatternwindow(QWidget* window, Tplotframe& frame, const QList<QWidget*>& runoptions) {
  frame.optionsColumn->addStretch();
  Tbusystate* busy = addframebusystate(window, frame, runoptions);
  frame.buttons->graphButton->setEnabled(false);
  return {busy, new Tbackgroundtask(busy)};
}

QLineEdit* addtypedvalue(QVBoxLayout* column, const QString& caption, int width) {
  column->addWidget(new QLabel(caption));
  auto* edit = new QLineEdit;
  edit->setMaximumWidth(width);
  column->addWidget(edit);
  return edit;
}

QPushButton* addcomputebutton(QVBoxLayout* column) {
  auto* button = new QPushButton(QStringLiteral("Compute"));
  column->addWidget(button);
  return button;
}

Tpreparedgrid preparedtable(const QStringList& headings, std::int32_t rows) {
  Tpreparedgrid table = prepareresultgrid();
  table->setcolcount(static_cast<int>(headings.size()));
  table->setrowcount(rows + 1);
  for (int c = 0; c < headings.size(); ++c) table->setcell(c, 0, headings[c]);
  return table;
}

}  // namespace vemra
