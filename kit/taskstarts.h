#pragma once
// How many runs the windows' background tasks have started in this process:
// what shows, from outside a window, that a command did its work on a task.

#include <cstdint>

namespace vemra {

std::int64_t backgroundtasksstarted();

}  // namespace vemra
