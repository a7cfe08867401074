# Peer of arma_bench.cpp: R arima(method = "ML") on the same series, and the
# window's computation (fit to the first 9000 values, residuals of the whole
# series, 1001 step interventions filtered by delta and passed through the
# fitted model, each regressed on the residuals).
# Run: Rscript bench/arma_bench.R
series <- function(n) {
  t <- 1:n
  h <- sin(t * 12.9898) * 43758.5453
  u <- h - floor(h) - 0.5
  e <- u + 0.3 * c(0, u[-n])
  as.numeric(filter(e, c(0.6, -0.2), method = "recursive"))
}
fit <- function(x, p, q) arima(x - mean(x), order = c(p, 0, q), include.mean = FALSE, method = "ML")
timed <- function(label, expr) {
  t <- system.time(r <- expr)[["elapsed"]]
  cat(sprintf("%-22s %9.1f ms\n", label, 1000 * t))
  r
}
x4 <- series(10000)
x5 <- series(100000)
f <- timed("arma(2,1) n=10000", fit(x4, 2, 1)); cat("  loglik", f$loglik, "\n")
f <- timed("arma(2,1) n=100000", fit(x5, 2, 1)); cat("  loglik", f$loglik, "\n")
f <- timed("arma(9,9) n=10000", fit(x4, 9, 9)); cat("  loglik", f$loglik, "\n")
timed("window n=10000", {
  m <- mean(x4[1:9000])
  f <- arima(x4[1:9000] - m, order = c(2, 0, 1), include.mean = FALSE, method = "ML")
  whole <- arima(x4 - m, order = c(2, 0, 1), include.mean = FALSE, fixed = coef(f), transform.pars = FALSE)
  e <- residuals(whole)
  ind0 <- c(rep(0, 9000), rep(1, 1000))
  best <- Inf
  for (delta in seq(0, 1, by = 0.001)) {
    ind <- as.numeric(filter(ind0, delta, method = "recursive"))
    w <- residuals(arima(ind, order = c(2, 0, 1), include.mean = FALSE, fixed = coef(f),
                         transform.pars = FALSE))[9001:10000]
    omega <- sum(e[9001:10000] * w) / sum(w^2)
    best <- min(best, sum((e[9001:10000] - omega * w)^2))
  }
  best
})
