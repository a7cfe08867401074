// While a window computes, the options its run reads are disabled: a result
// must never disagree with a control changed during its run. Only controls
// marked as changing the display of a finished result stay usable.

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include <app/menutable.h>
#include <kit/commands.h>
#include <kit/displayonly.h>
#include <kit/runoptions.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>

#include "../support/commandselections.h"
#include "../support/everycommand.h"
#include "../support/programfixture.h"

namespace vemra {
namespace {

// A control through which the user sets an option: a check box or radio
// button, a combo box, a spin or number box, an edit, a slider or dial.
bool optioncontrol(const QWidget* w) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(w)) return button->isCheckable();
  if (const auto* group = qobject_cast<const QGroupBox*>(w)) return group->isCheckable();
  if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)) return true;
  if (const auto* edit = qobject_cast<const QLineEdit*>(w))
    return !edit->isReadOnly() && !qobject_cast<const QComboBox*>(edit->parentWidget()) &&
           !qobject_cast<const QAbstractSpinBox*>(edit->parentWidget());
  return qobject_cast<const QAbstractSlider*>(w) && !qobject_cast<const QScrollBar*>(w);
}

// Whether the user can reach the control: neither it nor a box that holds
// it is hidden (a tab behind others counts as reachable).
bool reachable(const QWidget* w, const QWidget* window) {
  for (const QWidget* p = w; p && p != window; p = p->parentWidget())
    if (p->isHidden() && !qobject_cast<const QStackedWidget*>(p->parentWidget())) return false;
  return true;
}

// The control as a user names it: its caption, or the label before it.
QString controlname(QWidget* w) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(w)) return group->title();
  const QWidget* parent = w->parentWidget();
  for (const auto* form : parent ? parent->findChildren<QFormLayout*>() : QList<QFormLayout*>{})
    if (const auto* label = qobject_cast<const QLabel*>(form->labelForField(w)))
      return label->text();
  const QLabel* before = nullptr;
  for (const QObject* sibling : parent ? parent->children() : QObjectList{}) {
    if (sibling == w) break;
    if (const auto* label = qobject_cast<const QLabel*>(sibling)) before = label;
  }
  return before ? before->text() : QString::fromLatin1(w->metaObject()->className());
}

// Looks at a window each time one of its runs lets the event loop in for
// the first time, the moment from which the user can change its controls: a
// check is queued as the busy state shows its progress bar, and is taken up
// when the run processes events (or after a run that never does, when the
// window is no longer busy and nothing is checked).
class Trunwatch : public QObject {
 public:
  Trunwatch() { qApp->installEventFilter(this); }
  ~Trunwatch() override { qApp->removeEventFilter(this); }

  // The windows looked at during a run, each with its usable controls that
  // are neither disabled nor marked as display-only.
  std::map<QString, std::set<QString>> usable;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ShowToParent) return false;
    auto* bar = qobject_cast<QProgressBar*>(watched);
    if (!bar) return false;
    for (Tbusystate* state : bar->window()->findChildren<Tbusystate*>())
      if (state->progressbar == bar && state->processing())
        QMetaObject::invokeMethod(
            this,
            [this, running = QPointer<Tbusystate>(state)] {
              if (running && running->processing()) look(running->progressbar->window());
            },
            Qt::QueuedConnection);
    return false;
  }

 private:
  void look(QWidget* window) {
    std::set<QString>& controls = usable[window->windowTitle()];
    for (QWidget* w : window->findChildren<QWidget*>())
      if (w->window() == window && optioncontrol(w) && w->isEnabled() && reachable(w, window) && !isdisplayonly(w))
        controls.insert(QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" \"") + controlname(w) +
                        QLatin1Char('"'));
  }
};

// The snapshot a run reads holds each kind of option as it was when taken,
// and showing it puts every declared value back without a change signal
// (which would start another run).
TEST(Trunoptions, ASnapshotKeepsAndPutsBackTheValuesRead) {
  QWidget window;
  auto* spin = new QSpinBox(&window);
  auto* number = new QDoubleSpinBox(&window);
  auto* combo = new QComboBox(&window);
  combo->addItems({"a", "b", "a"});
  auto* edit = new QLineEdit(QStringLiteral("0.5"), &window);
  auto* check = new QCheckBox(&window);
  auto* first = new QRadioButton(&window);
  auto* second = new QRadioButton(&window);
  auto* button = new QPushButton(&window);
  first->setChecked(true);
  spin->setValue(3);
  number->setValue(0.25);
  combo->setCurrentIndex(2);
  const Trunoptions options({spin, number, combo, edit, check, first, second, button});
  EXPECT_EQ(options.controls().size(), 8);
  const Trunoptions::Tsnapshot read = options.take();

  spin->setValue(7);
  number->setValue(0.75);
  combo->setCurrentIndex(0);
  edit->setText(QStringLiteral("x"));
  check->setChecked(true);
  second->setChecked(true);
  EXPECT_EQ(read.value(spin), 3);
  EXPECT_EQ(read.value(number), 0.25);
  EXPECT_EQ(read.index(combo), 2);
  EXPECT_EQ(read.text(edit), "0.5");
  EXPECT_FALSE(read.checked(check));
  EXPECT_TRUE(read.checked(first));

  int changes = 0;
  QObject::connect(spin, &QSpinBox::valueChanged, [&] { ++changes; });
  QObject::connect(combo, &QComboBox::currentIndexChanged, [&] { ++changes; });
  QObject::connect(check, &QCheckBox::toggled, [&] { ++changes; });
  options.show(read);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(spin->value(), 3);
  EXPECT_EQ(number->value(), 0.25);
  EXPECT_EQ(combo->currentIndex(), 2);
  EXPECT_EQ(edit->text(), "0.5");
  EXPECT_FALSE(check->isChecked());
  EXPECT_TRUE(first->isChecked());
  EXPECT_FALSE(second->isChecked());
}

// The handlers of the menu's commands, "Exit" aside (it would end the
// program).
std::vector<std::string> menuhandlers() {
  std::vector<std::string> handlers;
  for (const Tmenuentry& entry : menutable())
    if (entry.handler && qstrcmp(entry.handler, "MenuExitClick") != 0) handlers.emplace_back(entry.handler);
  return handlers;
}

class EveryRunningWindow : public test::ProgramTest, public ::testing::WithParamInterface<std::string> {};

// Each command tried on every example selection and, where none of them
// starts a run, on the other selections until one does, its compute buttons
// pressed and the questions before a run answered so that it computes:
// every run it starts is looked at.
TEST_P(EveryRunningWindow, LeavesOnlyDisplayOptionsUsable) {
  const QString handler = QString::fromStdString(GetParam());
  if (!hascommand(handler)) GTEST_SKIP() << "no window yet";
  mainForm->dirtyflag = true;  // so that "New" asks, and is declined
  test::TcomputingDialogs computing;
  Tdialogs* previous = setdialogs(&computing);
  Trunwatch watch;
  const bool started = test::startsatask(handler, 60000, true);
  setdialogs(previous);
  if (started) {
    EXPECT_FALSE(watch.usable.empty()) << "its runs were never looked at";
  }
  for (const auto& [window, controls] : watch.usable)
    for (const QString& control : controls)
      ADD_FAILURE() << window.toStdString() << ": " << control.toStdString() << " stays usable during a run";
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, EveryRunningWindow, ::testing::ValuesIn(menuhandlers()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace vemra
