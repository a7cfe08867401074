/*
 * Splits the selection on the background task and hands back either a refusal or a finished text,
 * so the caller supplies only the formatting and the display.
 */
#include "rowscolumnswindow.h"

#include <memory>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>

namespace vemra {

namespace {

// At most one field is filled by a run.
struct Trowscolumnsrun {
  QString refusal;
  QString text;
};

}  // namespace

void runrowscolumns(Tbackgroundtask& task, std::function<QString(const Trowscolumns&, QChar)> format,
                    std::function<void(const QString&)> shown) {
  std::shared_ptr<const Tmyarray> selection = fetchaccepted(rowscolumnsrefusal);
  if (!selection) return;
  // The task shares ownership of the selection, and the separator is read here, before the work
  // starts.
  task.start(
      [selection, format = std::move(format), separator = decimalseparator()] {
        Trowscolumnsrun run;
        const Trowscolumns ss = rowscolumns(selection->arr, selection->numrows, selection->numcolumns);
        // Tested before format, whose F ratios would divide by this error.
        if (rowscolumnsnoerror(ss))
          run.refusal = QStringLiteral("Zero error sum-of-squares, can not continue");
        else
          run.text = format(ss, separator);
        return run;
      },
      [shown = std::move(shown)](const Trowscolumnsrun& run) {
        if (showrunboxes({}, run.refusal)) shown(run.text);
      });
}

}  // namespace vemra
