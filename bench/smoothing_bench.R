# The peer figure for smoothing_bench's LOESS bootstrap on the same data:
# R lowess(x, y, f = 0.3, iter = 2, delta = 0) on 2000 pairs, then 999 more
# calls on residual-bootstrap replicates (the residuals resampled with
# sample()). Best of 3. Run with Rscript bench/smoothing_bench.R.
n <- 2000
i <- 1:n
x <- 10 * i / n
y <- sin(x) + 0.3 * sin(7.3 * i)
run <- function() {
  fit <- lowess(x, y, f = 0.3, iter = 2, delta = 0)
  res <- y - fit$y
  res <- res - mean(res)
  lim <- matrix(0, 999, n)
  for (b in 1:999) lim[b, ] <- lowess(x, fit$y + sample(res, n, replace = TRUE), f = 0.3, iter = 2, delta = 0)$y
  lim
}
times <- replicate(3, system.time(run())[["elapsed"]])
cat(sprintf("R lowess x 1000 (n = 2000, f = 0.3): %.0f ms\n", 1000 * min(times)))
