/*
 * Puts the dialog and the error box around the silent build of the numerical library. The choice
 * for "Mixed" is asked first, the build then collects its warnings, and these are shown together
 * with the failure's words, if any. The selection overload only unpacks its record and takes the
 * same path.
 */
#include "distancechoice.h"

#include <numerics/distfailures.h>

#include "runboxes.h"

#include "mixeddistUnit.h"

namespace vemra {

namespace {

// The boxes of a build that returned `built` with err.
bool showbuild(bool built, std::int32_t err, const QStringList& warnings, const QString& unexplained) {
  showbuildfailures(warnings, built ? QString() : distfailuretext(err, unexplained));
  return built;
}

}  // namespace

void showbuildfailures(const QStringList& warnings, const QString& refusal) {
  showinonebox(warnings + QStringList{refusal});
}

bool buildchosen(Tdistanceitem item, Tdistanceform form, const TarrayDD& data, TarrayDD& result, std::int32_t M,
                 std::int32_t N, std::int32_t& err, const QStringList& datatypes, QObject* owner,
                 const QString& unexplained) {
  const Tmixedchoice mixed = askmixed(item, datatypes, 1, owner).at(0);
  QStringList warnings;
  // The overload taking the answered choice and a warnings list is the silent one, so this is no
  // recursion.
  const bool built = buildchosen(item, form, data, result, M, N, err, datatypes, mixed, &warnings);
  return showbuild(built, err, warnings, unexplained);
}

bool buildchosen(Tdistanceitem item, Tdistanceform form, const Tmyarray& selection, TarrayDD& result,
                 std::int32_t& err, QObject* owner, const QString& unexplained) {
  return buildchosen(item, form, selection.arr, result, selection.numrows, selection.numcolumns, err,
                     selection.datatypes, owner, unexplained);
}

Tmixedanswers askmixed(Tdistanceitem item, const QStringList& datatypes, std::int32_t builds, QObject* owner) {
  Tmixedanswers answers;
  if (item != Tdistanceitem::mixed) return answers;
  // One dialog per build, so with builds = 3 the answers 0, 1 and 2 belong to the first, second
  // and third build.
  for (std::int32_t b = 0; b < builds; ++b) answers.choices.push_back(choosemixed(datatypes, owner));
  return answers;
}

}  // namespace vemra
