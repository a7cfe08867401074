/*
 * Turns the bytes of files into text and lines, and writes text back in Windows-1252. Reading runs
 * from readbytes through decodetext to one of the line splitters; the readdata functions put the
 * istext check in between and throw on binary content. Writing goes through Tdatafilewriter for
 * one file or a Tfileset for several, and both report trouble themselves in an error box. Mind the
 * results: writefilesafely returns true on success, while writedatafile, writedatafiles and finish
 * return true on failure.
 */
#include "textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

#include <platform/cp1252.h>
#include <platform/dialogs.h>
#include <platform/fileerror.h>
#include <platform/fileset.h>
#include <platform/savefile.h>

namespace vemra {

namespace {
// Calls line(start, length) for every line of the n characters of text: a
// break is CR LF, LF or CR (with lfcr also LF CR), and one at the very end
// starts no other line.
template <class Tchar, class Tline>
void forlines(const Tchar* text, qsizetype n, bool lfcr, Tline line) {
  qsizetype start = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const Tchar c = text[i];
    if (c != Tchar('\r') && c != Tchar('\n')) continue;
    // The break itself is left out, so an empty line arrives with length 0.
    line(start, i - start);
    // The LF of a CR LF is passed over here, so an LF seen is a lone one.
    const Tchar pair = c == Tchar('\r') ? Tchar('\n') : Tchar('\r');
    // For "a", LF, CR, "b" the lines are "a" and "b" with lfcr; without it the CR is a break of
    // its own and an empty line comes between them.
    if (i + 1 < n && text[i + 1] == pair && (c == Tchar('\r') || lfcr)) ++i;
    start = i + 1;
  }
  // Text after the last break is a line too; empty text gives no line at all.
  if (start < n) line(start, n - start);
}

QStringList splitlines(const QString& text, bool lfcr) {
  QStringList lines;
  forlines(text.utf16(), text.size(), lfcr,
           [&](qsizetype start, qsizetype length) { lines.append(text.mid(start, length)); });
  return lines;
}
}  // namespace

QStringList splittextlines(const QString& text) { return splitlines(text, false); }

QStringList splitimportlines(const QString& text) { return splitlines(text, true); }

// The views point into the caller's array, which must stay alive and unchanged while they are
// used. Splitting before decoding works because the CR and LF bytes are never part of a longer
// UTF-8 sequence.
std::vector<QByteArrayView> splitbytelines(const QByteArray& bytes) {
  std::vector<QByteArrayView> lines;
  forlines(bytes.constData(), bytes.size(), false,
           [&](qsizetype start, qsizetype length) { lines.emplace_back(bytes.constData() + start, length); });
  return lines;
}

namespace {
// Whether the bytes are well-formed UTF-8 (the Unicode standard's table of
// well-formed byte sequences: no overlong forms, no surrogates, nothing
// beyond U+10FFFF, no sequence cut short); stops at the first fault, so that
// a Windows-1252 file costs little.
bool isutf8(QByteArrayView bytes) {
  // Read as unsigned, since a plain char may be negative for bytes from 0x80 up and would then
  // pass the ASCII test.
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n;) {
    const unsigned char lead = p[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // The sequence's length and the range of its second byte.
    qsizetype length = 0;
    // The usual range of a second byte; four leads narrow it. ED A0 80 would be the surrogate
    // U+D800, for instance, and fails because A0 is above the 9F set for ED.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // The length test must come first, as it keeps p[i + 1] inside the array. A file ending in a
    // lone E9 has one byte left where three are needed, so it is not UTF-8 and is read as
    // Windows-1252.
    if (n - i < length || p[i + 1] < low || p[i + 1] > high) return false;
    for (qsizetype k = 2; k < length; ++k)
      if ((p[i + k] & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}
}  // namespace

QString decodetext(const QByteArray& bytes, bool honourbom) {
  if (honourbom) {
    // Here the mark alone decides: the bytes are not checked with isutf8, and malformed ones
    // become replacement characters instead of switching to Windows-1252.
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    // System serves only as the value for "no mark found"; nothing is decoded with it.
    const auto encoding = bytes.startsWith("\xFF\xFE")   ? QStringConverter::Utf16LE
                          : bytes.startsWith("\xFE\xFF") ? QStringConverter::Utf16BE
                                                         : QStringConverter::System;
    if (encoding != QStringConverter::System) {
      QStringDecoder decode(encoding);
      return decode(bytes.mid(2));
    }
  }
  // Without honourbom a UTF-16 mark has no effect: FF and FE are no UTF-8 leads, so such bytes are
  // read as Windows-1252.
  if (!isutf8(bytes)) return fromcp1252(bytes);
  return QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes));
}

// Empty text passes, and so do TAB and the other control characters below 0x20 except NUL.
bool istext(QStringView text) {
  return std::none_of(text.begin(), text.end(), [](QChar c) {
    const char16_t u = c.unicode();
    return u == 0 || (u >= 0x80 && u <= 0x9F);
  });
}

QString nottextfile(const QString& path) {
  return QStringLiteral("\"%1\" is not a text file").arg(QFileInfo(path).fileName());
}

void checktextbytes(const QString& path, const QByteArray& bytes) {
  // Plain ASCII without NUL is text: seen without decoding a large file.
  const bool ascii =
      std::all_of(bytes.begin(), bytes.end(), [](char b) { return b != 0 && static_cast<unsigned char>(b) < 0x80; });
  if (!ascii && !istext(decodetext(bytes, false))) throw Tfileerror{nottextfile(path)};
}

// On false, text is unchanged; when the exception is thrown it already holds the decoded content.
bool readdatatext(const QString& path, bool honourbom, QString& text) {
  if (!readtext(path, honourbom, text)) return false;
  if (!istext(text)) throw Tfileerror{nottextfile(path)};
  return true;
}

QString readdatatext(const QString& path, bool honourbom) {
  QString text;
  if (!readdatatext(path, honourbom, text)) throw Tfileerror{QStringLiteral("Could not open file")};
  return text;
}

QStringList readdatalines(const QString& path, bool honourbom) { return splittextlines(readdatatext(path, honourbom)); }

bool readbytes(const QString& path, QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  bytes = file.readAll();
  // readAll reports no failure by itself, so the file's error state is asked afterwards. On false,
  // bytes may hold a part of the file.
  return file.error() == QFileDevice::NoError;
}

bool readtextlines(const QString& path, bool honourbom, QStringList& lines) {
  QByteArray bytes;
  if (!readbytes(path, bytes)) return false;
  lines = splittextlines(decodetext(bytes, honourbom));
  return true;
}

// No istext check is made here, so text may contain NUL characters; readdatatext adds that check.
bool readtext(const QString& path, bool honourbom, QString& text) {
  QByteArray bytes;
  if (!readbytes(path, bytes)) return false;
  text = decodetext(bytes, honourbom);
  return true;
}

QString readhead(const QString& path, qint64 maxbytes, bool honourbom) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return decodetext(file.read(maxbytes), honourbom);
}

