#pragma once
// The stratigraphic chart: data columns drawn against one level column as a row
// of panels. One window exists from start-up, hidden, for the whole run,
// because data files restore a saved chart into it.

#include <QWidget>

namespace vemra {

class TstratchartForm : public QWidget {
  Q_OBJECT

 public:
  explicit TstratchartForm(QWidget* parent = nullptr);
};

extern TstratchartForm* stratchartForm;

}  // namespace vemra
