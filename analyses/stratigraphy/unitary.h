#pragma once
// The unitary associations analysis as one run over a fetched selection: the
// sample levels of the chosen sections, the nulling of endemic taxa, the
// range-through filling through marker links, the maximal horizons, the
// superposition matrix, the maximal cliques and their graph, the longest path
// and the unitary associations, the correlation and reproducibility, the Z4
// cycles and the UA table codes. A run fills a fresh result record; the
// window keeps its previous record when a run is refused.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "unitarycliques.h"
#include "unitarycorrelation.h"
#include "unitarylevels.h"
#include "unitarymatrix.h"
#include "unitarypath.h"
#include "unitarymarkers.h"

namespace vemra {

struct Tmyarray;

inline constexpr std::int32_t maxunitarytaxa = 4095;

// Why a selection cannot be analysed ("Too many taxa (max 4095)", "Too few
// taxa (min 2)", "Need one group column (sections)"), or empty when its
// sections can be looked at (unitarysections).
QString checkunitaryselection(const Tmyarray& arr);

// Taxa common to two sections, over every run of the first group column
// (chosen or not): common taxa and the integer part of their percentage of
// the taxa in either section (0 when neither has a taxon), largest
// percentage first by the program's heap sort.
struct Tsectionsimilarity {
  QString section1, section2;
  std::int32_t common = 0;
  std::int32_t percentage = 0;
};
std::vector<Tsectionsimilarity> sectionsimilarities(const Tmyarray& arr);

// The sections of a selection that passed checkunitaryselection: refused
// when the rows of a section are apart (checksectionruns), else their
// similarities.
struct Tunitarysections {
  std::vector<Tsectionsimilarity> similarities;
  QString refusal;
};
Tunitarysections unitarysections(const Tmyarray& arr);

struct Tunitaryoptions {
  std::vector<bool> selectedsections;  // one per item of the section list
  bool nullendemic = false;
  bool skipmaxcliques = false;
  std::int32_t mergethreshold = 0;     // 0 .. 100
  Ttablerows hardrows;                 // the hard-superposition table below its headings
  Ttablerows markerrows;               // the marker-bed table below its headings
};

struct Tunitaryresult {
  std::int32_t numsections = 0;
  std::int32_t numspecies = 0;
  std::vector<std::int32_t> seclist;
  Tlevellist BGA;                      // sample levels
  Thorizons BGB;                       // local maximal horizons
  Thorizons BGC;                       // residual maximal horizons
  std::vector<hardsupertaxT> hardsupertaxlist;
  std::optional<std::vector<markerT>> markerlist;
  std::optional<Tmarkerlinks> markerlinklist;  // present when the marker table has a row
  Tsuperpositionmatrix matrix;
  Tlevellist BGE;                      // maximal cliques, with their flags and ranges
  Tcliquegraph cliquegraph;            // BGF, BGG, contradictions
  Tcliquepath path;                    // pathmax, BGH
  Tlevellist BG1, BGM;                 // path levels before and after the virtual edges
  std::int32_t virtualedges = 0;
  Tlevellist BGI;                      // unitary associations, UA 1 the lowest
  TarrayII BGL;                        // reproducibility codes [UA][section]
  TarrayII Bp;                         // UA superpositions and suggested merges
  Tz4cycles z4;
  TarrayII uar2;                       // UA table codes [UA][taxon]
  // The text that ended the run before the UAs stood, empty when they stand;
  // the messages of a run that went on past them, in the order met.
  QString refusal;
  QStringList warnings;
};

// The counts a run reports for the window's result labels as it goes.
enum class Tunitarycount { residualhorizons, maxcliques, contradictions, cycles, virtualedges, uas };

// The steps a run reports as it enters them; none between steps.
enum class Tunitarystep {
  none,
  settingup,
  residualhorizons,
  taxonsuperpositions,  // with the taxon whose superpositions are being counted
  superpositions,
  maximalcliques,
  removingcycles,  // with the pass
  generatinguas,
  z4cycles,
  postprocessing,
};

// Progress of a run: the step entered (with its taxon or pass, else 0), a
// count for a result label, and a check made between the pieces of the long
// steps. Each of them may end the run by throwing (a stop), on the calling
// thread.
struct Tunitaryprogress {
  std::function<void(Tunitarystep, std::int32_t number)> status;
  std::function<void(Tunitarycount, std::int32_t)> count;
  std::function<void()> check;
};

// Runs the whole analysis; refused ("Cycle in section superpositions", "Only
// one residual horizon - no stratigraphic information", "No superpositions
// between cliques - no stratigraphic information") where it ends before the
// UAs stand. Its warnings: the duplicated taxon names (one text, a line
// each), the message of a marker bed that cannot be placed, and "Some
// cliques left unconnected - compositing of sections recommended". The Z4
// listing stops where the count reaches z4listlimit (the answer Yes to
// z4question); listallZ4 lists every cycle for the answer No.
Tunitaryresult computeunitary(const Tmyarray& arr, const Tunitaryoptions& options, const Tunitaryprogress& progress);

// The question for a complete run whose Z4 count reached z4listlimit: Yes
// keeps the listing as the run left it, No lists every cycle.
inline const char* const z4question = "Truncate list after 10000 cycles, to save memory?";

// Lists the Z4 cycles of a complete run anew, every one of them (the answer
// No); check as in computeZ4.
void listallZ4(Tunitaryresult& result, const std::function<void()>& check);

}  // namespace vemra
