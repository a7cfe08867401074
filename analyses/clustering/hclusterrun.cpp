#include "hclusterrun.h"

#include "hclusterboot.h"

namespace vemra {

namespace {

// The rows' group keys: their numbers in the first group column, or none
// (every key 0) when the selection has no group column, whose one group of
// all rows is no group to constrain or collapse.
TarrayI clustergroupkeys(const Tmyarray& a) { return a.numgroups > 0 ? a.group1nums : TarrayI(); }

// Builds the similarity matrix of the item into S; a failed build's words
// become the run's build refusal.
bool buildsimilarities(Thclusterrun& run, Tdistanceitem item, const TarrayDD& x, std::int32_t rows,
                       std::int32_t columns, const QStringList& datatypes, const Tmixedchoice& mixed, TarrayDD& S) {
  std::int32_t err = 0;
  if (buildchosen(item, Tdistanceform::similarity, x, S, rows, columns, err, datatypes, mixed, &run.buildwarnings))
    return true;
  run.buildrefusal = distfailuretext(err, illconditionedtext());
  return false;
}

// The column tree of two-way mode: the columns clustered over the rows.
bool clustercolumns(Thclusterrun& run, const Tmyarray& data, const Thclusteroptions& o) {
  const std::int32_t M = data.numrows, N = data.numcolumns;
  TarrayDD transposed(N + 1, M + 1);
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= N; ++j) transposed[j][i] = data.arr[i][j];
  TarrayCol black(N + 1);
  black.fill(0xFF000000u);
  run.coltree = makeleaves(N, run.distance ? 0.0 : 1.0, data.colnames, black);
  if (o.algorithm == Tclusteralgorithm::ward)
    return wardcluster(transposed, N, M, varmeans(transposed, N, M), run.coltree);
  TarrayDD S2;
  return buildsimilarities(run, o.item, transposed, N, M, {}, o.mixed, S2) &&
         linkagecluster(o.algorithm, S2, run.coltree, o.constraint);
}

}  // namespace

QString illconditionedtext() { return QStringLiteral("Ill conditioned data, cannot cluster"); }

Thclusterrun hclusterrun(const Tmyarray& selection, const Thclusteroptions& o,
                         const std::function<void(int)>& progress) {
  Thclusterrun run;
  const std::int32_t M = selection.numrows, N = selection.numcolumns;
  run.distance = o.algorithm == Tclusteralgorithm::ward || isdistanceindex(o.item);
  run.leaflevel = run.distance ? 0.0 : selflevel(o.item, selection.arr);
  Tclustertree tree =
      makeleaves(M, run.leaflevel, selection.rownames, selection.rowcolors, clustergroupkeys(selection));
  const TarrayD colmeans = varmeans(selection.arr, M, N);
  TarrayDD S;
  bool ok = false;
  if (o.algorithm == Tclusteralgorithm::ward) {
    ok = wardcluster(selection.arr, M, N, colmeans, tree);
    // The cophenetic correlation of Ward's tree compares with Euclidean distances.
    if (ok && !o.twoway)
      ok = buildsimilarities(run, Tdistanceitem::euclidean, selection.arr, M, N, selection.datatypes, {}, S);
  } else {
    ok = buildsimilarities(run, o.item, selection.arr, M, N, selection.datatypes, o.mixed, S) &&
         linkagecluster(o.algorithm, S, tree, o.constraint);
  }
  if (ok && o.constraint == Tclusterconstraint::stratigraphic) {
    set_tree_ordpos(tree, tree.root);
    fixconstraintree(tree, tree.root);
  }
  if (ok && o.twoway) ok = clustercolumns(run, selection, o);
  if (!ok) {
    if (run.buildrefusal.isEmpty()) run.refusal = illconditionedtext();
    return run;
  }
  if (!o.twoway) run.cophenetic = copheneticcorrelation(tree, S, M);
  if (o.bootn > 0) {
    const Tclusterbootoptions boot{o.algorithm, o.constraint, clustergroupkeys(selection), run.distance ? 0.0 : 1.0,
                                   colmeans};
    run.bootstrap = clusterbootstrap(
        tree, selection.arr, M, N, boot,
        [&o, M, N](const TarrayDD& resampled, TarrayDD& s, std::int32_t& e) {
          return buildchosen(o.item, Tdistanceform::similarity, resampled, s, M, N, e, {}, Tmixedchoice{});
        },
        o.bootn, progress,
        o.item != Tdistanceitem::raupcrick);  // its builder draws from the same generator
  }
  run.tree = std::move(tree);
  return run;
}

}  // namespace vemra
