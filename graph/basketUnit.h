#pragma once
// The graphics basket ("Graphic basket"): named snapshots of graphs from any
// window, kept after their windows have closed. A snapshot enters through
// "Put in basket" of a graph's preferences window (add). The window shows
// the snapshots as thumbnails; "Show" opens the selected one and "Show
// merged" all of them laid over one another in the merged basket window;
// "Delete" drops the selected one; "Save" and "Load" write the whole basket
// to a basket file and append the snapshots of one.
//
// The window exists from start-up, hidden, and lives as long as the program;
// "Close" only hides it, so the basket lasts until the program ends.

#include <QWidget>

#include <functional>

#include <platform/dialogs.h>

#include "basketfile.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace vemra {

class TbasketForm : public QWidget {
  Q_OBJECT

 public:
  explicit TbasketForm(QWidget* parent = nullptr);

  // The snapshots in the order they were added; item i of the selector
  // shows snapshot i.
  Tsnapshots basket;
  // Shows snapshot i, or all of them merged for -1, in the merged basket
  // window. The windows live above the graph engine, so the program sets it
  // at start-up.
  std::function<void(int)> showmerged;

  // One thumbnail per snapshot, in order; the selected item is the selected
  // graphic.
  QListWidget* thumbnailList;
  QLabel* selectedLabel;  // "Selected graphic:"
  QLabel* allLabel;  // "All graphics:"
  QPushButton* showButton;
  QPushButton* deleteButton;
  QPushButton* mergeButton;
  QPushButton* loadButton;
  QPushButton* saveButton;
  QPushButton* closeButton;
  Tfiledialog saveDialog;
  Tfiledialog openDialog;

  // Appends an independent copy of the graph (copygraph) and an item with
  // its thumbnail. The copy's rebuild routine is dropped: the window it
  // belongs to may go, and the basket never rebuilds a snapshot.
  void add(const grcontext& g);
  // The selected item's index, or -1.
  int selectedindex() const;

 private:
  void showButtonClick();
  void mergeButtonClick();
  void deleteButtonClick();
  void loadButtonClick();
  void saveButtonClick();
};

extern TbasketForm* basketForm;

}  // namespace vemra
