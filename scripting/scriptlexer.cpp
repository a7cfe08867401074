/*
 * Splits a script's source into tokens in one pass from left to right. tokenize makes a Tlexer for
 * the call, whose run loop skips blanks and comments, notes the position and picks a reader by the
 * first character. The readers share pos and leave it just after what they took. line and
 * linestart change only in advance, so a newline must be passed through it or later positions
 * would be wrong. The first malformed piece ends the pass with a Tcompileerror.
 */
#include "scriptlexer.h"

#include <cmath>

namespace vemra::script {

namespace {

class Tlexer {
 public:
  explicit Tlexer(const QString& s) : src(s) {}

  std::vector<Ttoken> run() {
    std::vector<Ttoken> out;
    for (;;) {
      skipblank();
      Ttoken t;
      t.line = line;
      t.column = column();
      if (pos >= src.size()) {
        // The end gives a token too, a default one with the position reached, so the list is never
        // empty.
        out.push_back(t);
        return out;
      }
      const QChar c = src[pos];
      if (c.isLetter() || c == QLatin1Char('_'))
        word(t);
      else if (c.isDigit() || (c == QLatin1Char('$') && pos + 1 < src.size() && ishex(src[pos + 1])))
        number(t);
      else if (c == QLatin1Char('\'') || c == QLatin1Char('#'))
        text(t);
      else
        symbol(t);
      out.push_back(std::move(t));
    }
  }

 private:
  // A reference, so the source must outlive the lexer; tokenize keeps both within one call.
  const QString& src;
  qsizetype pos = 0;
  qsizetype linestart = 0;
  int line = 1;

  int column() const { return static_cast<int>(pos - linestart) + 1; }
  [[noreturn]] void error(const QString& message, int l, int c) { throw Tcompileerror{message, l, c}; }
  static bool ishex(QChar c) {
    return c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'));
  }
  // Past the end this gives a null character, so looking ahead needs no length test of its own.
  QChar at(qsizetype i) const { return i < src.size() ? src[i] : QChar(); }

  void advance() {
    if (src[pos] == QLatin1Char('\n')) {
      ++line;
      linestart = pos + 1;
    }
    ++pos;
  }

  void skipblank() {
    while (pos < src.size()) {
      const QChar c = src[pos];
      if (c.isSpace()) {
        advance();
      } else if (c == QLatin1Char('/') && at(pos + 1) == QLatin1Char('/')) {
        while (pos < src.size() && src[pos] != QLatin1Char('\n')) ++pos;
      } else if (c == QLatin1Char('{')) {
        skipcomment(QStringLiteral("}"));
      } else if (c == QLatin1Char('(') && at(pos + 1) == QLatin1Char('*')) {
        skipcomment(QStringLiteral("*)"));
      } else {
        return;
      }
    }
  }

  void skipcomment(const QString& close) {
    const int l = line, c = column();
    // The search starts after the opening mark, so the star in (*) cannot also close the comment.
    // The first closing mark ends it: comments do not nest.
    const qsizetype end = src.indexOf(close, pos + (close.size() == 1 ? 1 : 2));
    if (end < 0) error(QStringLiteral("Unterminated comment"), l, c);
    while (pos < end + close.size()) advance();
  }

  void word(Ttoken& t) {
    const qsizetype start = pos;
    while (pos < src.size() && (src[pos].isLetterOrNumber() || src[pos] == QLatin1Char('_'))) ++pos;
    t.kind = Ttok::word;
    // Lower case makes words match however the script writes them.
    t.text = src.mid(start, pos - start).toLower();
  }