QString readlastline(const QString& path) {
  constexpr qint64 tail = 4096;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  // A file of 10000 bytes is read from 5904 on, a file shorter than the tail from 0.
  const qint64 start = std::max<qint64>(file.size() - tail, 0);
  if (!file.seek(start)) return QString();
  // Windows-1252 has one byte per character, so a start at any offset cannot split one.
  const QStringList lines = splittextlines(fromcp1252(file.readAll()));
  // A tail that holds no line break may have cut the last line.
  if (lines.isEmpty() || (start > 0 && lines.size() < 2)) return QString();
  return lines.last();
}

namespace {
void warnlostcharacters(int lost) {
  if (lost > 0)
    dialogs().showwarning(QStringLiteral("%1 character(s) that a data file cannot hold (Windows-1252) "
                                         "were saved as \"?\".").arg(lost));
}
}  // namespace

QString cannotcreate(const QString& path, const QString& reason) {
  return QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason);
}

bool writefilesafely(const QString& path, const QByteArray& bytes, QString& error) {
  // An empty reason means success, the convention of the save calls throughout this code; error is
  // set only on failure.
  const QString reason = savebytes(path, bytes);
  if (reason.isEmpty()) return true;
  error = cannotcreate(path, reason);
  return false;
}

bool writedatafile(const QString& path, const QString& text) {
  Tdatafilewriter file(path);
  file.appendtext(text);
  return file.finish();
}

bool writedatafiles(const std::vector<std::pair<QString, QString>>& files) {
  Tfileset set;
  // One counter is handed to every conversion, so the user gets a single warning for the whole
  // set, and only after the commit has succeeded.
  int lost = 0;
  for (const auto& [path, text] : files) {
    // Every file is added before anything is committed; the first failure ends the call with no
    // commit.
    if (QString failure = set.add(path, tocp1252(text, '?', &lost)); !failure.isEmpty()) {
      dialogs().showerror(cannotcreate(path, failure));
      return true;
    }
  }
  QString failedpath;
  if (QString failure = set.commit(failedpath); !failure.isEmpty()) {
    dialogs().showerror(cannotcreate(failedpath, failure));
    return true;
  }
  warnlostcharacters(lost);
  return false;
}

namespace {
// The bytes gathered before each write.
constexpr qsizetype writerchunk = 1 << 20;
}  // namespace

// A failure to open is only remembered here. The caller may go on appending, and finish reports
// it.
Tdatafilewriter::Tdatafilewriter(const QString& path) : file_(path) { failure_ = opensavefile(file_); }

void Tdatafilewriter::append(QByteArrayView bytes) {
  buffer_.append(bytes);
  // The size is tested after appending, so a piece larger than the chunk is written whole rather
  // than split.
  if (buffer_.size() >= writerchunk) flush();
}

void Tdatafilewriter::appendtext(const QString& text) { append(tocp1252(text, '?', &lost_)); }

void Tdatafilewriter::flush() {
  // The first failure is kept and stops further writing. The buffer is still cleared, so later
  // pieces do not pile up in memory.
  if (failure_.isEmpty()) failure_ = writeall(file_, buffer_);
  buffer_.clear();
}

// Has to be the last call: it writes what is still buffered, and only then, if nothing has failed,
// commits the file to its target.
bool Tdatafilewriter::finish() {
  flush();
  if (failure_.isEmpty()) failure_ = commitsavefile(file_);
  if (!failure_.isEmpty()) {
    dialogs().showerror(cannotcreate(file_.target(), failure_));
    return true;
  }
  warnlostcharacters(lost_);
  return false;
}

}  // namespace vemra
