#pragma once
// Markov chain analysis of sequences of states: the transition counts of
// one or several sequences, and their chi-square test against independence,
// optionally as an embedded chain (a state never follows itself).

#include <cstdint>
#include <vector>

#include <numerics/arrays.h>

namespace vemra {

struct Tmarkovcounts {
  std::int32_t nsyms = 0;
  // The distinct values, ascending, values equal within rounding (0.3
  // beside 0.1 + 0.2) one state given by its smallest (roundingstates);
  // state k is states[k - 1].
  std::vector<double> states;
  TarrayDD obsfreq, obsprob;   // [1..nsyms][1..nsyms]: row the state, column its successor
  TarrayD obsrowtots;          // [1..nsyms]
  double obsgrandtot = 0.0;
};

// The states of all sequences and the transitions within each sequence
// (never from one sequence into the next). False when a state has no
// successor (its row total is 0): no test can be made.
bool markovcounts(const std::vector<std::vector<double>>& sequences, Tmarkovcounts& counts);

struct Tmarkovtest {
  TarrayDD expfreq, expprob;
  double chi2 = 0.0;
  std::int32_t df = 0;  // (nsyms - 1)^2, less nsyms when embedded
  bool tested = false;  // df > 0
  double p = 0.0;       // gammq(df / 2, chi2 / 2)
};

// Expected counts under independence: each row the overall frequencies of
// the states as starting points. Embedded: the diagonal is fitted away by 30
// passes of d_ll = S (a_l / S)^2 (a the row sums, S the total), the expected
// counts are S (a_k / S)(a_l / S) off the diagonal and 0 on it, and the
// diagonal takes no part in chi2.
Tmarkovtest markovtest(const Tmarkovcounts& counts, bool embedded);

}  // namespace vemra
