#pragma once
// The controls of one stratigraphic chart panel, 300 x 158, as they stand in
// the chart window's panel strip. The chart window connects their handlers
// and keeps the panel's settings record (Tspanelsettings) in step with them.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace vemra {

struct Tspanelsettings;

class Tspanel : public QWidget {
  Q_OBJECT

 public:
  // The three column boxes list the names, the type box the nine type names;
  // item 0 is selected in each.
  Tspanel(QWidget* parent, const QStringList& columnnames);

  // The X boxes' texts from the record, without running their handlers.
  void showxtexts(const Tspanelsettings& s);

  QToolButton* leftbutton;
  QToolButton* rightbutton;
  QToolButton* deletebutton;
  QLabel* widthLabel;
  QLabel* titleLabel;
  QLabel* depthLabel;
  QLabel* dataLabel;
  QLabel* data2Label;
  QLabel* typeLabel;
  QLabel* xstartlabel;
  QLabel* xendlabel;
  QLineEdit* widthEdit;
  QLineEdit* xstartEdit;
  QLineEdit* xendEdit;
  QLineEdit* titleEdit;
  QComboBox* depthCombo;
  QComboBox* dataCombo;
  QComboBox* data2combo;
  QComboBox* typecombo;
  QCheckBox* levelsCheck;
  QCheckBox* levelsrCheck;

  int index = 0;  // place in the chart's panel list
};

// The type names of the Type box, in Tpaneltype order.
QStringList stratpaneltypenames();

}  // namespace vemra
