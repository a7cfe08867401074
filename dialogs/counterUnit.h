#pragma once
// The window "Counter" (Edit > "Counter ..."): the selected cells of one
// sheet row become tally counters, one panel per cell with the column's
// name, "+" and "-" buttons, the count and a bar with the panel's share of
// all counts. Keys click "+", a log lists the clicks, and "+" can sound the
// panel's own pitch. Closing writes the counts that changed back into the
// row of the sheet counted, as one undo step.

#include <QFrame>
#include <QWidget>

#include <cstdint>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;

namespace vemra {

// One counting panel.
class Tcpanel : public QFrame {
  Q_OBJECT

 public:
  // index: the panel's position from 0.
  Tcpanel(QWidget* parent, int index);

  QLabel* namelabel;          // the column's name
  QProgressBar* progressbar;  // the share of the total, 0 to 100
  QLineEdit* edit;            // the count
  QPushButton* plusbutton;
  QPushButton* minusbutton;
  std::int64_t count = 0;
  std::int64_t startcount = 0;  // the count as the sheet holds it
  int index = 0;                // sets the pitch of its tone
};

class TcounterForm : public QWidget {
  Q_OBJECT

 public:
  explicit TcounterForm(QWidget* owner = nullptr);

  // Counts the selected cells of one data row of the current sheet. A
  // refused selection leaves an open counter as it is; an accepted one first
  // writes the changed counts of the earlier run back, then replaces the
  // panels, the log and the caption.
  void execute();
  void plusbuttonclick(Tcpanel* P);
  void minusbuttonclick(Tcpanel* P);
  // Sets every panel's bar from the counts.
  void updateprogress();
  void changefonts();

  QWidget* bottomPanel;
  QLabel* totalCaption;  // "Total:"
  QCheckBox* beepCheck;
  QCheckBox* beep10Check;
  QPushButton* closeButton;
  QPlainTextEdit* clickLog;  // the click log
  QScrollArea* panelScroll;
  QWidget* panelArea;  // holds the panels
  QLabel* totLabel;

  std::vector<Tcpanel*> cpanels;  // 1..N; element 0 holds nothing
  std::int64_t totalcount = 0;
  int N = 0;
  int row = 0;       // the grid row counted
  int colstart = 0;  // the grid column of panel 1
  int sheet = 1;     // the sheet counted

 protected:
  // Writes the counts back (FormClose).
  void closeEvent(QCloseEvent* event) override;
  // A typed key clicks its panel's "+" (FormKeyDown).
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Writes every count that differs from the sheet's into its cell.
  void writeback();
  void buildpanels();
};

}  // namespace vemra
