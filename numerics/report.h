#pragma once
// A message box for code that does not reach the dialog service itself:
// showerror/showmessage hand the text to the reporter that the program
// installs at start (the dialog service). Without a reporter the text goes to
// standard error, so tools and tests that install none still work. The
// numerical routines themselves show nothing: they return a status, worded by
// numfailures.h, which their caller turns into its refusal or warning.

#include <QString>
#include <QStringList>

#include <functional>

namespace vemra {

enum class Treportkind { error, message };
using Treporter = std::function<void(Treportkind, const QString&)>;

// Installs the reporter; returns the previous one.
Treporter setreporter(Treporter reporter);
// The reporter installed now.
Treporter reporter();

// While it lives, what the library reports is caught instead of shown and the
// first text kept. The reporter is process-wide: keep a catcher's life to one
// call on the user-interface thread.
class Treportcatcher {
 public:
  Treportcatcher();
  ~Treportcatcher();
  Treportcatcher(const Treportcatcher&) = delete;
  Treportcatcher& operator=(const Treportcatcher&) = delete;
  // The first text reported; empty when none.
  const QString& first() const { return first_; }

 private:
  Treporter previous_;
  QString first_;
};

// While it lives, a text that the library has reported already is dropped:
// a run over many items (the regressions of several column pairs) shows each
// of its messages once. Passes the others on as they come; the same rule of
// one call on the user-interface thread holds as for Treportcatcher.
class Treportonce {
 public:
  Treportonce();
  ~Treportonce();
  Treportonce(const Treportonce&) = delete;
  Treportonce& operator=(const Treportonce&) = delete;

 private:
  Treporter previous_;
  QStringList seen_;
};

// A modal error box with an OK button (blocks until it is closed).
void showerror(const QString& text);
// A modal information box with an OK button.
void showmessage(const QString& text);

}  // namespace vemra
