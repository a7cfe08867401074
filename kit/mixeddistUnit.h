#pragma once
// The choice dialog of the mixed distance: one drop-down of measures for each
// group of columns (continuous or unspecified, ordinal, nominal, binary),
// disabled for the groups without columns. A window asks it before the
// mixed distance is built (choosemixed, or askmixed of distancechoice.h) and
// passes the positions chosen to the build (numerics/mixeddist.h).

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

// Shows the dialog for columns of the given types, created with the calling
// window (owner) as its owner, on the user-interface thread, and returns the
// positions chosen (0 for the groups without columns).
Tmixedchoice choosemixed(const QStringList& datatypes, QObject* owner);

}  // namespace vemra
