#pragma once
// The choice dialog of the mixed distance: one drop-down of measures for each
// group of columns (continuous or unspecified, ordinal, nominal, binary),
// disabled for the groups without columns. The numerical library calls it
// through its chooser seam (numerics/mixeddist.h) once connectmixeddist has
// installed it.

#include <QDialog>

#include <cstdint>
#include <functional>

#include <numerics/mixeddist.h>

class QComboBox;
class QLabel;
class QPushButton;

namespace vemra {

class TmixeddistForm : public QDialog {
  Q_OBJECT

 public:
  explicit TmixeddistForm(QWidget* owner = nullptr);

  // Counts the columns of each type and disables the drop-downs of empty groups.
  void counttypes(const QStringList& datatypes);
  // The positions chosen in the enabled drop-downs (the others are not read).
  void readchoice(Tmixedchoice& choice) const;

  QComboBox* contCombo;
  QComboBox* ordinalCombo;
  QComboBox* nominalCombo;
  QComboBox* binaryCombo;
  QLabel* continuousLabel;
  QLabel* ordinalLabel;
  QLabel* nominalLabel;
  QLabel* binaryLabel;
  QPushButton* closeButton;
  std::int32_t numcont = 0, numord = 0, numnom = 0, numbin = 0;

 private:
  void FormCreate();
  void closeButtonClick();
};

// Shows the dialog and returns when it is closed: modally by default. Tests
// install a runner that sets the drop-downs as a user would and returns.
using Tmixeddistrunner = std::function<void(TmixeddistForm&)>;
// Installs a runner (an empty one restores the modal dialog); returns the previous one.
Tmixeddistrunner setmixeddistrunner(Tmixeddistrunner runner);

// Makes this dialog the mixed distance's chooser: created with the calling
// window as owner, shown on the user-interface thread, read and released.
void connectmixeddist();

}  // namespace vemra
