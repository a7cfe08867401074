/*
 * Keeps one table of measures that serves both the selectors and the computation. The offered
 * lists are filters over this table: texts and positions come from walking it in order and
 * counting the entries that pass inlist, so a position means something only together with the list
 * it was taken from. The builds instead look an item up by its enum value and call the function
 * stored there, except for "Mixed", which is branched off first because its builders need a
 * setting.
 */
#include "distancelist.h"

#include <array>

#include "distances.h"

namespace vemra {

namespace {

using Tbuild = void (*)(const TarrayDD&, TarrayDD&, std::int32_t, std::int32_t, std::int32_t&);

// A user-supplied matrix, called through the common signature.
template <void (*build)(const TarrayDD&, TarrayDD&, std::int32_t, std::int32_t)>
void noflags(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t&) {
  // These builders have no err to report, so the caller's err keeps the value it came with.
  build(data, result, M, N);
}

struct Tentry {
  Tdistanceitem item;
  const char* text;
  Tbuild distance;    // nullptr: "Mixed", which needs the window's setting
  Tbuild similarity;  // nullptr: no wrapper
};

// The list in its order, "Geographical distance" included.
const std::array<Tentry, 26> entries = {{
    {Tdistanceitem::euclidean, "Euclidean", disteuclidean, simeuclidean},
    {Tdistanceitem::gower, "Gower", distgower, simgower},
    {Tdistanceitem::chord, "Chord", distchord, simchord},
    {Tdistanceitem::manhattan, "Manhattan", distmanhattan, simmanhattan},
    {Tdistanceitem::braycurtis, "Bray-Curtis", distbraycurtis, simbraycurtis},
    {Tdistanceitem::cosine, "Cosine", distcosine, simcosine},
    {Tdistanceitem::morisita, "Morisita", distmorisita, simmorisita},
    {Tdistanceitem::horn, "Horn", disthorn, simhorn},
    {Tdistanceitem::mahalanobis, "Mahalanobis", distmahalanobis, simmahalanobis},
    {Tdistanceitem::correlation, "Correlation", distcorrelation, simcorrelation},
    {Tdistanceitem::rho, "Rho", distrho, simrho},
    {Tdistanceitem::dice, "Dice", distdice, simdice},
    {Tdistanceitem::jaccard, "Jaccard", distjaccard, simjaccard},
    {Tdistanceitem::ochiai, "Ochiai", distochiai, simochiai},
    {Tdistanceitem::kulczynski, "Kulczynski", distkulczynski, simkulczynski},
    {Tdistanceitem::simpson, "Simpson", distsimpson, simsimpson},
    {Tdistanceitem::raupcrick, "Raup-Crick", distraupcrick, simraupcrick},
    {Tdistanceitem::hamming, "Hamming/p-distance", disthamming, simhamming},
    {Tdistanceitem::jukescantor, "Jukes-Cantor", distjukescantor, simjukescantor},
    {Tdistanceitem::kimura, "Kimura", distkimura, simkimura},
    {Tdistanceitem::tajimanei, "Tajima-Nei", disttajimanei, simtajimanei},
    {Tdistanceitem::tamura, "Tamura", disttamura, nullptr},
    {Tdistanceitem::geographical, "Geographical distance", geodesicdist, nullptr},
    {Tdistanceitem::mixed, "Mixed", nullptr, nullptr},
    {Tdistanceitem::usersimilarity, "User-supplied similarity", noflags<distusersimilarity>,
     noflags<usersimilarity>},
    {Tdistanceitem::userdistance, "User-supplied distance", noflags<userdistance>, noflags<simuserdistance>},
}};

// The enum value is the index, so entries must stand in the order of Tdistanceitem: mixed is 23 in
// both. An item added to one must go to the same place in the other.
const Tentry& entry(Tdistanceitem item) { return entries[static_cast<std::size_t>(item)]; }

bool inlist(const Tentry& e, Tdistancelist list) {
  switch (list) {
    case Tdistancelist::standard:
      return e.item != Tdistanceitem::geographical;
    case Tdistancelist::geographical:
      return true;
    case Tdistancelist::geographicalnotamura:
      return e.item != Tdistanceitem::tamura;
    case Tdistancelist::nomixed:
      return e.item != Tdistanceitem::geographical && e.item != Tdistanceitem::mixed;
  }
  // Reached only by a value that is none of the enumerators.
  return false;
}

void mixed(bool similarity, const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N,
           std::int32_t& err, Tmixedsetting* setting) {
  // Stands in for a null setting, as the builders take a reference; warnings put into it are lost
  // on return.
  Tmixedsetting none;
  (similarity ? simmixed : distmixed)(data, result, M, N, setting ? *setting : none, err);
}

}  // namespace

QStringList distancelist(Tdistancelist list) {
  QStringList texts;
  for (const Tentry& e : entries)
    if (inlist(e, list)) texts << QString::fromLatin1(e.text);
  return texts;
}

// p advances only on entries the list shows, as && stops before p++ on the others. Position 22 is
// thus "Mixed" in the standard list, "Geographical distance" in the geographical one and
// "User-supplied similarity" in nomixed.
Tdistanceitem distanceitemat(int position, Tdistancelist list) {
  int p = 0;
  for (const Tentry& e : entries)
    if (inlist(e, list) && p++ == position) return e.item;
  return Tdistanceitem::euclidean;
}

// The inverse of distanceitemat for the same list: userdistance is at 24 in the standard list and
// at 25 in the geographical one.
int distanceposition(Tdistanceitem item, Tdistancelist list) {
  int p = 0;
  for (const Tentry& e : entries) {
    if (!inlist(e, list)) continue;
    if (e.item == item) return p;
    ++p;
  }
  return -1;
}

QString distancetext(Tdistanceitem item) { return QString::fromLatin1(entry(item).text); }

void builddistance(Tdistanceitem item, const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N,
                   std::int32_t& err, Tmixedsetting* setting) {
  // The table holds null pointers for "Mixed", so it must be caught before the call through entry.
  if (item == Tdistanceitem::mixed)
    mixed(false, data, result, M, N, err, setting);
  else
    entry(item).distance(data, result, M, N, err);
}

bool hassimilarity(Tdistanceitem item) {
  // "Mixed" has no wrapper in the table but counts as having one, since simmixed serves it.
  return item == Tdistanceitem::mixed || entry(item).similarity != nullptr;
}

bool buildsimilarity(Tdistanceitem item, const TarrayDD& data, TarrayDD& result, std::int32_t M,
                     std::int32_t N, std::int32_t& err, Tmixedsetting* setting) {
  // Tested before anything is written, so on false err and result are as the caller left them.
  if (!hassimilarity(item)) return false;
  if (item == Tdistanceitem::mixed)
    mixed(true, data, result, M, N, err, setting);
  else
    entry(item).similarity(data, result, M, N, err);
  // True says that a wrapper ran, not that it succeeded; err tells that.
  return true;
}

}  // namespace vemra
