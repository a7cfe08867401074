/*
 * Cuts words out of a text with one character of lookahead, leaving file.current on the first
 * character not consumed, where the next call resumes.
 */
#include "tokens.h"

namespace vemra {

namespace {
// Comments do not nest: in "{a{b}c" the first "}" ends the comment and "c" is read next.
void skipcomment(Tnexusfile& file) {
  while (!file.eof() && file.current != QLatin1Char('}')) file.read();
  file.read();
}
}  // namespace

bool readtoken(Tnexusfile& file, QStringView separators, bool bracecomments, QString& token) {
  token.clear();
  while (!file.eof()) {
    const QChar c = file.current;
    if (bracecomments && c == QLatin1Char('{'))
      skipcomment(file);
    else if (separators.contains(c) || (bracecomments && c == QLatin1Char('}')))
      file.read();
    else
      break;
  }
  // A literal word EOF gives the same token, so only the result tells them apart.
  if (file.eof()) {
    token = QStringLiteral("EOF");
    return false;
  }
  while (!file.eof() && !separators.contains(file.current) &&
         !(bracecomments && file.current == QLatin1Char('{'))) {
    token.append(file.current);
    file.read();
  }
  return true;
}

void skipline(Tnexusfile& file) {
  while (!file.eof() && file.current != QLatin1Char('\n') && file.current != QLatin1Char('\r')) file.read();
  // Testing CR, then LF, takes CR LF as one break and leaves a following blank line unread.
  if (file.current == QLatin1Char('\r')) file.read();
  if (file.current == QLatin1Char('\n')) file.read();
}

}  // namespace vemra
