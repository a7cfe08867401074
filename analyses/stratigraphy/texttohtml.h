#pragma once
// Text content for the stratigraphy windows' SVG and HTML output.

#include <QString>

namespace vemra {

// The text with "&", "<", ">" and every character outside ASCII written as
// character references ("&amp;", "&lt;", "&gt;", "&#NNN;"), so that the
// result is plain ASCII markup whatever code page it is saved in.
QString TextToHTML(const QString& text);

}  // namespace vemra
