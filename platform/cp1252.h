#pragma once
// Windows-1252, the 8-bit code page of the program's data files and PDF text.
// Qt has no codec for it, so this is the whole table: bytes 0x80-0x9F map to
// typographic characters, the rest equal Latin-1. Five bytes are undefined in
// the code page; they read as the C1 control of the same number.

#include <QByteArray>
#include <QString>

namespace vemra {

QString fromcp1252(const QByteArray& bytes);
// The bytes of the text; a character the code page cannot hold becomes
// replacement (and *lost, when given, counts it).
QByteArray tocp1252(const QString& text, char replacement = '?', int* lost = nullptr);
// Whether the character can be written in the code page.
bool incp1252(QChar c);

}  // namespace vemra
