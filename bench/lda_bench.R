# The peer figure for lda_bench: MASS::lda with leave-one-out
# cross-validation (CV = TRUE) and equal priors on data of the same shape
# (2000 rows of 30 variables in 5 normal groups, means 0.5 g in every third
# variable, sd 1). Median of 3.
library(MASS)
set.seed(1)
n <- 2000; d <- 30; k <- 5
g <- rep(1:k, length.out = n)
x <- sapply(1:d, function(j) (if (j %% 3 == 1) 0.5 * g else 0) + rnorm(n))
fit <- function() lda(x, factor(g), CV = TRUE, prior = rep(1 / k, k))
ms <- function(f, times = 3) median(replicate(times, system.time(f())[["elapsed"]])) * 1000
cat(sprintf("MASS::lda 2000 x 30, 5 groups, CV = TRUE: %8.0f ms\n", ms(fit)))
