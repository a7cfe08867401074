#pragma once
// The question of the windows that split the selected columns into two
// blocks (canonical correspondence, redundancy analysis, two-block partial
// least squares): how many columns the first block takes.

#include <QString>

#include <cstdint>

namespace vemra {

// Asks with caption and prompt, empty default. False on Cancel or an empty
// answer (quietly) and on a text that is not a whole number (after the error
// box "'text' is not a valid integer value").
bool askblocksize(const QString& caption, const QString& prompt, std::int32_t& value);

}  // namespace vemra