  void number(Ttoken& t) {
    const qsizetype start = pos;
    if (src[pos] == QLatin1Char('$')) {
      ++pos;
      std::uint64_t v = 0;
      int digits = 0;
      while (pos < src.size() && ishex(src[pos])) {
        v = v * 16 + static_cast<std::uint64_t>(QString(src[pos]).toInt(nullptr, 16));
        // Sixteen digits fill 64 bits, and the top bit becomes the sign: $FFFFFFFFFFFFFFFF is -1.
        if (++digits > 16) error(QStringLiteral("Number too large"), t.line, t.column);
        ++pos;
      }
      t.kind = Ttok::integer;
      t.integer = static_cast<std::int64_t>(v);
      return;
    }
    while (pos < src.size() && src[pos].isDigit()) ++pos;
    bool isreal = false;
    // "1..5" is a range, not the real "1." followed by ".5".
    if (at(pos) == QLatin1Char('.') && at(pos + 1).isDigit()) {
      isreal = true;
      ++pos;
      while (pos < src.size() && src[pos].isDigit()) ++pos;
    }
    if (at(pos).toLower() == QLatin1Char('e')) {
      qsizetype p = pos + 1;
      if (at(p) == QLatin1Char('+') || at(p) == QLatin1Char('-')) ++p;
      // An e without digits is left for the next token: 2else reads as 2 and else.
      if (at(p).isDigit()) {
        isreal = true;
        pos = p;
        while (pos < src.size() && src[pos].isDigit()) ++pos;
      }
    }
    const QString digits = src.mid(start, pos - start);
    bool ok = false;
    if (!isreal) {
      t.integer = digits.toLongLong(&ok);
      if (ok) {
        t.kind = Ttok::integer;
        return;
      }
    }
    // Whole numbers beyond 64 bits become reals, as in Pascal.
    t.kind = Ttok::real;
    t.real = digits.toDouble(&ok);
    // A number too large for a real comes back as infinity with ok false, and is kept as that.
    if (!ok && !std::isinf(t.real)) error(QStringLiteral("Invalid number"), t.line, t.column);
  }

  // 'abc''d'#13#10'e' is one text.
  void text(Ttoken& t) {
    t.kind = Ttok::text;
    for (;;) {
      if (at(pos) == QLatin1Char('\'')) {
        ++pos;
        for (;;) {
          if (pos >= src.size() || src[pos] == QLatin1Char('\n'))
            error(QStringLiteral("Unterminated string"), t.line, t.column);
          if (src[pos] == QLatin1Char('\'')) {
            // A doubled quote stands for one: the first is skipped and the second added.
            if (at(pos + 1) != QLatin1Char('\'')) break;
            ++pos;
          }
          t.text += src[pos++];
        }
        ++pos;
      } else if (at(pos) == QLatin1Char('#')) {
        // The column of this #, as the text may have begun earlier on the line.
        const int c = column();
        ++pos;
        std::uint32_t code = 0;
        int digits = 0;
        if (at(pos) == QLatin1Char('$')) {
          ++pos;
          // Eight digits fit in 32 bits in either base, so code cannot wrap round and slip under
          // the limit below.
          while (pos < src.size() && ishex(src[pos]) && digits < 8) {
            code = code * 16 + static_cast<std::uint32_t>(QString(src[pos++]).toInt(nullptr, 16));
            ++digits;
          }
        } else {
          while (pos < src.size() && src[pos].isDigit() && digits < 8) {
            code = code * 10 + static_cast<std::uint32_t>(src[pos++].digitValue());
            ++digits;
          }
        }
        if (digits == 0 || code > 0xFFFF) error(QStringLiteral("Invalid character code"), line, c);
        t.text += QChar(static_cast<char16_t>(code));
      } else {
        return;
      }
    }
  }

  void symbol(Ttoken& t) {
    static const char* const two[] = {":=", "<>", "<=", ">=", ".."};
    t.kind = Ttok::symbol;
    // The pairs are tried first, or := would come out as : and =.
    for (const char* s : two) {
      if (src[pos] == QLatin1Char(s[0]) && at(pos + 1) == QLatin1Char(s[1])) {
        t.text = QString::fromLatin1(s);
        pos += 2;
        return;
      }
    }
    static const QString one = QStringLiteral("()[],;:.=<>+-*/@^");
    if (!one.contains(src[pos])) error(QStringLiteral("Unexpected character '%1'").arg(src[pos]), t.line, t.column);
    t.text = src[pos++];
  }
};

}  // namespace

std::vector<Ttoken> tokenize(const QString& source) { return Tlexer(source).run(); }

}  // namespace vemra::script
