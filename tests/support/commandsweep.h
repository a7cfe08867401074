#pragma once
// The fixture of a sweep of commands: the program started, every question
// declined (the messages recorded), and the windows that the commands open
// closed on request and at the end, each time once their work has ended or
// the sweep's bound has passed.

#include <QString>

#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

#include "everycommand.h"
#include "programfixture.h"
#include "shownresults.h"

namespace vemra::test {

// The input queries of a sweep: cancelled, or answered with what they
// propose (TproposingDialogs).
enum class Tinputanswers { cancelled, proposed };

class CommandSweepTest : public ProgramTest {
 protected:
  explicit CommandSweepTest(std::chrono::seconds bound, Tinputanswers inputs = Tinputanswers::cancelled)
      : dialogs(inputs == Tinputanswers::proposed ? proposing_ : declining_), bound_(bound) {}
  void SetUp() override {
    ProgramTest::SetUp();
    previous_ = setdialogs(&dialogs);
    opened_.start();
  }
  void TearDown() override {
    closewindows();
    setdialogs(previous_);
    ProgramTest::TearDown();
  }

  // Closes the windows opened since the test began.
  void closewindows() const { opened_.close(int(std::chrono::milliseconds(bound_).count())); }

 private:
  TdecliningDialogs declining_;  // the two services, the one in use named by dialogs
  TproposingDialogs proposing_;

 protected:
  TdecliningDialogs& dialogs;

 private:
  std::chrono::seconds bound_;
  Tdialogs* previous_ = nullptr;
  Topenedwindows opened_;
};

// What a share of a sweep ran: how many commands, and the slowest of them
// with its seconds.
struct Tsharerun {
  int ran = 0;
  QString slowest;
  double slowestseconds = 0;
};

// Runs every command of one share of the commands (every shares-th from the
// share's index on, so that the shares are alike); run returns the seconds a
// command took.
inline Tsharerun runshare(const std::vector<Tmenucommand>& commands, int share, int shares,
                          const std::function<double(const Tmenucommand&)>& run) {
  Tsharerun done;
  for (std::size_t i = std::size_t(share); i < commands.size(); i += std::size_t(shares)) {
    const Tmenucommand& command = commands[i];
    SCOPED_TRACE(command.caption.toStdString());
    const double seconds = run(command);
    ++done.ran;
    if (seconds > done.slowestseconds) {
      done.slowestseconds = seconds;
      done.slowest = command.caption;
    }
  }
  return done;
}

}  // namespace vemra::test
