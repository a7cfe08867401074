#pragma once
// Runs a function on the user-interface thread and waits for it: directly
// when called there, through a blocking queued call from any other thread.

#include <functional>

namespace vemra {

void onuithread(const std::function<void()>& fn);
bool isuithread();

}  // namespace vemra
