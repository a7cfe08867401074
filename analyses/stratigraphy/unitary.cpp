/*
 * Runs the analysis as a chain of steps that each store their output in one result record, from
 * which later steps read. computeunitary prepares the levels, horizons and superposition matrix;
 * unitarysequence continues from the cliques to the table codes. A refusal ends the chain and
 * leaves the later fields at their defaults, while a warning lets it go on. The section functions
 * work separately, directly on the selection.
 */
#include "unitary.h"

#include "numerics/records.h"
#include "numerics/sorting.h"

namespace vemra {

QString checkunitaryselection(const Tmyarray& arr) {
  if (arr.numcolumns > maxunitarytaxa) return QStringLiteral("Too many taxa (max 4095)");
  if (arr.numcolumns <= 1) return QStringLiteral("Too few taxa (min 2)");
  if (arr.numgroups < 1) return QStringLiteral("Need one group column (sections)");
  return {};
}

std::vector<Tsectionsimilarity> sectionsimilarities(const Tmyarray& arr) {
  std::vector<setofbyte16> taxa;
  QStringList names;
  for (std::int32_t r = 1; r <= arr.numrows; ++r) {
    const std::int32_t g = arr.group1nums[r];
    // A change of group number starts a new section, so rows of one section that lie apart would
    // count as two. The test for row 1 comes first, so row 0 is not compared.
    if (r == 1 || g != arr.group1nums[r - 1]) {
      taxa.emplace_back();
      // A group number outside the name list still gets an entry, keeping names and taxa in step.
      names << (g >= 1 && g <= arr.group1names.size() ? arr.group1names[g - 1] : QStringLiteral("?"));
    }
    for (std::int32_t t = 1; t <= arr.numcolumns; ++t)
      if (taxonpresent(arr.arr[r][t])) includeset16(taxa.back(), t);
  }
  std::vector<Tsectionsimilarity> pairs;
  for (std::size_t a = 0; a < taxa.size(); ++a)
    for (std::size_t b = a + 1; b < taxa.size(); ++b) {
      // With 3 common taxa among 7 in either section the percentage is 300 / 7, cut to 42. The
      // 64-bit product cannot overflow, and two sections without taxa give 0 instead of a division
      // by zero.
      setofbyte16 both{}, either{};
      intersect(both, taxa[a], taxa[b]);
      addsets(either, taxa[a], taxa[b]);
      std::int32_t common = 0, total = 0;
      for (const auto& block : both) common += static_cast<std::int32_t>(block.count());
      for (const auto& block : either) total += static_cast<std::int32_t>(block.count());
      pairs.push_back({names[static_cast<qsizetype>(a)], names[static_cast<qsizetype>(b)], common,
                       total == 0 ? 0 : static_cast<std::int32_t>(100LL * common / total)});
    }
  // Ascending by the negated percentage carries each pair's index along.
  const auto n = static_cast<std::int32_t>(pairs.size());
  // The sort works from index 1, hence the extra element. Negation turns ascending order into
  // largest first: 80 and 50 become -80 and -50.
  TarrayD key(n + 1);
  TarrayI index(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    key[i] = -pairs[static_cast<std::size_t>(i - 1)].percentage;
    index[i] = i - 1;
  }
  heapsort2(n, key, index);
  std::vector<Tsectionsimilarity> sorted;
  for (std::int32_t i = 1; i <= n; ++i) sorted.push_back(pairs[static_cast<std::size_t>(index[i])]);
  return sorted;
}

Tunitarysections unitarysections(const Tmyarray& arr) {
  Tunitarysections sections;
  // Similarities are worked out only once the rows of every section are known to be together,
  // because sectionsimilarities relies on that.
  sections.refusal = checksectionruns(arr);
  if (sections.refusal.isEmpty()) sections.similarities = sectionsimilarities(arr);
  return sections;
}

namespace {

// Each callback is optional; calling an empty std::function would throw.
void unitarystatus(const Tunitaryprogress& progress, Tunitarystep step, std::int32_t number = 0) {
  if (progress.status) progress.status(step, number);
}

void unitarycount(const Tunitaryprogress& progress, Tunitarycount which, std::int32_t value) {
  if (progress.count) progress.count(which, value);
}

// Steps from the maximal cliques to the UA table codes; refused when the
// cliques have no superposition.
void unitarysequence(const Tunitaryoptions& options, Tunitaryresult& result, const Tunitaryprogress& progress,
                     std::int32_t n) {
  // With skipmaxcliques the residual horizons themselves serve as the cliques, and the later steps
  // run on them unchanged.
  unitarystatus(progress, Tunitarystep::maximalcliques);
  if (options.skipmaxcliques)
    result.BGE = copyBGCtoBGE(result.BGC.levels);
  else
    result.BGE = maximal_cliques(result.BGC.levels, result.matrix.BGD, n, [&](std::int32_t k) {
      unitarycount(progress, Tunitarycount::maxcliques, k);
    });
  unitarycount(progress, Tunitarycount::maxcliques, static_cast<std::int32_t>(result.BGE.size()));
  unitarystatus(progress, Tunitarystep::none);
  Tcliquegraph& graph = result.cliquegraph;
  // The clique graph has to be filled before connexe works on its cycles, and the path search then
  // reads the BGG left by both.
  makematrix_h(graph, result.BGE, result.matrix.BGD, n, progress.check);
  unitarycount(progress, Tunitarycount::contradictions, graph.contradictions);
  connexe(graph, result.BGE, [&](std::int32_t pass) {
    unitarystatus(progress, Tunitarystep::removingcycles, pass);
  }, progress.check);
  unitarycount(progress, Tunitarycount::cycles, graph.cliquesincycles);

  if (!maximumpath(result.path, result.BGE, graph.BGG, options.mergethreshold, n)) {
    result.refusal = QStringLiteral("No superpositions between cliques - no stratigraphic information");
    return;
  }
  if (result.path.unmerged)
    result.warnings << QStringLiteral("Some cliques left unconnected - compositing of sections recommended");
  unitarystatus(progress, Tunitarystep::generatinguas);
  // continuity gives the path levels, and insertedge derives BGM from them. It takes the matrix
  // BGDOrig, whereas residualarcs takes BGD, so the two are not interchangeable.
  result.BG1 = continuity(result.path, result.BGE, n);
  result.virtualedges = insertedge(result.BG1, result.BGM, result.BGE, result.matrix.BGDOrig, n);
  unitarycount(progress, Tunitarycount::virtualedges, result.virtualedges);
  result.BGI = residualarcs(result.BGM, result.BGE, result.matrix.BGD, n);
  const auto numuas = static_cast<std::int32_t>(result.BGI.size());
  unitarycount(progress, Tunitarycount::uas, numuas);

  // The sample levels are correlated with the associations first, since reproducibility reads BGA
  // afterwards. Its codes feed computeBp, whose table reducebiozones then works on.
  correlate(result.BGA, result.BGI);
  result.BGL = reproducibility(result.BGA, numuas, result.numsections);
  result.Bp = computeBp(result.BGL, numuas, result.numsections);
  reducebiozones(result.Bp, result.BGI, numuas);
  // Set only when a run gets this far; listallZ4 depends on it, so a refused run leaves it 0.
  result.numspecies = n;

  unitarystatus(progress, Tunitarystep::z4cycles);
  result.z4 = computeZ4(result.matrix.BGD, n, [] { return true; }, progress.check);
  unitarystatus(progress, Tunitarystep::postprocessing);
  result.uar2 = prepareUA(result.BGI, result.BGE, result.BGA, n);
}

}  // namespace

// Replaces only the cycle list, using the matrix and taxon count kept in the result, so nothing
// else is computed again.
void listallZ4(Tunitaryresult& result, const std::function<void()>& check) {
  result.z4 = computeZ4(result.matrix.BGD, result.numspecies, [] { return false; }, check);
}

Tunitaryresult computeunitary(const Tmyarray& arr, const Tunitaryoptions& options, const Tunitaryprogress& progress) {
  Tunitaryresult result;
  const std::int32_t n = arr.numcolumns;
  const QStringList duplicates = duplicatedtaxa(arr.colnames);
  if (!duplicates.isEmpty()) result.warnings << duplicates.join(QLatin1Char('\n'));
  unitarystatus(progress, Tunitarystep::settingup);

  // Both vectors are moved into the result, so samples must not be read for them afterwards.
  Tsamplelevels samples = buildsamplelevels(arr, options.selectedsections);
  result.BGA = std::move(samples.levels);
  result.seclist = std::move(samples.seclist);
  result.numsections = samples.numsections;

  result.markerlist = setupmarkers(options.markerrows);
  if (result.markerlist) {
    Tmarkerlinkresult links = makemarkerlinklist(*result.markerlist, result.BGA);
    if (!links.refusal.isEmpty()) result.warnings << links.refusal;
    result.markerlinklist = std::move(links.links);
  }
  // Points into the result's own optional, which must therefore stay unchanged while links is in
  // use. Null means there are no marker links.
  const Tmarkerlinks* links = result.markerlinklist ? &*result.markerlinklist : nullptr;

  // Endemic taxa are nulled before the copy, so origtaxa lacks them as well. The copy in turn
  // precedes the range-through filling, so it keeps the taxa as they were before filling.
  if (options.nullendemic) nullendemictaxa(result.BGA, n);
  for (levelT& lev : result.BGA) lev.origtaxa = lev.taxa;

  if (!rangethroughfill(result.BGA, links)) {
    result.refusal = QStringLiteral("Cycle in section superpositions");
    return result;
  }

  result.BGB = local_maximal_horizons(result.BGA);
  unitarystatus(progress, Tunitarystep::residualhorizons);
  result.BGC = residual_maximal_horizons(result.BGB);
  unitarycount(progress, Tunitarycount::residualhorizons, static_cast<std::int32_t>(result.BGC.levels.size()));
  // A superposition needs two horizons, so one or none ends the run before the matrix is built.
  if (result.BGC.levels.size() <= 1) {
    result.refusal = QStringLiteral("Only one residual horizon - no stratigraphic information");
    return result;
  }

  result.hardsupertaxlist = readhardsuperpositions(options.hardrows);
  // Marker links can relate levels of different sections, so this branch builds an explicit level
  // order and counts through it; without links the fast version needs none. In both branches the
  // hard superpositions enter the matrix before the counting.
  if (links) {
    Tlevelorder order;
    order.build(result.BGA, links);
    hardsuperpositions(result.matrix, result.hardsupertaxlist, arr.colnames, n);
    makematrix_A(result.matrix, result.BGB, order, result.numsections, n, [&](std::int32_t i) {
      unitarystatus(progress, Tunitarystep::taxonsuperpositions, i);
    });
  } else {
    unitarystatus(progress, Tunitarystep::superpositions);
    hardsuperpositions(result.matrix, result.hardsupertaxlist, arr.colnames, n);
    makematrix_A_fast(result.matrix, result.BGB, result.numsections, n, progress.check);
  }
  // This may still set a refusal, so a caller has to test it even though the result is returned
  // normally.
  unitarysequence(options, result, progress, n);
  return result;
}

}  // namespace vemra
