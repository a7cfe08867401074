# Peer of circular_bench.cpp: the bootstrap of the circular mean (5000
# replicates) with boot::boot, and Rao's Monte Carlo (999 sorted uniform
# patterns) with replicate(), on n = 10^4 and 10^5 angles.
library(boot)
circmean <- function(d, i) { a <- d[i] * pi / 180; atan2(sum(sin(a)), sum(cos(a))) }
raou <- function(a) { a <- sort(a); n <- length(a); 0.5 * sum(abs(c(diff(a), 360 - a[n] + a[1]) - 360 / n)) }
set.seed(7)
for (n in c(1e4, 1e5)) {
  x <- (360 + 60 + 40 * tan((runif(n) - 0.5) * 2.8)) %% 360
  tb <- system.time(boot(x, circmean, 5000))[["elapsed"]]
  tr <- system.time(replicate(999, raou(runif(n) * 360)))[["elapsed"]]
  cat(sprintf("n = %d: bootstrap %.0f ms, Rao Monte Carlo %.0f ms\n", n, 1000 * tb, 1000 * tr))
}
