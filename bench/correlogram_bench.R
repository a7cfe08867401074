# The vegan peer of correlogram_bench's Mantel correlogram: Bray-Curtis
# similarities 1 - vegdist of 2000 x 50 abundances (0 with probability 0.3,
# else uniform in (0, 10)) and the mean of each sub-diagonal for lags 0 to
# 1000; the median of 5 runs. Run by hand (Rscript bench/correlogram_bench.R);
# CI never runs it.
library(vegan)
set.seed(1)
m <- 2000
x <- matrix(10 * runif(m * 50), m, 50)
x[matrix(runif(m * 50) < 0.3, m, 50)] <- 0
correlogram <- function() {
  s <- 1 - as.matrix(vegdist(x, "bray"))
  sapply(0:(m %/% 2), function(L) mean(s[cbind((1 + L):m, 1:(m - L))]))
}
median_ms <- function(f) median(replicate(5, system.time(f())[["elapsed"]])) * 1000
cat(sprintf("vegan %s Bray-Curtis correlogram 2000 x 50: %6.1f ms\n", packageVersion("vegan"),
            median_ms(correlogram)))
i <- 1:100000
y <- sin(i * 0.7) + 0.001 * i + (i %% 7) * 0.1
cat(sprintf("R acf of 100,000 values at 50,000 lags: %6.1f ms\n",
            median_ms(function() acf(y, lag.max = 50000, plot = FALSE))))
