#pragma once
// How the numerical library reports to the user without knowing about windows:
// a routine calls showerror/showmessage, which hand the text to the reporter
// that the program installs at start (the dialog service). Without a reporter
// the text goes to standard error, so the library also works in tools and
// tests that install none.

#include <QString>

#include <functional>

namespace vemra {

enum class Treportkind { error, message };
using Treporter = std::function<void(Treportkind, const QString&)>;

// Installs the reporter; returns the previous one.
Treporter setreporter(Treporter reporter);

// A modal error box with an OK button (blocks until it is closed).
void showerror(const QString& text);
// A modal information box with an OK button.
void showmessage(const QString& text);

}  // namespace vemra
