#pragma once
// The multivariate test windows on the sheet: the twelve rows of
// multitesting.h with their groups in a Group column in front of the data.

#include <QPushButton>
#include <QStringList>

#include <functional>
#include <utility>

#include <kit/commands.h>
#include <app/mainUnit.h>
#include <platform/findform.h>

#include "../../support/heldruns.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"
#include "multitesting.h"

namespace vemra::test {

// The group labels of levels numbered 1, 2, ...: the prefix and the number.
inline QStringList levellabels(const std::vector<std::int32_t>& levels, const QString& prefix) {
  QStringList l;
  for (const std::int32_t v : levels) l << prefix + QString::number(v);
  return l;
}

// A scripted dialog service, installed for its lifetime, that also counts
// the drop-down questions asked while `processing` says a run is on (a
// window asks them before its run, so that the computation asks nothing).
class TbusywatchDialogs : public TscriptedDialogs {
 public:
  explicit TbusywatchDialogs(std::function<bool()> processing)
      : processing_(std::move(processing)), previous_(setdialogs(this)) {}
  ~TbusywatchDialogs() override { setdialogs(previous_); }
  void choose(Tchoicequestion& question) override {
    whilebusy += processing_();
    TscriptedDialogs::choose(question);
  }
  int whilebusy = 0;

 private:
  std::function<bool()> processing_;
  Tdialogs* previous_;
};

class MultitestWindow : public ProgramTest {
 protected:
  // A Group column of the labels, then the rows' values; all selected.
  void fillgrouped(const QStringList& labels, const std::vector<std::vector<double>>& rows) {
    filldata(0, QStringLiteral("Site"), labels, QStringLiteral("Group"));
    for (std::size_t c = 0; c < rows[0].size(); ++c) {
      QStringList cells;
      for (const auto& row : rows) cells << QString::number(row[c]);
      filldata(static_cast<int>(c) + 1, QStringLiteral("x%1").arg(c + 1), cells);
    }
    selectdata(0, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  }
  // Two Group columns (named nameA and nameB) of the labels, then the rows'
  // values; all selected.
  void filltwofactor(const QString& nameA, const QStringList& a, const QString& nameB, const QStringList& b,
                     const std::vector<std::vector<double>>& rows) {
    filldata(0, nameA, a, QStringLiteral("Group"));
    filldata(1, nameB, b, QStringLiteral("Group"));
    for (std::size_t c = 0; c < rows[0].size(); ++c) {
      QStringList cells;
      for (const auto& row : rows) cells << QString::number(row[c]);
      filldata(static_cast<int>(c) + 2, QStringLiteral("x%1").arg(c + 1), cells);
    }
    selectdata(0, static_cast<int>(rows[0].size()) + 1, static_cast<int>(rows.size()));
  }
  // The twelve rows in groups "A", "B" and "C" of four.
  void filltwelve() {
    QStringList labels;
    for (const char* g : {"A", "B", "C"}) labels << g << g << g << g;
    fillgrouped(labels, twelverows());
  }
  // The community of multitesting.h (its first `taxa` taxa) in groups "A",
  // "B" and "C".
  void fillcommunity(std::size_t taxa) {
    fillgrouped({"A", "A", "A", "B", "B", "B", "C", "C", "C"}, communityrows(taxa));
  }
  // A selection a window must refuse: its Group labels, its rows and the message.
  struct Trefusal {
    QStringList groups;
    std::vector<std::vector<double>> rows;
    QString message;
  };
  // Runs the command on each selection in turn and expects exactly its message.
  void expectrefusals(const char* command, const std::vector<Trefusal>& cases) {
    for (const Trefusal& c : cases) {
      scope.dialogs.clear();
      fillgrouped(c.groups, c.rows);
      EXPECT_TRUE(runcommand(QString::fromLatin1(command)));
      EXPECT_EQ(scope.dialogs.errors(), QStringList{c.message}) << c.message.toStdString();
    }
  }
  // Runs the command and waits for the test it starts, if any.
  template <class T>
  T* open(const char* command) {
    EXPECT_TRUE(runcommand(QString::fromLatin1(command)));
    EXPECT_TRUE(finishwork(60000));
    return existingform<T>(mainForm);
  }
  // Presses the button and waits for the test it starts.
  // The window builds its distances on its run: while the run threads are
  // held, pressing the button returns with the window busy and no box shown;
  // the failed build's message then comes at the hand-back, alone, and the
  // summary stays as it was.
  template <class Tform>
  void expectbuildontherun(Tform* form, const QString& message) {
    const QString text = form->summaryText->markup();
    {
      Theldruns held;
      form->recomputeButton->click();
      EXPECT_TRUE(form->busy->processing());
      EXPECT_TRUE(scope.dialogs.errors().isEmpty());
    }
    EXPECT_TRUE(finishwork(60000));
    EXPECT_EQ(scope.dialogs.errors(), QStringList{message});
    EXPECT_EQ(form->summaryText->markup(), text);
  }

  static void press(QPushButton* button) {
    button->click();
    EXPECT_TRUE(finishwork(60000));
  }

  TdialogScope scope;
};

}  // namespace vemra::test
