/*
 * Checks that todataunit divides the fields of a result struct by the unit raised to the power
 * that unitfields lists for them. The sample structs mix plain numbers, text, counts, arrays,
 * vectors and nested structs. Faulty lists are rejected at compile time through listsunitfields,
 * while the run-time tests compare results exactly, which works because their units are powers of
 * two.
 */
#include <gtest/gtest.h>

#include <numerics/arrays.h>
#include <numerics/dataunit.h>

#include <QString>

#include <cmath>
#include <cstdint>
#include <vector>

namespace vemra {
namespace {

struct Tdataunitterm {
  double ss = 0;
  std::int32_t df = 0;
  double p = 0;
  template <class F>
  static constexpr void unitfields(F&& field) {
    field(&Tdataunitterm::ss, 2), field(&Tdataunitterm::df, 0), field(&Tdataunitterm::p, 0);
  }
};

struct Tdataunitresult {
  QString refusal;
  double mean = 0, variance = 0, slope = 0;
  TarrayD means;
  TarrayDD table;
  std::vector<double> residuals;
  Tdataunitterm error;
  std::vector<Tdataunitterm> terms;
  template <class F>
  static constexpr void unitfields(F&& field) {
    using T = Tdataunitresult;
    // A negative power multiplies: with unit 4 the slope 7 becomes 28, where the mean 3 becomes
    // 0.75.
    field(&T::refusal, 0), field(&T::mean, 1), field(&T::variance, 2), field(&T::slope, -1);
    field(&T::means, 1), field(&T::table, 1), field(&T::residuals, 1);
    field(&T::error, 1), field(&T::terms, 1);
  }
};

// A field added without a power, a field listed twice in place of another,
// and a count with a power: none of these passes todataunit's check.
struct Tdataunitmissing {
  double mean = 0, added = 0;
  template <class F>
  static constexpr void unitfields(F&& field) { field(&Tdataunitmissing::mean, 1); }
};
struct Tdataunittwice {
  double mean = 0, sd = 0;
  template <class F>
  static constexpr void unitfields(F&& field) {
    field(&Tdataunittwice::mean, 1), field(&Tdataunittwice::mean, 1), field(&Tdataunittwice::sd, 1);
  }
};
struct Tdataunitcount {
  std::int32_t n = 0;
  template <class F>
  static constexpr void unitfields(F&& field) { field(&Tdataunitcount::n, 1); }
};
// Its own list is complete, yet the check must reach into the nested struct and fail on that one's
// unlisted field.
struct Tdataunitnested {
  Tdataunitmissing inner;
  template <class F>
  static constexpr void unitfields(F&& field) { field(&Tdataunitnested::inner, 1); }
};

static_assert(listsunitfields<Tdataunitterm> && listsunitfields<Tdataunitresult>);
static_assert(!listsunitfields<Tdataunitmissing>);
static_assert(!listsunitfields<Tdataunittwice>);
static_assert(!listsunitfields<Tdataunitcount>);
static_assert(!listsunitfields<Tdataunitnested>);
static_assert(!listsunitfields<double>);

TEST(Todataunit, DividesEachFieldByTheUnitToItsPower) {
  Tdataunitresult r;
  r.refusal = "kept";
  r.mean = 3, r.variance = 5, r.slope = 7;
  r.means = TarrayD(3);
  // Missing cells must come through unchanged; a divided marker would no longer compare equal to
  // missingvalue and would pass for data.
  r.means[1] = 6, r.means[2] = missingvalue;
  r.table = TarrayDD(2, 3);
  r.table[1][1] = -2, r.table[1][2] = missingvalue;
  r.residuals = {1, missingvalue, -4};
  r.error = {10, 4, 0.25};
  r.terms = {{12, 2, 0.5}, {missingvalue, 3, 0.75}};

  todataunit(r, 4.0);

  EXPECT_EQ(r.refusal, "kept");
  EXPECT_EQ(r.mean, 0.75);
  EXPECT_EQ(r.variance, 5.0 / 16);
  EXPECT_EQ(r.slope, 28.0);
  EXPECT_EQ(r.means[0], 0.0);
  EXPECT_EQ(r.means[1], 1.5);
  EXPECT_EQ(r.means[2], missingvalue);
  EXPECT_EQ(r.table[1][1], -0.5);
  EXPECT_EQ(r.table[1][2], missingvalue);
  EXPECT_EQ(r.residuals, (std::vector<double>{0.25, missingvalue, -1}));
  // The nested struct is listed with power 1 and its ss with power 2, so 10 is divided by 4 twice;
  // df and p, with power 0, stay as they are.
  EXPECT_EQ(r.error.ss, 10.0 / 16);
  EXPECT_EQ(r.error.df, 4);
  EXPECT_EQ(r.error.p, 0.25);
  EXPECT_EQ(r.terms[0].ss, 12.0 / 16);
  EXPECT_EQ(r.terms[0].p, 0.5);
  EXPECT_EQ(r.terms[1].ss, missingvalue);
  EXPECT_EQ(r.terms[1].df, 3);
}

// A unit whose square leaves the range of numbers (2^600, 2^-600): a sum of
// squares divided once per power comes back exactly, where one division by
// the square would give 0 or infinity.
TEST(Todataunit, DividesOncePerPowerWhereTheSquareOfTheUnitOverflows) {
  Tdataunitterm small{std::ldexp(1.0, 200), 1, 0};
  // 2^200 goes to 2^-400 and then to 2^-1000, both normal doubles, whereas the squared unit 2^1200
  // is past the largest double.
  todataunit(small, std::ldexp(1.0, 600));
  EXPECT_EQ(small.ss, std::ldexp(1.0, -1000));

  Tdataunitterm large{std::ldexp(1.0, -200), 1, 0};
  // The mirror case: 2^-200 rises to 2^400 and then 2^1000, while the squared unit 2^-1200 would
  // underflow to 0.
  todataunit(large, std::ldexp(1.0, -600));
  EXPECT_EQ(large.ss, std::ldexp(1.0, 1000));
}

}  // namespace
}  // namespace vemra
