/*
 * Lets the user build an expression and applies it to the selected cells. Clicks in the four lists
 * go through insertintoexpression into expressionEdit. computeButtonClick reads the selection at
 * that moment, lets evaluatecolumns write through a Tsheetwriter, and commits unless the syntax is
 * wrong. Expressions that ran are kept in history, through which eventFilter and
 * expressionEditKeyDown move with historypos.
 */
#include "expressionUnit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include <kit/document.h>
#include <sheet/sheetlayout.h>
#include <kit/sheetwriter.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "expression.h"

namespace vemra {

namespace {
// The number of columns the selection takes values from (all but a "Switch"
// column) when every one of their selected data cells is empty; 0 when a
// selected cell holds something or no such column is selected.
int selectedemptycolumns(const Tgrid& g) {
  int columns = 0;
  for (int c = firstdatacol; c < g.colcount(); ++c) {
    if (!g.colselected(c) || g.cells(c, typerow) == QLatin1String("Switch")) continue;
    bool selected = false;
    for (int r = firstdatarow; r < g.rowcount(); ++r) {
      if (!g.isselected(c, r)) continue;
      // One filled cell is enough to let the computation go ahead, so the search ends here.
      if (!g.cellempty(c, r)) return 0;
      selected = true;
    }
    // Adds 1 only if a data cell of this column was selected; a column without one says nothing
    // about the selection.
    columns += selected;
  }
  return columns;
}

// The width at which a list shows its longest item whole, with room for its
// vertical scroll bar; at most half the screen, beyond which it scrolls.
int wholelistwidth(const QListWidget* list) {
  const int whole = list->sizeHintForColumn(0) + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
  return std::min(whole, list->screen()->availableGeometry().width() / 2);
}

// A list in a group box with its caption, never narrower than its items.
QGroupBox* expressionlistbox(const QString& caption, QListWidget* list, const QStringList& items) {
  auto* group = new QGroupBox(caption);
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(list);
  // The items go in before the width is measured, since it follows the longest of them.
  list->addItems(items);
  list->setMinimumWidth(wholelistwidth(list));
  return group;
}
}  // namespace

TexpressionForm::TexpressionForm(QWidget* owner)
    : QWidget(owner),
      colListBox(new QListWidget),
      valListBox(new QListWidget),
      funListBox(new QListWidget),
      opsListBox(new QListWidget),
      expressionEdit(new QLineEdit),
      computeButton(new QPushButton(QStringLiteral("Compute"))),
      closeButton(new QPushButton(QStringLiteral("Close"))) {
  // Keeps the form a window of its own also when it has an owner, inside which it would otherwise
  // be drawn.
  setWindowFlag(Qt::Window, true);
  setWindowTitle(QStringLiteral("Evaluate expression"));
  resize(530, 544);

  auto* lists = new QHBoxLayout;
  lists->addWidget(expressionlistbox(QStringLiteral("Columns"), colListBox, {}), 2);
  // The text before " (" is what a click inserts, so it has to be the variable's name as the
  // parser knows it; the rest explains it to the user.
  lists->addWidget(expressionlistbox(
      QStringLiteral("Values"), valListBox,
      {"x (current cell)", "l (left cell, or 0)", "r (right cell, or 0)", "u (cell above, or 0)",
       "d (cell below, or 0)", "i (row index)", "j (column index)", "n (cells in column)",
       "mean (of current column)", "stdev (standard deviation)", "median (of column)", "iqr (interquartile range)",
       "min (minimum)", "max (maximum)", "random (uniform 0-1)", "normal (gauss random)", "integral (running sum)",
       "sum (column total)", "pi"}),
      4);
  auto* right = new QVBoxLayout;
  right->addWidget(expressionlistbox(QStringLiteral("Functions"), funListBox,
                                     {"abs ()", "atan ()", "asin ()", "cos ()", "exp ()", "gtzer ()", "ln ()",
                                      "round ()", "sin ()", "sqr ()", "sqrt ()", "tan ()", "trunc ()"}),
                   3);
  right->addWidget(expressionlistbox(QStringLiteral("Operators"), opsListBox, {"+", "-", "*", "/", "^", "mod"}), 2);
  lists->addLayout(right, 2);

  auto* expressionbox = new QGroupBox(QStringLiteral("Expression (type and/or click in lists, arrow up-down for history)"));
  auto* expressionlayout = new QVBoxLayout(expressionbox);
  expressionlayout->addWidget(expressionEdit);
  expressionEdit->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
  // Lets eventFilter see the arrow keys before the line edit handles them.
  expressionEdit->installEventFilter(this);

  auto* panel = new QHBoxLayout;
  panel->addStretch();
  panel->addWidget(computeButton);
  panel->addWidget(closeButton);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lists, 1);
  layout->addWidget(expressionbox);
  layout->addLayout(panel);

