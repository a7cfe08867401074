#pragma once
// The constant tables of the one-sample circular tests.

namespace vemra {

// p values of Rao's spacing test under uniformity: row 0 holds -1 and the
// statistic U in degrees (45, 50, ..., 220); rows 1..43 the sample size n in
// cell 0 and P(U' >= U) for that n, to three decimals. Rows n = 4, 10, 30,
// 100 and 1000 are the published values (Russell and Levitin 1995); the
// others come from 10^7 simulated uniform patterns per n (tools/raotable.cpp).
inline constexpr int raotablerows = 43;
inline constexpr int raotablecolumns = 36;
extern const double raotable[raotablerows + 1][raotablecolumns + 1];

// Critical values of Watson's U^2 for a von Mises distribution with
// estimated mean and concentration (Lockhart and Stephens 1985): kappa in
// cell 0 (9999 for an unbounded kappa), then the values for upper-tail
// probabilities 0.5, 0.25, 0.15, 0.1, 0.05, 0.025, 0.01 and 0.005.
inline constexpr double watsontable[7][9] = {
    {0, 0.030, 0.040, 0.046, 0.052, 0.061, 0.069, 0.081, 0.090},
    {0.5, 0.031, 0.042, 0.050, 0.056, 0.066, 0.077, 0.090, 0.100},
    {1, 0.035, 0.049, 0.059, 0.066, 0.079, 0.092, 0.110, 0.122},
    {1.5, 0.039, 0.056, 0.067, 0.077, 0.092, 0.108, 0.128, 0.144},
    {2, 0.043, 0.061, 0.074, 0.084, 0.101, 0.119, 0.142, 0.159},
    {4, 0.047, 0.067, 0.082, 0.093, 0.113, 0.132, 0.158, 0.178},
    {9999, 0.048, 0.069, 0.084, 0.096, 0.117, 0.137, 0.164, 0.184},
};

}  // namespace vemra
