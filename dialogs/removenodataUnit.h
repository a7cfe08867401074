#pragma once
// The window "Remove uninformative": deletes from the current sheet the data
// columns and data rows that carry no information by the criteria ticked
// (all zero, all missing, a single non-zero value, constant). It works on the
// whole data area, not the selection; columns go first, so rows are judged
// on the columns that remain. Closing frees the window, so it opens with no
// box ticked every time.

#include <QWidget>

class QCheckBox;
class QPushButton;

namespace vemra {

class TremovenodataForm : public QWidget {
  Q_OBJECT

 public:
  explicit TremovenodataForm(QWidget* owner);
  // Shows the window (not modal).
  void execute();

  QCheckBox* allzerorowCheck;       // "All-zero rows"
  QCheckBox* allmissrowCheck;       // "All-missing rows"
  QCheckBox* singletonrowCheck;     // "Singleton rows"
  QCheckBox* constantrowCheck;      // "Constant rows"
  QCheckBox* allzerocolumnCheck;    // "All-zero columns"
  QCheckBox* allmisscolumnCheck;    // "All-missing columns"
  QCheckBox* singletoncolumnCheck;  // "Singleton columns"
  QCheckBox* constantcolumnCheck;   // "Constant columns"
  QPushButton* computeButton;       // "Remove"
  QPushButton* closeButton;         // "Close"

  // Removes what the ticked boxes name, records the sheet and closes.
  void computeButtonClick();
  void closeButtonClick();
};

}  // namespace vemra
