#pragma once
// The character entities of the result markup, read back into characters.

#include <QString>
#include <QStringView>

namespace vemra {

// The text with each entity replaced by its character, in one pass from the
// left (so "&amp;lt;" gives "&lt;"): the names lt, gt, amp, quot, apos and
// nbsp in any letter case, and the numbers "&#N;" and "&#xH;" of a valid
// character. Anything else beginning with "&" stays as written.
QString decodeentities(QStringView text);

}  // namespace vemra
