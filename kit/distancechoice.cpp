#include "distancechoice.h"

#include <algorithm>

#include <numerics/distances.h>
#include <numerics/mixeddist.h>
#include <numerics/report.h>

namespace vemra {

namespace {

bool usersupplieditem(Tdistanceitem item) {
  return item == Tdistanceitem::usersimilarity || item == Tdistanceitem::userdistance;
}

bool refuseusermatrix(std::int32_t& err) {
  showerror(QStringLiteral("User-supplied matrix must have at least as many columns as rows"));
  err = 1;
  return false;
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
    default:
      return false;
  }
}

double selflevel(Tdistanceitem item, const TarrayDD& data) {
  if (item == Tdistanceitem::usersimilarity) return data[1][1];
  return isdistanceindex(item) ? 0.0 : 1.0;
}

namespace {

bool buildwith(Tdistanceitem item, Tdistanceform form, const TarrayDD& data, TarrayDD& result, std::int32_t M,
               std::int32_t N, std::int32_t& err, Tmixedsetting* mixed, bool quiet = false) {
  err = 0;
  if (usersupplieditem(item) && N < M) return refuseusermatrix(err);
  if (form == Tdistanceform::distance) {
    builddistance(item, data, result, M, N, err, quiet, mixed);
  } else if (!buildsimilarity(item, data, result, M, N, err, quiet, mixed)) {
    builddistance(item, data, result, M, N, err, quiet, mixed);
    if (err == 0) negatedistances(result, M);
  }
  return err == 0;
}

}  // namespace

bool buildchosen(Tdistanceitem item, Tdistanceform form, const TarrayDD& data, TarrayDD& result, std::int32_t M,
                 std::int32_t N, std::int32_t& err, const QStringList& datatypes, QObject* owner) {
  Tmixedsetting mixed{datatypes, false, {}, owner};
  return buildwith(item, form, data, result, M, N, err, &mixed);
}

bool buildchosenquiet(Tdistanceitem item, Tdistanceform form, const TarrayDD& data, TarrayDD& result,
                      std::int32_t M, std::int32_t N, std::int32_t& err) {
  return buildwith(item, form, data, result, M, N, err, nullptr, true);
}

bool buildchosen(Tdistanceitem item, Tdistanceform form, const Tmyarray& selection, TarrayDD& result,
                 std::int32_t& err, QObject* owner) {
  return buildchosen(item, form, selection.arr, result, selection.numrows, selection.numcolumns, err,
                     selection.datatypes, owner);
}

bool buildchosenrows(Tdistanceitem item, Tdistanceform form, const Tmyarray& selection,
                     const std::vector<std::int32_t>& rows, TarrayDD& result, std::int32_t& err, QObject* owner) {
  Tmixedsetting mixed{{}, false, {}, owner};
  return buildchosenrows(item, form, selection, rows, result, err, mixed);
}

bool buildchosen(Tdistanceitem item, Tdistanceform form, const TarrayDD& data, TarrayDD& result, std::int32_t M,
                 std::int32_t N, std::int32_t& err, const QStringList& datatypes, const Tmixedchoice& mixed) {
  Tmixedsetting setting{datatypes, true, mixed, nullptr};
  return buildwith(item, form, data, result, M, N, err, &setting);
}

bool buildchosen(Tdistanceitem item, Tdistanceform form, const Tmyarray& selection, TarrayDD& result,
                 std::int32_t& err, const Tmixedchoice& mixed) {
  return buildchosen(item, form, selection.arr, result, selection.numrows, selection.numcolumns, err,
                     selection.datatypes, mixed);
}

bool buildchosenrows(Tdistanceitem item, Tdistanceform form, const Tmyarray& selection,
                     const std::vector<std::int32_t>& rows, TarrayDD& result, std::int32_t& err,
                     const Tmixedchoice& mixed) {
  Tmixedsetting setting{{}, true, mixed, nullptr};
  return buildchosenrows(item, form, selection, rows, result, err, setting);
}

Tmixedanswers askmixed(Tdistanceitem item, const QStringList& datatypes, std::int32_t builds, QObject* owner) {
  Tmixedanswers answers;
  if (item != Tdistanceitem::mixed) return answers;
  for (std::int32_t b = 0; b < builds; ++b) answers.choices.push_back(choosemixed(datatypes, owner));
  return answers;
}

bool buildchosenrows(Tdistanceitem item, Tdistanceform form, const Tmyarray& selection,
                     const std::vector<std::int32_t>& rows, TarrayDD& result, std::int32_t& err,
                     Tmixedsetting& mixed) {
  const auto k = static_cast<std::int32_t>(rows.size());
  const std::int32_t N = selection.numcolumns;
  mixed.datatypes = selection.datatypes;
  if (usersupplieditem(item)) {
    err = 0;
    if (k > 0 && *std::max_element(rows.begin(), rows.end()) > N) return refuseusermatrix(err);
    TarrayDD square(k + 1, k + 1);
    for (std::int32_t a = 1; a <= k; ++a)
      for (std::int32_t b = 1; b <= k; ++b) square[a][b] = selection.arr[rows[a - 1]][rows[b - 1]];
    return buildwith(item, form, square, result, k, k, err, &mixed);
  }
  TarrayDD part(k + 1, N + 1);
  for (std::int32_t a = 1; a <= k; ++a)
    std::copy_n(selection.arr[rows[a - 1]].data() + 1, N, part[a].data() + 1);
  return buildwith(item, form, part, result, k, N, err, &mixed);
}

}  // namespace vemra
