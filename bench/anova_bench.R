# The peer figure for anova_bench: the same 10,000 values in 5 groups, a
# permutation test of the one-way F with 99,999 label shuffles in base R
# (coin::oneway_test(y ~ g, distribution = approximate(nresample = 99999))
# where the coin package is installed), best of 3 (one run of the base R
# loop, which takes minutes).
n <- 10000; k <- 1:n
g <- factor((k %% 5 + (k %% 23 == 0)) %% 5)
y <- 10 + 0.05 * as.integer(as.character(g)) + sin(k * 0.37) * 2
best <- function(f, times = 3) min(replicate(times, system.time(f())[["elapsed"]])) * 1000
ssb <- function(labels) { m <- rowsum(y, labels) / tabulate(labels); sum(tabulate(labels) * (m - mean(y))^2) }
permtest <- function() {
  labels <- as.integer(g); observed <- ssb(labels); count <- 0
  for (r in 1:99999) { labels <- sample(labels); if (ssb(labels) >= observed) count <- count + 1 }
  (count + 1) / 100000
}
if (requireNamespace("coin", quietly = TRUE)) {
  cat(sprintf("coin oneway_test, 99999 resamples:   %8.0f ms\n",
              best(function() coin::pvalue(coin::oneway_test(y ~ g, distribution = coin::approximate(nresample = 99999))))))
} else {
  cat(sprintf("base R permutation F, 99999 shuffles: %8.0f ms\n", best(permtest, 1)))
}
