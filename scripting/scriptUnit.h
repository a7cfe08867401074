#pragma once
// The script window: an editor for scripts. It exists from start-up, hidden,
// and loads the start-up script named on the command line into its editor.

#include <QWidget>

class QPlainTextEdit;

namespace vemra {

class TscriptForm : public QWidget {
  Q_OBJECT

 public:
  explicit TscriptForm(QWidget* parent = nullptr);
  QPlainTextEdit* editor() const { return TMSFNCMemo1; }
  // Runs the editor's text once and shows the output window.
  void runscript();

 private:
  QPlainTextEdit* TMSFNCMemo1;
};

extern TscriptForm* scriptForm;

}  // namespace vemra
