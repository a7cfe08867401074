#pragma once
// The window "Row colors/symbols" (Edit > "Row colors/symbols ..."): a grid
// of the groups of the first selected group column (or the single group
// "All"), whose Color and Symbol cells write the colour or symbol into every
// row of their group as they are edited; automatic group colours and
// symbols; row colours by the value of the first data column on a colour
// ramp; and the eight user images that serve as the symbols "Image 1" to
// "Image 8". Every write goes to the sheet the selection came from, as one
// undo step, and only when it changes a cell.

#include <QWidget>

#include <array>
#include <vector>

#include <numerics/records.h>

class QComboBox;
class QLabel;
class QPushButton;

namespace vemra {

class Tgrid;
class TgridView;

class TrowcolsymForm : public QWidget {
  Q_OBJECT

 public:
  explicit TrowcolsymForm(QWidget* owner = nullptr);

  // Takes the selection (data columns optional), fills the group grid and
  // shows the window; a refused selection leaves an open window as it is.
  void execute();
  // Writes the edited cell of the group grid (grid column 2 or 3, group row)
  // into the rows of its group.
  void symGridAfterCloseInplaceEditor(int c, int r);
  void autocolorButtonClick();
  void autosymbolButtonClick();
  void colscaleButtonClick();
  // Asks for a picture file and loads it as user image k (1 to 8).
  void imageButtonClick(int k);
  // Loads the picture file as user image k; an unreadable file is reported
  // and the image and its name stay as they were.
  void openimage(const QString& filename, int k);

  // Columns of the group grid (column 0 is a hidden row header).
  static constexpr int groupcolumn = 1;
  static constexpr int colorcolumn = 2;
  static constexpr int symbolcolumn = 3;

  QLabel* headingLabel;
  Tgrid* symGrid;
  TgridView* symGridView;
  std::array<QPushButton*, 9> imageButtons{};  // 1..8: "Image 1" .. "Image 8"
  std::array<QLabel*, 9> images{};             // 1..8: their 24 x 24 previews
  QPushButton* autocolorButton;
  QComboBox* schemeCombo;
  QPushButton* colscaleButton;
  QComboBox* colorCombo;
  QPushButton* autosymbolButton;
  QPushButton* closeButton;

  TmyarrayP arr;
  int sheet = 1;

 private:
  // Writes texts[g - 1] into sheet column `col` of every row of group g
  // (a null text leaves the group as it is), as one undo step when it
  // changes a cell.
  void writegroups(int col, const std::vector<QString>& texts) const;
  void fillgrid();
  void showimage(int k);
};

}  // namespace vemra
