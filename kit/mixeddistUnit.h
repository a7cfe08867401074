#pragma once
// The choice dialog of the mixed distance: one drop-down of measures for each
// group of columns (continuous or unspecified, ordinal, nominal, binary),
// disabled for the groups without columns. A window asks it before the
// mixed distance is built (choosemixed, or askmixed of distancechoice.h) and
// passes the positions chosen to the build (numerics/mixeddist.h).

#include <QDialog>

#include <cstdint>
#include <vector>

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
  // The positions of the four drop-downs (continuous, ordinal, nominal, binary).
  std::vector<int> positions() const;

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

// Asks the dialog service for the measures of columns of the given types,
// with the calling window (owner) as the asker: the production service shows
// this dialog modally, owned by that window, on the user-interface thread.
// Returns the positions chosen (0 for the groups without columns).
Tmixedchoice choosemixed(const QStringList& datatypes, QObject* owner);

}  // namespace vemra
