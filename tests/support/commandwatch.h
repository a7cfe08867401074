#pragma once
// Names the command that hangs or crashes a long test: a watchdog thread
// prints what was running and aborts once its time is past, and a handler of
// fatal signals prints it before the program dies, so that the log shows the
// culprit instead of a bare timeout or "Segmentation fault".

#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vemra::test {

class Tcommandwatch {
 public:
  // bound: the longest time one run may take before it counts as hung.
  explicit Tcommandwatch(std::chrono::seconds bound);
  ~Tcommandwatch();
  Tcommandwatch(const Tcommandwatch&) = delete;
  Tcommandwatch& operator=(const Tcommandwatch&) = delete;

  // A run described by `what` starts now; it replaces the run before.
  void begin(const QString& what);
  // The run has ended.
  void end();

 private:
  void watch();

  const std::chrono::seconds bound_;
  std::mutex mutex_;
  std::condition_variable changed_;
  QByteArray what_;
  std::chrono::steady_clock::time_point deadline_;
  bool running_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace vemra::test
