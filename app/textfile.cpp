/*
 * Turns file bytes into text or lines and writes them back. Readers load the bytes, decode them by
 * byte order mark when asked to and otherwise as Windows-1252, then split them if lines are
 * wanted. Writing runs the other way: text is encoded, the file is replaced as a whole, and the
 * user is told of failure or of lost characters.
 */
#include "textfile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <platform/cp1252.h>
#include <platform/dialogs.h>

namespace vemra {

QStringList splittextlines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
    lines.append(text.mid(start, i - start));
    // CR LF counts as one break, while a lone CR or LF also ends a line: "a\r\n\nb" gives "a", ""
    // and "b".
    if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
    start = i + 1;
  }
  // Only a last line without a break is added here, so "a\n" gives one line, not two.
  if (start < n) lines.append(text.mid(start));
  return lines;
}

QString decodetext(const QByteArray& bytes, bool honourbom) {
  if (honourbom) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    // System serves here as the marker for "no UTF-16 mark found" and is never used to decode.
    const auto encoding = bytes.startsWith("\xFF\xFE")   ? QStringConverter::Utf16LE
                          : bytes.startsWith("\xFE\xFF") ? QStringConverter::Utf16BE
                                                         : QStringConverter::System;
    if (encoding != QStringConverter::System) {
      QStringDecoder decode(encoding);
      return decode(bytes.mid(2));
    }
  }
  return fromcp1252(bytes);
}

bool readtextlines(const QString& path, bool honourbom, QStringList& lines) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return false;
  // Assigned only after a complete read, so a failure leaves the caller's lines as they were.
  lines = splittextlines(decodetext(bytes, honourbom));
  return true;
}

bool readtext(const QString& path, bool honourbom, QString& text) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return false;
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
  const qint64 start = std::max<qint64>(file.size() - tail, 0);
  if (!file.seek(start)) return QString();
  const QStringList lines = splittextlines(fromcp1252(file.readAll()));
  // A tail that holds no line break may have cut the last line.
  if (lines.isEmpty() || (start > 0 && lines.size() < 2)) return QString();
  return lines.last();
}

bool writefilesafely(const QString& path, const QByteArray& bytes, QString& error) {
  QSaveFile file(path);
  // QSaveFile writes to a temporary file and replaces the target only in commit, so a short write
  // leaves the old file intact.
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
    return true;
  error = QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString());
  file.cancelWriting();
  return false;
}

bool writedatafile(const QString& path, const QString& text) {
  int lost = 0;
  const QByteArray bytes = tocp1252(text, '?', &lost);
  QString error;
  // The result is the reverse of writefilesafely's: true means that nothing was saved. Replaced
  // characters still count as success.
  if (!writefilesafely(path, bytes, error)) {
    dialogs().showmessage(error);
    return true;
  }
  if (lost > 0)
    dialogs().showwarning(QStringLiteral("%1 character(s) that a data file cannot hold (Windows-1252) "
                                         "were saved as \"?\".").arg(lost));
  return false;
}

}  // namespace vemra
