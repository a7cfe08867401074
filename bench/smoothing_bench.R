# The peer figures for smoothing_bench on the same data. LOESS bootstrap:
# R lowess(x, y, f = 0.3, iter = 2, delta = 0) on 2000 pairs, then 999 more
# calls on residual-bootstrap replicates (the residuals resampled with
# sample()). Spline bootstrap: 1000 calls of smooth.spline (weights 1/dy^2,
# dy = 0.3) on y scattered by 0.3 rnorm() at the lambda that generalised
# cross-validation picks for the data, each valued at 50 band points, on
# 2000 and 8000 points, with R's default knots and with a knot at every x
# (as the smoothing spline window has). Best of 3. Run with
# Rscript bench/smoothing_bench.R.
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
best <- function(f) min(replicate(3, system.time(f())[["elapsed"]])) * 1000
cat(sprintf("R lowess x 1000 (n = 2000, f = 0.3): %.0f ms\n", best(run)))

for (n in c(2000, 8000)) {
  i <- 1:n
  x <- 10 * i / n
  y <- sin(x) + 0.3 * sin(7.3 * i)
  w <- rep(1 / 0.09, n)
  lambda <- smooth.spline(x, y, w = w)$lambda
  band <- seq(x[1], x[n], length.out = 50)
  for (allknots in c(FALSE, TRUE)) {
    boot <- function() for (b in 1:1000)
      predict(smooth.spline(x, y + 0.3 * rnorm(n), w = w, lambda = lambda, all.knots = allknots), band)
    cat(sprintf("R smooth.spline x 1000 (n = %d, all.knots = %s): %.0f ms\n", n, allknots, best(boot)))
  }
}
