#pragma once
// The import settings dialog: which leading cells of each row and which leading
// rows hold attributes, for files read into the sheet without the text-import
// window (the Excel import).

#include <QDialog>

class QRadioButton;

namespace vemra {

class TimportsettingsForm : public QDialog {
  Q_OBJECT

 public:
  explicit TimportsettingsForm(QWidget* parent = nullptr);

  // "Rows contain"
  QRadioButton* norowRadio;
  QRadioButton* rownameRadio;
  QRadioButton* rowsymRadio;
  QRadioButton* rowcolorRadio;
  // "Columns contain"
  QRadioButton* nocolumnRadio;
  QRadioButton* columnnameRadio;
  QRadioButton* columntypeRadio;
};

extern TimportsettingsForm* importsettingsForm;

}  // namespace vemra
