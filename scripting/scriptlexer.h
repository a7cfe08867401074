#pragma once
// The lexer of the script language: words (lower-cased for lookup, any case
// in the source), whole and real numbers (decimal and $hex), quoted text with
// '' and #code characters, and the symbols. Comments { }, (* *) and // are
// skipped. A malformed token is a compile error at its position.

#include <QString>

#include <cstdint>
#include <vector>

namespace vemra::script {

// A compile error: message and the 1-based line and column.
struct Tcompileerror {
  QString message;
  int line = 0;
  int column = 0;
};

enum class Ttok : std::uint8_t { word, integer, real, text, symbol, end };

struct Ttoken {
  Ttok kind = Ttok::end;
  QString text;  // word (lower case), text literal or symbol
  std::int64_t integer = 0;
  double real = 0;
  int line = 1;
  int column = 1;
};

std::vector<Ttoken> tokenize(const QString& source);

}  // namespace vemra::script
