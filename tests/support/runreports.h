#pragma once
// How a run talks to its window. What the window shows while the work runs
// reaches it through its background task (Tbackgroundtask::Treporter::report)
// or at the hand-back, never through a call the work queues to a widget; and a
// window closed while it runs stops its run and goes.

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

#include <kit/backgroundtask.h>

#include "scripteddialogs.h"
#include "shownresults.h"

namespace vemra::test {

// Watches the texts of labels while it lives and tells, for each change, the
// receiver of the queued call during whose delivery the change was made.
class Tlabelwatch : public QObject {
 public:
  Tlabelwatch(const QObject* task, const QList<QLabel*>& labels) : task_(task) {
    for (QLabel* label : labels) {
      labels_.append(label);
      texts_ << label->text();
    }
    QCoreApplication::instance()->installEventFilter(this);
  }
  // Changes made by calls delivered to the task, and by calls delivered
  // elsewhere.
  int bytask() { return look(), bytask_; }
  int elsewhere() { return look(), elsewhere_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    look();  // a change since the last event was made while delivering it
    if (event->type() == QEvent::MetaCall) lastcall_ = watched;
    return false;
  }

 private:
  void look() {
    for (qsizetype i = 0; i < labels_.size(); ++i) {
      if (!labels_[i] || labels_[i]->text() == texts_[i]) continue;
      texts_[i] = labels_[i]->text();
      ++(lastcall_ == task_ ? bytask_ : elsewhere_);
    }
  }
  const QObject* task_;
  const QObject* lastcall_ = nullptr;
  QList<QPointer<QLabel>> labels_;
  QStringList texts_;
  int bytask_ = 0, elsewhere_ = 0;
};

// Runs start(), which begins a run of the window, to the run's end: the
// labels change, each through the window's task.
inline void expectreportsthroughtask(QWidget* window, const QList<QLabel*>& labels,
                                     const std::function<void()>& start) {
  start();
  Tlabelwatch watch(window->findChild<Tbackgroundtask*>(), labels);
  ASSERT_TRUE(finishwork(60000));
  EXPECT_GT(watch.bytask(), 0);
  EXPECT_EQ(watch.elsewhere(), 0) << "labels set by calls queued to a widget from the run";
}

// Runs start() and closes the window at once, answering Yes to whether to
// stop the run: the window goes once its run has ended.
inline void expectclosesmidrun(QWidget* window, TscriptedDialogs& dialogs, const std::function<void()>& start) {
  const QPointer<QWidget> watched = window;
  start();
  dialogs.answeryes();
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(QTest::qWaitFor([&watched] { return watched.isNull(); }, 60000));
  EXPECT_TRUE(finishwork(60000));
  EXPECT_TRUE(dialogs.texts(QStringLiteral("confirm"))
                  .contains(QStringLiteral("A computation is still running. Stop it and close the window?")));
}

}  // namespace vemra::test
