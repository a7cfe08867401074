#pragma once
// Tree text: the NEXUS token reader, which reads a NEXUS text one character
// ahead, the tag-line token reader of the native data file, and the readers
// and the writer of trees in both notations, whose leaf labels are the row
// names of a sheet.

#include <QString>

#include <vector>

#include <numerics/trees.h>

namespace vemra {

// A NEXUS text read one character ahead: current is the first character not
// yet consumed (a null character once the text has ended).
class Tnexusfile {
 public:
  explicit Tnexusfile(QString text);
  QChar current;
  bool eof() const { return eof_; }
  // The line of current, from 1 (at the end of the text, the last line).
  int line() const { return line_; }
  // Moves current to the next character.
  void read();
  // Whether the last token read was a quoted label.
  bool quoted = false;

 private:
  QString text_;
  qsizetype pos_ = 0;
  int line_ = 1;
  bool eof_ = false;
};

// Skips comments while current is "["; returns current.
QChar NonCommentFileCharacter(Tnexusfile& file);
// With current "[": reads past the matching "]" (comments nest).
void SkipComment(Tnexusfile& file);
// The next token: a quoted label ('it''s' reads it's), one of ( ) ; =, or a
// word, after skipping blanks, line breaks, "," and ":". Comments are skipped,
// also inside a word. Empty at the end of the text.
void NextToken(QString& token, Tnexusfile& file);
// Reads tokens until ";" or the end of the text.
void SkipToSemicolon(Tnexusfile& file);

// A label as NEXUS or Newick text, as every tree writer writes it: the name
// unchanged unless it holds a blank or punctuation, then in single quotes
// with inner quotes doubled, so that NextToken reads it back whole.
QString newicklabel(const QString& name);

// The next field of a tag line from position tpos (0-based), which moves past
// it: blanks separate fields; a field that begins with a double quote runs to
// the next double quote; an unquoted ">" is returned without moving tpos. With
// transdecimal every "." or "," becomes the locale's decimal separator.
// quoted, when given, says whether the field was quoted.
QString nextoken(const QString& s, int& tpos, bool transdecimal, bool* quoted = nullptr);
// Whether only blanks remain before an unquoted ">" or the end of the line.
bool tagend(const QString& s, int tpos);

class Tgrid;

// The names of a NEXUS TRANSLATE table: key k names translation[k].
using Ttranslation = std::vector<QString>;

// Tree text in the NEXUS notation, read from file: leaves name the data rows
// of g by row name or number, or, with a translation, by its keys. numchar:
// the number of characters each node gets room for. A polytomy is reported
// and sets error; the result is then nil.
nodeP readtreenode(const Tgrid* g, Tnexusfile& file, nodeP parent, int numchar, const Ttranslation* translation,
                   bool& error);
// Tree text in the native notation of a "<tree" line from position tpos.
nodeP readtreenodevemra(const Tgrid* g, const QString& s, int& tpos, nodeP parent, int numchar);
// Appends the subtree below node in either notation, leaves by the rows of g.
void writenexusnode(const Tgrid* g, QString& out, const nodeT* node, bool native);

}  // namespace vemra
