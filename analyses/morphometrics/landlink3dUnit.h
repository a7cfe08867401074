#pragma once
// The editor of the document's landmark links ("Edit landmark lines/
// polygons"): one panel per line or polygon, each with an "Add landmark"
// list of the selection's landmarks, the landmark numbers in order and
// "Delete polygon". Closing the window, by any way, replaces the document's
// links by the panels' lists of two landmarks or more and marks the document
// changed when they differ; New, Open and Quit close it first.

#include <QFrame>
#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace vemra {

class Tlandlink3DForm : public QWidget {
  Q_OBJECT

 public:
  // One line or polygon of the editor.
  class Tcpanel : public QFrame {
   public:
    Tcpanel(int landmarks, int index);

    QLabel* addpointLabel;      // "Add landmark"
    QComboBox* addpointCombo;   // "1" .. the number of landmarks
    QPushButton* deletebutton;  // "Delete polygon"
    QListWidget* listeditor;    // the landmark numbers; each item's number is also its tag
    int index;                  // position from 1

    // Appends landmark `number` (its text and its tag).
    void addlandmark(int number);
    // The tags of the items, in order.
    QList<int> landmarks() const;
  };

  explicit Tlandlink3DForm(QWidget* owner = nullptr);

  // Shows the document's links for landmarks of `dims` coordinates, counted
  // from the current selection; an editor already open comes to the front.
  void execute(int dims);
  // A new, empty panel at the end.
  Tcpanel* addpanel();
  // The panels' lists as the document would take them.
  QList<QList<int>> writtenlinks() const;

  QWidget* panelsArea;
  QPushButton* addButton;    // "Add line/polygon"
  QPushButton* closeButton;  // "Update and close"
  QPushButton* helpButton;
  QList<Tcpanel*> cpanels;
  int d = 2;
  int landmarks = 0;  // offered in each panel's list

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void deletepanel(Tcpanel* panel);
  QVBoxLayout* column_;
  bool shown_ = false;
};

}  // namespace vemra
