#pragma once
// The find and the replace dialog: a find text with a list of earlier texts,
// for replacing also a replace text with its list, the options "Case
// sensitive" and "Whole word only", the action button ("Find" or "Replace")
// and "Close". The dialogs stay open beside their window; pressing the action
// button signals `action`, and the owner searches with the dialog's texts.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace vemra {

class TfindDialog : public QDialog {
  Q_OBJECT

 public:
  enum Tkind { find, replace };
  TfindDialog(Tkind kind, QWidget* parent = nullptr);

  QString findtext() const;
  QString replacetext() const;  // empty for a find dialog
  bool casesensitive() const;
  bool wholeword() const;
  // The find texts offered, the newest first.
  QStringList findhistory() const;
  void addfindhistory(const QString& text);

  QComboBox* findCombo;
  QComboBox* replaceCombo = nullptr;  // replace dialogs only
  QCheckBox* caseCheck;               // "Case sensitive"
  QCheckBox* wholewordCheck;          // "Whole word only"
  QPushButton* actionButton;          // "Find" or "Replace"
  QPushButton* closeButton;

 signals:
  void action();

 private:
  void actionButtonClick();
};

}  // namespace vemra
