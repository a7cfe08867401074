#pragma once
// Runs a function on the user-interface thread and waits for it: directly
// when called there, through a blocking queued call from any other thread.

#include <functional>

namespace vemra {

void onuithread(const std::function<void()>& fn);
bool isuithread();

// Drops the calls other threads have queued through onuithread and wait
// for, releasing those threads: what the user-interface thread does while it
// waits for such a thread, which would otherwise wait for it in turn. Other
// calls queued on the user-interface thread are left alone.
void dropuithreadcalls();

}  // namespace vemra
