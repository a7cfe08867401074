#pragma once
// The options a window's runs read, declared once: the window's busy state
// disables these controls while a run goes on, a run takes their values in a
// snapshot as it starts and reads its options from that snapshot alone, and
// the run's hand-back shows the values it read. A result so never stands
// beside an option it was not computed with, whatever changed a control
// meanwhile.
//
//   runoptions = Trunoptions({kSpin, corrCombo, noneRadio, inverseRadio});
//   busy = new Tbusystate(this, QList<QWidget*>{buttons->closeButton, computeButton} + runoptions.controls());
//   ...
//   const Trunoptions::Tsnapshot read = runoptions.take();
//   task->start([k = read.value(kSpin), ...] { ... },
//               [this, read](...) { runoptions.show(read); ... });
//
// A control's value is its user property (a spin box's value, a check box's
// or radio button's state, an edit's text), a combo box's its current index;
// a push button has none and is only disabled.

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

class QAbstractButton;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace vemra {

class Trunoptions {
 public:
  Trunoptions() = default;
  explicit Trunoptions(QList<QWidget*> controls);

  // The controls declared, for the busy state to disable.
  const QList<QWidget*>& controls() const { return controls_; }

  // The values of the declared controls at one moment. Reading a control
  // that was not declared is a fault of the window, which ends the program
  // at once, so that no test can miss it.
  class Tsnapshot {
   public:
    int value(const QSpinBox* control) const;
    double value(const QDoubleSpinBox* control) const;
    int index(const QComboBox* control) const;
    bool checked(const QAbstractButton* control) const;
    QString text(const QLineEdit* control) const;

   private:
    friend class Trunoptions;
    const QVariant& of(const QWidget* control) const;
    std::vector<std::pair<const QWidget*, QVariant>> values_;
  };

  // The values now.
  Tsnapshot take() const;
  // Puts the values of the snapshot back into their controls, without the
  // signals of a change.
  void show(const Tsnapshot& snapshot) const;

 private:
  QList<QWidget*> controls_;
};

}  // namespace vemra
