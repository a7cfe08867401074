#pragma once
// Pictures of the edit commands that the style has none for: scissors for
// Cut, two sheets for Copy, a clipboard for Paste, a dashed frame for Select
// all. They extend the style's standard pixmaps past SP_CustomBase, so that
// the menu table and the tool bar name every picture the same way.

#include <QIcon>
#include <QStyle>

namespace vemra {

inline constexpr QStyle::StandardPixmap cutpicture = static_cast<QStyle::StandardPixmap>(QStyle::SP_CustomBase + 1);
inline constexpr QStyle::StandardPixmap copypicture = static_cast<QStyle::StandardPixmap>(QStyle::SP_CustomBase + 2);
inline constexpr QStyle::StandardPixmap pastepicture = static_cast<QStyle::StandardPixmap>(QStyle::SP_CustomBase + 3);
inline constexpr QStyle::StandardPixmap selectallpicture =
    static_cast<QStyle::StandardPixmap>(QStyle::SP_CustomBase + 4);

// The picture: one of the four above, drawn here, or the style's own.
QIcon commandicon(QStyle::StandardPixmap picture, const QStyle* style);

}  // namespace vemra
