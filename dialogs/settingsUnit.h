#pragma once
// The settings window: the document's decimal separator of result numbers
// and the number of decimals shown for numeric cells of the sheet. Changes
// take effect at once; closing frees the window.

#include <QWidget>

class QComboBox;
class QPushButton;
class QRadioButton;

namespace vemra {

class TsettingsForm : public QWidget {
  Q_OBJECT

 public:
  explicit TsettingsForm(QWidget* owner);
  void execute();

  QRadioButton* localeRadio;  // "Use local setting"
  QRadioButton* periodRadio;  // "Period (.)"
  QRadioButton* commaRadio;   // "Comma (,)"
  QComboBox* decimalCombo;    // "-", "0" ... "4"
  QPushButton* closeButton;

 private:
  void FormCreate();
  void localeRadioChange(bool checked);
  void periodRadioChange(bool checked);
  void commaRadioChange(bool checked);
  void decimalComboChange(int index);
  void closeButtonClick();
};

}  // namespace vemra
