#pragma once
// Colours as text: a web colour name with a capital first letter and the rest
// in lower case ("Black", "Antiquewhite"), read without regard to case, or "#"
// followed by the eight hexadecimal digits of alpha, red, green and blue.

#include <QString>
#include <QStringList>

#include <numerics/arrays.h>

namespace vemra {

inline constexpr TalphaColor claBlack = 0xFF000000u;
inline constexpr TalphaColor claAntiquewhite = 0xFFFAEBD7u;
inline constexpr TalphaColor claGray = 0xFF808080u;
inline constexpr TalphaColor claRed = 0xFFFF0000u;
inline constexpr TalphaColor claBlue = 0xFF0000FFu;
inline constexpr TalphaColor claBrown = 0xFFA52A2Au;
inline constexpr TalphaColor claLightgray = 0xFFD3D3D3u;
inline constexpr TalphaColor claGreen = 0xFF008000u;
inline constexpr TalphaColor claPurple = 0xFF800080u;

// The colour's name when it is exactly a named web colour, else "#AARRGGBB".
QString alphacolortotext(TalphaColor color);
// True and the colour when the text is a colour name or "#AARRGGBB".
bool texttoalphacolor(const QString& text, TalphaColor& color);
// The web colour names in their written form, alphabetical.
const QStringList& alphacolornames();

}  // namespace vemra
