#pragma once
// Saving through QSaveFile, which replaces the target only once the new file
// is complete. When the disk fills up in the middle of a write, the system
// takes part of it and Qt hands back the shorter count without an error, so
// every write here goes through writeall, which checks the count: a new file
// that did not get every byte never replaces its target. Failures name the
// system's reason.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QFileDevice;
class QIODevice;
class QSaveFile;

namespace vemra {

// The system's reason for a failed file operation (an errno code) in words:
// no space left, permission denied, the folder missing, or the system's own
// text; fallback where there is no code.
QString filefailurereason(int code, const QString& fallback);
// Opens the file for writing: empty when opened, otherwise the reason.
QString opensavefile(QSaveFile& file);
// Writes all the bytes to the device: empty when every byte went in,
// otherwise the reason. A write that the device took only in part is out of
// room: the reason is the system's, or no space left on the disk where the
// system gives none.
QString writeall(QIODevice& device, QByteArrayView bytes);
// Flushes what was written and checks that all of it is in the new file:
// empty when it is, otherwise the reason (the writing then cancelled).
QString checksavefile(QSaveFile& file);
// Flushes what was written and checks that all of it is in the file: empty
// when it is, otherwise the reason.
QString checkwrittenfile(QFileDevice& file);
// checksavefile, then puts the new file in place: empty when done, otherwise the reason (the target then
// stays as it was).
QString commitsavefile(QSaveFile& file);
// Writes the bytes as the whole file through a QSaveFile: empty when done,
// otherwise the reason (the file then as it was).
QString savebytes(const QString& path, QByteArrayView bytes);

}  // namespace vemra
