#pragma once
// Data files as text: UTF-8 when the bytes are valid UTF-8, otherwise
// Windows-1252 (or, where a reader honours it, the Unicode encoding a
// byte-order mark names), lines broken by CR LF, LF or CR. The program writes
// its files in Windows-1252, whose letters beyond ASCII never form valid
// UTF-8, so they read back as written.
// Files are written through a new file in the same folder that replaces the
// target only once it is complete (Tsavefile), so a failed save never
// truncates it.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

#include "savefile.h"

namespace vemra {

// The line break that data files are written with.
inline constexpr QLatin1String crlf("\r\n");

// Whether c is a blank or a TAB, the characters that pad fields in text files.
inline bool isblankortab(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// The lines of a text; a break at the very end does not start another line.
QStringList splittextlines(const QString& text);
// The same, but a CR right after a lone LF belongs to that break (files whose
// lines end in LF CR), as the text import takes them.
QStringList splitimportlines(const QString& text);
// The lines of file bytes in the same way, as views into the bytes.
std::vector<QByteArrayView> splitbytelines(const QByteArray& bytes);
// The text of file bytes: with honourbom the encoding named by a UTF-8 or
// UTF-16 byte-order mark (which is not part of the text); otherwise UTF-8
// when the bytes are valid UTF-8 (a leading byte-order mark dropped), else
// Windows-1252.
QString decodetext(const QByteArray& bytes, bool honourbom);
// Whether decoded file text is text rather than binary data: it holds no NUL
// and no C1 control character (as which Windows-1252 reads the five bytes it
// has no character for).
bool istext(QStringView text);
// What the program says of a file that is binary data rather than text:
// "\"name\" is not a text file".
QString nottextfile(const QString& path);
// Tfileerror nottextfile(path) when the file's bytes, read as decodetext
// reads them without a byte-order mark, are no text (istext).
void checktextbytes(const QString& path, const QByteArray& bytes);
// The text of a data file for its reader (decodetext): false when it cannot
// be read; Tfileerror nottextfile(path) when it is no text.
bool readdatatext(const QString& path, bool honourbom, QString& text);
// The same for a reader that cannot go on without the file: Tfileerror
// "Could not open file" when it cannot be read.
QString readdatatext(const QString& path, bool honourbom);
// The same as lines (splittextlines).
QStringList readdatalines(const QString& path, bool honourbom);
// The bytes of a file; false when it cannot be read.
bool readbytes(const QString& path, QByteArray& bytes);
// The lines of a file; false when it cannot be read.
bool readtextlines(const QString& path, bool honourbom, QStringList& lines);
// The whole text of a file; false when it cannot be read.
bool readtext(const QString& path, bool honourbom, QString& text);
// The text of the first maxbytes bytes of a file (empty when it cannot be
// read), for the tests that recognise a format by its beginning.
QString readhead(const QString& path, qint64 maxbytes, bool honourbom);
// The last line of a file (Windows-1252), as readtextlines would give it;
// empty when the file cannot be read.
QString readlastline(const QString& path);
// The message of a file that could not be written, with the reason.
QString cannotcreate(const QString& path, const QString& reason);
// Writes the bytes as the whole file; false and the message when it fails
// (the system's reason: no space left, permission denied, no such folder),
// the file then being as it was.
bool writefilesafely(const QString& path, const QByteArray& bytes, QString& error);
// Writes a data file in Windows-1252 (a character it cannot hold is written as
// "?", and the user is warned once). False when written; true after a
// failure, which has been reported in an error box.
bool writedatafile(const QString& path, const QString& text);
// Writes a set of data files (path, text) that belong together, all or none
// (Tfileset): a failure, or a program killed on the way, leaves the whole set
// as it was or the whole new set. False when written; true after a failure,
// reported in an error box.
bool writedatafiles(const std::vector<std::pair<QString, QString>>& files);

// A data file written piece by piece, in Windows-1252, through a temporary
// file that replaces the target only when finished: a large sheet goes to
// the file without its whole text in memory.
class Tdatafilewriter {
 public:
  explicit Tdatafilewriter(const QString& path);
  // Bytes already in Windows-1252.
  void append(QByteArrayView bytes);
  // A text, each character the code page cannot hold written as "?".
  void appendtext(const QString& text);
  // As writedatafile: false when written (after the warning about lost
  // characters, if any); true after a failure, reported in an error box,
  // the file then being as it was.
  bool finish();

 private:
  void flush();
  Tsavefile file_;
  QByteArray buffer_;
  QString failure_;  // the reason the file cannot be written, once known
  int lost_ = 0;
};

}  // namespace vemra
