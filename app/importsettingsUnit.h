#pragma once
// The import settings dialog: which leading cells of each row and which leading
// rows hold attributes, for files read into the sheet without the text-import
// window (the Excel import). The text-import window offers the same choices.

#include <QDialog>

#include <initializer_list>
#include <utility>

class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QRadioButton;

namespace vemra {

// The "Rows contain" and "Columns contain" choices, and where they put the
// first cell of the first line.
struct Timportlayout {
  // "Rows contain"
  QRadioButton* norowRadio = nullptr;
  QRadioButton* rownameRadio = nullptr;
  QRadioButton* rowsymRadio = nullptr;
  QRadioButton* rowcolorRadio = nullptr;
  // "Columns contain"
  QRadioButton* nocolumnRadio = nullptr;
  QRadioButton* columnnameRadio = nullptr;
  QRadioButton* columntypeRadio = nullptr;

  // Adds the two groups ("Names, data" checked in both) to a row of groups.
  void addlayoutgroups(QHBoxLayout* groups);
  // The grid column of a line's first cell: 4 (data), 3 (name), 2 (symbol), 1 (colour).
  int startcol() const;
  // The grid row of the first line: 3 (data), 2 (names), 1 (types).
  int firstrow() const;
};

// Lays out a form: its groups in a row above its two buttons.
void arrangeimportform(QWidget* form, QHBoxLayout* groups, QPushButton* ok, QPushButton* cancel);

class TimportsettingsForm : public QDialog, public Timportlayout {
  Q_OBJECT

 public:
  explicit TimportsettingsForm(QWidget* parent = nullptr);
};

extern TimportsettingsForm* importsettingsForm;

}  // namespace vemra
