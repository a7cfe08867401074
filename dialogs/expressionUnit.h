#pragma once
// The window "Evaluate expression" (Transform > "Evaluate expression"):
// rewrites every number of the selected columns with the value of an
// expression (dialogs/mathparser.h) evaluated at that cell, as one undo
// step. The expression is typed or built by clicking in four lists; the
// arrow keys in the expression box walk the expressions computed before.
// Closing hides the window, so the expression and the history stay for the
// next time it is opened.

#include <QStringList>
#include <QWidget>

#include <numerics/records.h>

#include "mathparser.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace vemra {

class TexpressionForm : public QWidget {
  Q_OBJECT

 public:
  explicit TexpressionForm(QWidget* owner = nullptr);

  // Lists the columns of the current sheet and shows the window.
  void execute();
  // Evaluates the expression over the current selection and writes the
  // results; a syntax error writes nothing.
  void computeButtonClick();
  void closeButtonClick();
  // Each click puts the item's text into the expression at the caret (for a
  // value, its name before " ("), then moves the caret to the end.
  void colListBoxItemClick(QListWidgetItem* item);
  void valListBoxItemClick(QListWidgetItem* item);
  void funListBoxItemClick(QListWidgetItem* item);
  void opsListBoxItemClick(QListWidgetItem* item);
  // Arrow up and down (Qt::Key_Up, Qt::Key_Down) recall the history.
  void expressionEditKeyDown(int key);

  QListWidget* colListBox;
  QListWidget* valListBox;
  QListWidget* funListBox;
  QListWidget* opsListBox;
  QLineEdit* expressionEdit;
  QPushButton* computeButton;
  QPushButton* closeButton;

  Tmathparser parser;
  TcolumnsP cols;  // the selection, during one Compute only
  int sheet = 1;   // the sheet the last Compute read and wrote
  QStringList history;  // the expressions computed, oldest first
  int historypos = 0;   // the entry shown by the last arrow key

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void insertintoexpression(const QString& text);
};

}  // namespace vemra
