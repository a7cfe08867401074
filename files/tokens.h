#pragma once
// The word reader of the simple foreign text formats (TPS, section and TNT
// files): tokens are runs of characters between separators, read from a text
// one character ahead (Tnexusfile).

#include <QString>
#include <QStringView>

#include "treetext.h"

namespace vemra {

// The next token: separators are skipped (with bracecomments also comments
// from "{" to the next "}" and a stray "}"), then characters are taken up to
// a separator (or, with bracecomments, a "{"). When the text ends before a
// token begins, the token is "EOF" and the result false.
bool readtoken(Tnexusfile& file, QStringView separators, bool bracecomments, QString& token);
// Passes over the rest of the current line and its line break.
void skipline(Tnexusfile& file);

}  // namespace vemra
