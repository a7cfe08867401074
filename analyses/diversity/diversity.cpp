// The diversity indices of every selected sample, and the values of the
// table's rows and of the plot.

#include "diversity.h"

#include <cmath>

#include "countlimits.h"
#include "numerics/records.h"

namespace vemra {

namespace {

// Packs the positive counts at the front, in positions 1 to S, keeping their order: a column of 3,
// 0, 5 gives v[1] = 3, v[2] = 5 and S = 2. The array keeps room for the whole column, so S and not
// its length tells how many entries count.
TarrayD divpositivecounts(const Tcolumn& column, std::int32_t& S) {
  TarrayD v;
  v.setlength(column.nall + 1);
  S = 0;
  for (std::int32_t i = 1; i <= column.nall; ++i) {
    const double x = divcount(column.vec[i]);
    if (x > 0.0) v[++S] = x;
  }
  return v;
}

// The first refusal of the selection's columns: one without a positive
// count, or counts too large to count exactly.
QString diversityrefusal(const Tcolumns& columns) {
  for (const TcolumnP& column : columns.columnlist) {
    bool positive = false;
    // The scan stops at the first positive count.
    for (std::int32_t i = 1; i <= column->nall && !positive; ++i)
      positive = divcount(column->vec[i]) > 0.0;
    if (!positive) return QStringLiteral("A column contains all zero or negative values");
  }
  return countsrefusal(largestsample(columns), maxcountedindividuals);
}

}  // namespace

// Returns a refusal text, or an empty string on success. The bootstrap number and all columns are
// checked before anything is computed, and the samples are gathered in a fresh record that
// replaces result only at the end, so a refusal leaves the caller's earlier result untouched.
QString diversity(const Tcolumns& columns, Tdivci ci, std::int64_t B, const Tdivoptions& options, bool log2,
                  const std::function<void(std::int32_t)>& progress, Tdiversity& result) {
  const bool boot = ci == Tdivci::percentiles || ci == Tdivci::centred;
  // The number matters to the two bootstrap kinds alone; its upper bound also keeps the later
  // conversion to 32 bits exact.
  if (boot && (B < 1 || B > 100000000)) return QStringLiteral("Illegal value for bootstrap N");
  if (QString refusal = diversityrefusal(columns); !refusal.isEmpty()) return refusal;
  Tdiversity fresh;
  fresh.ci = ci;
  fresh.options = options;
  fresh.log2 = log2;
  for (std::int32_t c = 1; c <= columns.numcolumns; ++c) {
    const Tcolumn& column = *columns.columnlist[static_cast<std::size_t>(c - 1)];
    std::int32_t S = 0;
    const TarrayD counts = divpositivecounts(column, S);
    const Tdivsample s = computeone(counts, S, options);
    // With neither a bootstrap nor analytic limits asked for, the default limits are stored, so
    // that names, samples and limits stay in step by index.
    Tdivlimits limits;
    if (boot) {
      // This passes the number of the column about to be resampled, not a percentage. The function
      // must be callable for bootstrap runs, as it is not tested for being empty.
      progress(c);
      limits = bootstrapone(counts, S, s, static_cast<std::int32_t>(B), ci == Tdivci::centred, options);
    } else if (ci == Tdivci::analytic) {
      limits = analyticlimits(s);
    }
    fresh.names << column.name;
    fresh.samples.push_back(s);
    fresh.limits.push_back(limits);
  }
  result = std::move(fresh);
  return {};
}

// Tells whether any cell has a fractional part, such as 2.5. Missing cells are skipped, and
// negative whole numbers do not count as fractional.
bool divnoninteger(const Tcolumns& columns) {
  for (const TcolumnP& column : columns.columnlist)
    for (std::int32_t i = 1; i <= column->nall; ++i) {
      const double x = column->vec[i];
      if (x != missingvalue && x != std::trunc(x)) return true;
    }
  return false;
}

// Rows count from 1, so the label at 0 is an empty filler; the row must not exceed divrowcount.
QString divrowlabel(int row, bool log2) {
  static const char* const labels[divrowcount + 1] = {
      "",           "Taxa_S",         "Individuals",  "Dominance_D", "Simpson_1-D",   "Shannon_H",
      "Evenness_e^H/S", "Brillouin",  "Menhinick",    "Margalef",    "Equitability_J", "Fisher_alpha",
      "Berger-Parker", "Chao-1",      "iChao-1",      "ACE",         "Squares"};
  if (row == divShannon && log2) return QStringLiteral("ShannonH_log2");
  return QString::fromLatin1(labels[row]);
}

// Gives the table's value of one row. The result is false, with value left unset, just for
// equitability with fewer than two taxa, where ln S gives no usable divisor.
bool divtablevalue(const Tdivsample& s, int row, const Tdivoptions& options, bool log2, double& value) {
  const double S = s.S, Nint = static_cast<double>(s.Nint);
  switch (row) {
    case divTaxa: value = S; break;
    case divIndividuals: value = Nint; break;
    case divDominance: value = s.D; break;
    case divSimpson: value = 1.0 - s.D; break;
    // H is held in natural units; dividing by ln 2 turns 1.386 into about 2.
    case divShannon: value = log2 ? s.H / std::log(2.0) : s.H; break;
    // The option replaces the observed number of taxa by the ACE estimate as divisor.
    case divEvenness: value = std::exp(s.H) / (options.acefors ? s.ace : S); break;
    case divBrillouin: value = s.brillouin; break;
    case divMenhinick: value = S / std::sqrt(s.N); break;
    // With one individual ln N is 0, so the value is set to 0 and still counts as defined.
    case divMargalef: value = s.Nint > 1 ? (S - 1.0) / std::log(Nint) : 0.0; break;
    case divEquitability:
      if (s.S <= 1) return false;
      value = s.Hbias / std::log(S);
      break;
    case divFisher: value = s.alpha; break;
    case divBerger: value = static_cast<double>(s.nmax) / s.N; break;
    case divChao1: value = s.chao1; break;
    case divIChao1: value = s.ichao1; break;
    case divACE: value = s.ace; break;
    default: value = s.squares; break;
  }
  return true;
}

// Differs from the table in four rows: evenness always divides by S, Menhinick and Berger-Parker
// use Nint instead of N, and equitability uses H instead of Hbias. A plot needs a number for every
// sample, so equitability gives 0 where the table has no value.
double divplotvalue(const Tdivsample& s, int row, bool log2) {
  const double S = s.S, Nint = static_cast<double>(s.Nint);
  switch (row) {
    case divEvenness: return std::exp(s.H) / S;
    case divMenhinick: return S / std::sqrt(Nint);
    case divEquitability: return s.S <= 1 ? 0.0 : s.H / std::log(S);
    case divBerger: return static_cast<double>(s.nmax) / Nint;
    default: {
      // The other rows plot the table's value (the options enter only evenness).
      double v = 0.0;
      // The returned flag can be ignored: equitability, the one row that can fail, is handled
      // above.
      divtablevalue(s, row, Tdivoptions{}, log2, v);
      return v;
    }
  }
}

// Uses the same row numbers as divrowlabel, with shorter texts, so the two lists must stay in the
// same order.
QString divplottitle(int row, bool log2) {
  static const char* const titles[divrowcount + 1] = {"",        "S",      "N",         "D",      "1-D",
                                                      "H",       "exp(H)/S", "Brillouin", "Menhinick", "Margalef",
                                                      "J",       "alpha",  "Berger",    "Chao-1", "iChao-1",
                                                      "ACE",     "Squares"};
  if (row == divShannon && log2) return QStringLiteral("H (log2)");
  return QString::fromLatin1(titles[row]);
}

}  // namespace vemra
