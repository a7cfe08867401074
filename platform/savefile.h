#pragma once
// Saving through QSaveFile, which replaces the target only once the new file
// is complete. Qt takes a write that the disk cut short (no space left, a
// file size limit) for a whole one, so the checks here make sure every byte
// reached the new file before it replaces the target, and name the system's
// reason when something fails.

#include <QString>

class QSaveFile;

namespace vemra {

// The system's reason for a failed file operation (an errno code) in words:
// no space left, permission denied, the folder missing, or the system's own
// text; fallback where there is no code.
QString filefailurereason(int code, const QString& fallback);
// Opens the file for writing: empty when opened, otherwise the reason.
QString opensavefile(QSaveFile& file);
// Flushes what was written and checks that all of it is in the new file:
// empty when it is, otherwise the reason (the writing then cancelled).
QString checksavefile(QSaveFile& file);
// checksavefile, then puts the new file in place: empty when done, otherwise the reason (the target then
// stays as it was).
QString commitsavefile(QSaveFile& file);

}  // namespace vemra
