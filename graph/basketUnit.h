#pragma once
// The graphics basket: a window that collects copies of graphs. It exists from
// start-up, hidden, and lives as long as the program.

#include <QWidget>

namespace vemra {

class TbasketForm : public QWidget {
  Q_OBJECT

 public:
  explicit TbasketForm(QWidget* parent = nullptr);
};

extern TbasketForm* basketForm;

}  // namespace vemra
