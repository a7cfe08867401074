#pragma once
// The script output window: text, graphic and table output of scripts. Made at
// start-up after the script window; when a start-up script was named, its
// creation runs that script once.

#include <QImage>
#include <QWidget>

namespace vemra {

class TscriptoutputForm : public QWidget {
  Q_OBJECT

 public:
  explicit TscriptoutputForm(QWidget* parent = nullptr);
  const QImage& bitmap() const { return bitmap_; }

 private:
  QImage bitmap_;
};

extern TscriptoutputForm* scriptoutputForm;

}  // namespace vemra
