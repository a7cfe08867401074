/*
 * Routes each message to the one process-wide reporter, or to standard error when none is
 * installed. The two scoped classes install their own reporter on construction and put back the
 * one they found on destruction, so nested ones must end in reverse order of creation.
 */
#include "report.h"

#include <QMutex>

#include <cstdio>

namespace vemra {

namespace {
QMutex reportermutex;
Treporter& currentreporter() {
  static Treporter r;
  return r;
}

// To the reporter, or to standard error without one.
void deliver(const Treporter& r, Treportkind kind, const QString& text) {
  if (r) {
    r(kind, text);
    return;
  }
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

void report(Treportkind kind, const QString& text) {
  // Copied under the lock but called after its release: QMutex is not recursive by default, so a
  // reporter that itself reads or replaces the reporter would otherwise deadlock.
  Treporter r;
  {
    QMutexLocker lock(&reportermutex);
    r = currentreporter();
  }
  deliver(r, kind, text);
}
}  // namespace

Treporter setreporter(Treporter reporter) {
  QMutexLocker lock(&reportermutex);
  return std::exchange(currentreporter(), std::move(reporter));
}

Treporter reporter() {
  QMutexLocker lock(&reportermutex);
  return currentreporter();
}

Treportcatcher::Treportcatcher()
    : previous_(setreporter([this](Treportkind, const QString& text) {
        if (first_.isEmpty()) first_ = text;
      })) {}

Treportcatcher::~Treportcatcher() { setreporter(std::move(previous_)); }

Treportonce::Treportonce()
    : previous_(setreporter([this](Treportkind kind, const QString& text) {
        if (seen_.contains(text)) return;
        seen_ << text;
        // Goes straight to the earlier reporter, because report() would lead back into this
        // function.
        deliver(previous_, kind, text);
      })) {}

Treportonce::~Treportonce() { setreporter(std::move(previous_)); }

void showerror(const QString& text) { report(Treportkind::error, text); }
void showmessage(const QString& text) { report(Treportkind::message, text); }

}  // namespace vemra