  connect(colListBox, &QListWidget::itemClicked, this, &TexpressionForm::colListBoxItemClick);
  connect(valListBox, &QListWidget::itemClicked, this, &TexpressionForm::valListBoxItemClick);
  connect(funListBox, &QListWidget::itemClicked, this, &TexpressionForm::funListBoxItemClick);
  connect(opsListBox, &QListWidget::itemClicked, this, &TexpressionForm::opsListBoxItemClick);
  connect(computeButton, &QPushButton::clicked, this, &TexpressionForm::computeButtonClick);
  connect(closeButton, &QPushButton::clicked, this, &TexpressionForm::closeButtonClick);
}

void TexpressionForm::execute() {
  sheet = document().currentsheet();
  cols.reset();
  const Tgrid* g = document().sheetgrid(sheet);
  colListBox->clear();
  for (int c = firstdatacol; c < g->colcount(); ++c) colListBox->addItem(columnreferencetext(g->cells(c, namerow)));
  // Measured again because the list was still empty when the constructor set its width.
  colListBox->setMinimumWidth(wholelistwidth(colListBox));
  show();
  // Brings the window to the front when it was already open behind others.
  raise();
}

void TexpressionForm::computeButtonClick() {
  // Comes before the cells are examined, so that an edit still open in the grid is finished first.
  document().endcellediting();
  // Tested ahead of getcolumns so that a selection of empty cells gets a message of its own; the
  // number of columns chooses its singular or plural form.
  if (const int empty = selectedemptycolumns(*document().sheetgrid(document().currentsheet()))) {
    dialogs().showerror(empty == 1 ? QStringLiteral("The selected column holds no data")
                                   : QStringLiteral("The selected columns hold no data"));
    return;
  }
  if (!document().getcolumns(cols)) return;
  // The window can stay open while the user changes sheets, so results go to the sheet current now
  // and not to the one current at execute.
  sheet = document().currentsheet();
  // A decimal comma is turned into a point for the parser: "1,5*x" is evaluated as "1.5*x". The
  // box and the history keep the text as typed.
  parser.FInput = expressionEdit->text().replace(QLatin1Char(','), QLatin1Char('.'));
  Texpressionrun run;
  {
    // The writer lives only in this block, so it is gone before any of the messages below appears.
    Tsheetwriter w(document(), sheet);
    run = evaluatecolumns(parser, *cols, *w.grid(),
                          [&w](const Tcolumn& col, std::int32_t k, const QString& text) { w.settext(col, k, text); });
    // On a syntax error evaluatecolumns has stopped before its first write, and nothing is
    // committed.
    if (run.syntaxerror == 0) w.commit();
  }
  cols.reset();
  if (run.syntaxerror != 0) {
    // Returning here keeps an expression with a syntax error out of the history; the text stays in
    // the box to be corrected.
    Tmathparser::MathParserParseError(run.syntaxerror);
    return;
  }
  // Neither this message nor the warning below undoes the run: the results are already committed
  // and the expression still enters the history.
  if (run.invalidnumber) Tmathparser::MathParserParseError(7);
  if (run.matherrors) dialogs().showwarning(QStringLiteral("There were math errors, cells marked with \"Error\""));
  history.append(expressionEdit->text());
  // Points at the expression just run, which the box still shows, so the first arrow up goes to
  // the one before it.
  historypos = static_cast<int>(history.size()) - 1;
}

void TexpressionForm::closeButtonClick() { close(); }

// Inserts text at the cursor and then moves the cursor to the end of the whole expression, so a
// further click adds there. The focus returns to the box so that typing can go on at once.
void TexpressionForm::insertintoexpression(const QString& text) {
  QString expression = expressionEdit->text();
  expression.insert(expressionEdit->cursorPosition(), text);
  expressionEdit->setText(expression);
  expressionEdit->setCursorPosition(static_cast<int>(expression.size()));
  expressionEdit->setFocus();
}

void TexpressionForm::colListBoxItemClick(QListWidgetItem* item) { insertintoexpression(item->text()); }

void TexpressionForm::valListBoxItemClick(QListWidgetItem* item) {
  // "x (current cell)" inserts "x"; "pi", which has no bracket, is inserted whole.
  insertintoexpression(item->text().section(QStringLiteral(" ("), 0, 0));
}

void TexpressionForm::funListBoxItemClick(QListWidgetItem* item) { insertintoexpression(item->text()); }

void TexpressionForm::opsListBoxItemClick(QListWidgetItem* item) { insertintoexpression(item->text()); }

// Moves through the history; historypos runs from 0 to count, where count stands for an empty box.
// After running a, b and c it is 2: up shows b, down shows c again, down once more clears the box,
// and up from there brings back c.
void TexpressionForm::expressionEditKeyDown(int key) {
  const auto count = static_cast<int>(history.size());
  if (count == 0) return;
  // At the oldest expression a further arrow up changes nothing.
  if (key == Qt::Key_Up && historypos > 0) {
    expressionEdit->setText(history[--historypos]);
  } else if (key == Qt::Key_Down && historypos < count) {
    if (++historypos == count)
      expressionEdit->clear();
    else
      expressionEdit->setText(history[historypos]);
  }
}

bool TexpressionForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == expressionEdit && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      expressionEditKeyDown(key);
      // Stops the arrow key here, so the line edit does not act on it as well; other keys pass
      // through unchanged.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vemra
