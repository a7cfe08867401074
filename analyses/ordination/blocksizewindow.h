#pragma once
// The question of the windows that split the selected columns into two
// blocks (canonical correspondence, redundancy analysis, two-block partial
// least squares): how many columns the first block takes.

#include <QString>

#include <cstdint>

#include <numerics/records.h>

namespace vemra {

// Asks with caption and prompt, empty default. False on Cancel or an empty
// answer (quietly) and on a text that is not a whole number (after the error
// box "'text' is not a valid integer value").
bool askblocksize(const QString& caption, const QString& prompt, std::int32_t& value);

// The selection of a constrained ordination and its split: the record is
// fetched, M asked for (askblocksize), and the split checked: at least 2
// explanatory and 2 response columns, the mystery rows (all M explanatory
// cells missing) only at the bottom, at least 2 other rows. Texts: the
// question's caption and prompt, the message on too few rows or columns and
// the one on a mystery row above an ordinary row. nullptr after a refusal
// (its message shown) or a cancelled question.
struct Tblocktexts {
  QString caption, prompt, sizes, mystery;
};
TmyarrayP blockselection(const Tblocktexts& texts, std::int32_t& M, std::int32_t& Nmyst);

}  // namespace vemra
