#include "mixeddist.h"

#include <QMutex>

#include <array>
#include <vector>

#include "distances.h"
#include "distpairs.h"
#include "report.h"

namespace vemra {

namespace {

using Tgroupbuilder = void (*)(const TarrayDD&, TarrayDD&, std::int32_t, std::int32_t, std::int32_t&, bool);

struct Tmeasure {
  const char* text;
  Tgroupbuilder build;
};

// The drop-down of each group: text and builder by position.
std::vector<Tmeasure> groupmeasures(Tmixedgroup group) {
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
  return {};
}

constexpr std::array<Tmixedgroup, 4> groups = {Tmixedgroup::continuous, Tmixedgroup::ordinal,
                                               Tmixedgroup::nominal, Tmixedgroup::binary};

QMutex choosermutex;
Tmixedchooser& currentchooser() {
  static Tmixedchooser chooser;
  return chooser;
}

// The columns of data whose type is the group's, in order, as a matrix of
// M rows and count columns.
TarrayDD groupcolumns(const TarrayDD& data, std::int32_t M, std::int32_t N, const QStringList& datatypes,
                      const QString& type, std::int32_t count) {
  TarrayDD work(M + 1, count + 1);
  std::int32_t g = 0;
  for (std::int32_t c = 1; c <= N && g < count; ++c) {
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
    if (type == QLatin1String("-")) ++counts.numcont;
    else if (type == QLatin1String("Ordinal")) ++counts.numord;
    else if (type == QLatin1String("Nominal")) ++counts.numnom;
    else if (type == QLatin1String("Binary")) ++counts.numbin;
  }
  return counts;
}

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

Tmixedchooser setmixedchooser(Tmixedchooser chooser) {
  QMutexLocker lock(&choosermutex);
  return std::exchange(currentchooser(), std::move(chooser));
}

Tmixedchoice choosemixed(const QStringList& datatypes, QObject* owner) {
  Tmixedchooser chooser;
  {
    QMutexLocker lock(&choosermutex);
    chooser = currentchooser();
  }
  Tmixedchoice chosen;
  if (chooser) chooser(owner, datatypes, chosen);
  return chosen;
}

void distmixed(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, const QStringList& datatypes,
               std::int32_t& err, bool reuse, std::int32_t& contindex, std::int32_t& ordindex,
               std::int32_t& nomindex, std::int32_t& binindex, QObject* owner) {
  if (!reuse) contindex = ordindex = nomindex = binindex = 0;
  detail::sizedistresult(result, M);
  const Tmixedcounts counts = countmixedtypes(datatypes);
  Tmixedchoice chosen = reuse ? Tmixedchoice{} : choosemixed(datatypes, owner);
  Tmixedchoice indices{contindex, ordindex, nomindex, binindex};
  std::vector<TarrayDD> matrices(groups.size());
  std::array<std::int32_t, 4> weight{};
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const Tmixedgroup group = groups[g];
    const std::int32_t count = counts.count(group);
    if (count == 0) continue;
    if (!reuse) indices.index(group) = chosen.index(group);
    const std::int32_t index = indices.index(group);
    const std::vector<Tmeasure> measures = groupmeasures(group);
    if (index < 0 || index >= static_cast<std::int32_t>(measures.size())) continue;  // a stale index
    const TarrayDD work = groupcolumns(data, M, N, datatypes, mixedtype(group), count);
    std::int32_t failed = 0;
    measures[index].build(work, matrices[g], M, count, failed, true);
    if (failed == 0) weight[g] = count;
  }
  contindex = indices.contindex;
  ordindex = indices.ordindex;
  nomindex = indices.nomindex;
  binindex = indices.binindex;
  std::int64_t total = 0;
  for (std::int32_t w : weight) total += w;
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= M; ++j) {
      if (total < 1) {
        showerror(QStringLiteral("Matrix contains too many unknowns"));
        err = 1;
        return;
      }
      double sum = 0.0;
      for (std::size_t g = 0; g < groups.size(); ++g)
        if (weight[g] > 0) sum += weight[g] * matrices[g][i][j];
      result[i][j] = sum / static_cast<double>(total);
      if (err == 1) return;
    }
}

void simmixed(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, const QStringList& datatypes,
              std::int32_t& err, bool reuse, std::int32_t& contindex, std::int32_t& ordindex,
              std::int32_t& nomindex, std::int32_t& binindex, QObject* owner) {
  distmixed(data, result, M, N, datatypes, err, reuse, contindex, ordindex, nomindex, binindex, owner);
  if (err == 0) complementdistances(result, M);
}

}  // namespace vemra
