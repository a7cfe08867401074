/*
 * Turns a chosen measure into a matrix of distances or of similarities. The public builds differ
 * in the data they hand over (a bare matrix, a whole selection or a copy of listed rows) and share
 * buildwith, which runs the builder and reports success as err == 0. Each build makes its own
 * Tmixedsetting, whose warnings are then added to the caller's list.
 */
#include "distancechoices.h"

#include <algorithm>

#include "distances.h"
#include "distfailures.h"

namespace vemra {

namespace {

bool usersupplieditem(Tdistanceitem item) {
  return item == Tdistanceitem::usersimilarity || item == Tdistanceitem::userdistance;
}

bool refuseusermatrix(std::int32_t& err) {
  err = distfailurecode(Tdistfailure::usermatrix);
  return false;
}

bool buildwith(Tdistanceitem item, Tdistanceform form, const TarrayDD& data, TarrayDD& result, std::int32_t M,
               std::int32_t N, std::int32_t& err, Tmixedsetting& mixed, QStringList* warnings) {
  err = 0;
  // Object M needs a column M: 5 rows with 4 columns are refused, 4 rows with 6 columns pass.
  if (usersupplieditem(item) && N < M) return refuseusermatrix(err);
  if (form == Tdistanceform::distance) {
    builddistance(item, data, result, M, N, err, &mixed);
  } else if (!buildsimilarity(item, data, result, M, N, err, &mixed)) {
    // Reached only for an item without a wrapper; a wrapper that failed returned true, so its
    // failure is not followed by a second build.
    builddistance(item, data, result, M, N, err, &mixed);
    if (err == 0) negatedistances(result, M);
  }
  if (warnings) *warnings << mixed.warnings;
  return err == 0;
}

}  // namespace

bool isdistanceindex(Tdistanceitem item) {
  switch (item) {
    case Tdistanceitem::euclidean:
    case Tdistanceitem::gower:
    case Tdistanceitem::chord:
    case Tdistanceitem::manhattan:
    case Tdistanceitem::mahalanobis:
    case Tdistanceitem::hamming:
    case Tdistanceitem::jukescantor:
    case Tdistanceitem::kimura:
    case Tdistanceitem::tajimanei:
    case Tdistanceitem::tamura:
    case Tdistanceitem::userdistance:
    case Tdistanceitem::geographical:
      return true;
    // "Mixed" lands here too, so selflevel gives it 1.
    default:
      return false;
  }
}

double selflevel(Tdistanceitem item, const TarrayDD& data) {
  if (item == Tdistanceitem::usersimilarity) return data[1][1];
  return isdistanceindex(item) ? 0.0 : 1.0;
}

bool buildchosen(Tdistanceitem item, Tdistanceform form, const TarrayDD& data, TarrayDD& result, std::int32_t M,
                 std::int32_t N, std::int32_t& err, const QStringList& datatypes, const Tmixedchoice& mixed,
                 QStringList* warnings) {
  Tmixedsetting setting{datatypes, mixed, {}};
  return buildwith(item, form, data, result, M, N, err, setting, warnings);
}

bool buildchosen(Tdistanceitem item, Tdistanceform form, const Tmyarray& selection, TarrayDD& result,
                 std::int32_t& err, const Tmixedchoice& mixed, QStringList* warnings) {
  return buildchosen(item, form, selection.arr, result, selection.numrows, selection.numcolumns, err,
                     selection.datatypes, mixed, warnings);
}

bool buildchosenrows(Tdistanceitem item, Tdistanceform form, const Tmyarray& selection,
                     const std::vector<std::int32_t>& rows, TarrayDD& result, std::int32_t& err,
                     const Tmixedchoice& mixed, QStringList* warnings) {
  const auto k = static_cast<std::int32_t>(rows.size());
  const std::int32_t N = selection.numcolumns;
  Tmixedsetting setting{selection.datatypes, mixed, {}};
  if (usersupplieditem(item)) {
    err = 0;
    // An empty list has no highest row to read, hence k > 0 first. Rows 2 and 7 of a selection
    // with 5 columns are refused.
    if (k > 0 && *std::max_element(rows.begin(), rows.end()) > N) return refuseusermatrix(err);
    // For rows 2 and 4, square[1][2] is arr[2][4].
    TarrayDD square(k + 1, k + 1);
    for (std::int32_t a = 1; a <= k; ++a)
      for (std::int32_t b = 1; b <= k; ++b) square[a][b] = selection.arr[rows[a - 1]][rows[b - 1]];
    return buildwith(item, form, square, result, k, k, err, setting, warnings);
  }
  // The builder sees these k rows alone, so Gower's ranges or the Mahalanobis covariances come
  // from them, not from the whole selection.
  TarrayDD part(k + 1, N + 1);
  for (std::int32_t a = 1; a <= k; ++a)
    std::copy_n(selection.arr[rows[a - 1]].data() + 1, N, part[a].data() + 1);
  return buildwith(item, form, part, result, k, N, err, setting, warnings);
}

}  // namespace vemra
