/*
 * Combines the distances of unlike column types by giving each type group its own matrix and
 * averaging those matrices. distmixed drives the work: countmixedtypes sizes the groups,
 * groupcolumns copies out the columns of one group, and the builder picked from groupmeasures
 * fills that group's matrix. The lists of groupmeasures also supply the texts of mixedmeasures, so
 * a chosen position means the same entry in both. simmixed runs distmixed first and turns its
 * result into similarities.
 */
#include "mixeddist.h"

#include <array>
#include <vector>

#include "distances.h"
#include "distpairs.h"
#include "distfailures.h"

namespace vemra {

namespace {

using Tgroupbuilder = void (*)(const TarrayDD&, TarrayDD&, std::int32_t, std::int32_t, std::int32_t&);

// One list entry. Keeping the text beside its builder means the label shown and the function run
// cannot get out of step.
struct Tmeasure {
  const char* text;
  Tgroupbuilder build;
};

// The drop-down of each group: text and builder by position.
std::vector<Tmeasure> groupmeasures(Tmixedgroup group) {
  // Positions carry meaning, because Tmixedchoice stores nothing but an index: 3 is Cosine in the
  // continuous list and Hamming in the ordinal one. Inserting or reordering entries changes what
  // an index already chosen selects.
  switch (group) {
    case Tmixedgroup::continuous:
      return {{"Gower", distgower},           {"Chord", distchord},
              {"Bray-Curtis", distbraycurtis}, {"Cosine", distcosine},
              {"Morisita", distmorisita},     {"Horn", disthorn},
              {"Correlation", distcorrelation}, {"Rho", distrho},
              {"Dice", distdice},             {"Jaccard", distjaccard},
              {"Ochiai", distochiai},         {"Kulczynski", distkulczynski},
              {"Simpson", distsimpson},       {"Raup-Crick", distraupcrick},
              {"Hamming/p-distance", disthamming}, {"Jukes-Cantor", distjukescantor},
              {"Kimura", distkimura},         {"Tajima-Nei", disttajimanei}};
    case Tmixedgroup::ordinal:
      return {{"Gower", distgower},
              {"Correlation", distcorrelation},
              {"Rho", distrho},
              {"Hamming", disthamming},
              {"Chord", distchord}};
    case Tmixedgroup::nominal:
      return {{"Hamming/p-distance", disthamming},
              {"Jukes-Cantor", distjukescantor},
              {"Kimura", distkimura},
              {"Tajima-Nei", disttajimanei}};
    case Tmixedgroup::binary:
      return {{"Jaccard", distjaccard},       {"Dice", distdice},     {"Ochiai", distochiai},
              {"Kulczynski", distkulczynski}, {"Simpson", distsimpson}, {"Raup-Crick", distraupcrick},
              {"Hamming/p-distance", disthamming}};
  }
  // An empty list leaves no valid index, so distmixed would skip such a group.
  return {};
}

// The position here is the slot g that ties together a group's entries in matrices and weight
// within distmixed.
constexpr std::array<Tmixedgroup, 4> groups = {Tmixedgroup::continuous, Tmixedgroup::ordinal,
                                               Tmixedgroup::nominal, Tmixedgroup::binary};

// The columns of data whose type is the group's, in order, as a matrix of
// M rows and count columns.
TarrayDD groupcolumns(const TarrayDD& data, std::int32_t M, std::int32_t N, const QStringList& datatypes,
                      const QString& type, std::int32_t count) {
  // One row and one column more than needed, since both are used from 1.
  TarrayDD work(M + 1, count + 1);
  std::int32_t g = 0;
  for (std::int32_t c = 1; c <= N && g < count; ++c) {
    // QStringList::value gives an empty string past the end of the list, so a column without a
    // type joins no group.
    if (datatypes.value(c - 1) != type) continue;
    ++g;
    for (std::int32_t i = 1; i <= M; ++i) work[i][g] = data[i][c];
  }
  return work;
}

}  // namespace

std::int32_t Tmixedcounts::count(Tmixedgroup group) const {
  switch (group) {
    case Tmixedgroup::continuous: return numcont;
    case Tmixedgroup::ordinal: return numord;
    case Tmixedgroup::nominal: return numnom;
    case Tmixedgroup::binary: return numbin;
  }
  return 0;
}

// Returned by reference, so a caller can set the choice as well as read it. The continuous case
// leaves the switch to share the final return.
std::int32_t& Tmixedchoice::index(Tmixedgroup group) {
  switch (group) {
    case Tmixedgroup::ordinal: return ordindex;
    case Tmixedgroup::nominal: return nomindex;
    case Tmixedgroup::binary: return binindex;
    case Tmixedgroup::continuous: break;
  }
  return contindex;
}

Tmixedcounts countmixedtypes(const QStringList& datatypes) {
  Tmixedcounts counts;
  for (const QString& type : datatypes) {
    // The match is exact and case-sensitive: "-", "-", "Binary", "" gives numcont 2 and numbin 1,
    // with the last entry uncounted.
    if (type == QLatin1String("-")) ++counts.numcont;
    else if (type == QLatin1String("Ordinal")) ++counts.numord;
    else if (type == QLatin1String("Nominal")) ++counts.numnom;
    else if (type == QLatin1String("Binary")) ++counts.numbin;
  }
  return counts;
}

// These strings must stay equal to those in countmixedtypes: the count sizes the group's matrix
// there, and this string selects the columns that fill it.
QString mixedtype(Tmixedgroup group) {
  switch (group) {
    case Tmixedgroup::ordinal: return QStringLiteral("Ordinal");
    case Tmixedgroup::nominal: return QStringLiteral("Nominal");
    case Tmixedgroup::binary: return QStringLiteral("Binary");
    case Tmixedgroup::continuous: break;
  }
  return QStringLiteral("-");
}

QStringList mixedmeasures(Tmixedgroup group) {
  QStringList texts;
  for (const Tmeasure& m : groupmeasures(group)) texts << QString::fromLatin1(m.text);
  return texts;
}

void distmixed(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, Tmixedsetting& setting,
               std::int32_t& err) {
  detail::sizedistresult(result, M);
  const Tmixedcounts counts = countmixedtypes(setting.datatypes);
  std::vector<TarrayDD> matrices(groups.size());
  // Zero marks a group as absent. A group that is empty, skipped or failed keeps it, and its
  // matrix is then not read in the averaging below.
  std::array<std::int32_t, 4> weight{};
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const Tmixedgroup group = groups[g];
    const std::int32_t count = counts.count(group);
    if (count == 0) continue;
    const std::int32_t index = setting.choice.index(group);
    const std::vector<Tmeasure> measures = groupmeasures(group);
    if (index < 0 || index >= static_cast<std::int32_t>(measures.size())) continue;  // a stale index
    const TarrayDD work = groupcolumns(data, M, N, setting.datatypes, mixedtype(group), count);
    // A flag of its own for each group, so that one failure neither reaches err nor affects the
    // next group.
    std::int32_t failed = 0;
    // The group's columns are renumbered from 1 in work, so the builder is given count and not N.
    measures[index].build(work, matrices[g], M, count, failed);
    if (failed == 0)
      weight[g] = count;
    else if (failed == distfailurecode(Tdistfailure::jukescantor))
      setting.warnings << distfailuretext(failed);
  }
  // With 3 continuous columns at distance 0.2 and 1 binary column at 0.6, the mean is (3 * 0.2 + 1
  // * 0.6) / 4 = 0.3. If the binary group is dropped, total is 3 and the mean 0.2.
  std::int64_t total = 0;
  for (std::int32_t w : weight) total += w;
  if (total < 1) {
    if (M >= 1) detail::setdistfailure(Tdistfailure::toomanyunknowns, err);
    return;
  }
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= M; ++j) {
      double sum = 0.0;
      for (std::size_t g = 0; g < groups.size(); ++g)
        if (weight[g] > 0) sum += weight[g] * matrices[g][i][j];
      result[i][j] = sum / static_cast<double>(total);
      if (err != 0) return;  // a caller's failure flag stops the matrix
    }
}

void simmixed(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, Tmixedsetting& setting,
              std::int32_t& err) {
  distmixed(data, result, M, N, setting, err);
  // After a failure result holds no mixed distances, so it is not complemented.
  if (err == 0) complementdistances(result, M);
}

}  // namespace vemra
