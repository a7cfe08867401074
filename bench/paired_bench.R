# The peer figures for paired_bench, on the same 22 pairs. coin,
# exactRankTests and BayesFactor are not installed here, so base R stands
# in: the exact Wilcoxon p of wilcox.test (the signed-rank distribution),
# the exact permutation test of the mean difference over the 2^22 sign
# patterns (vectorised, in blocks of 2^16), 99,999 Monte Carlo sign patterns
# of the signed ranks, and the JZS Bayes factor by integrate; then the exact
# Wilcoxon tests of the 45 pairs of 10 treatments on 19 subjects (the
# repeated-measures window's pairwise table) by wilcox.test. Prints each p
# and the elapsed seconds.
k <- 1:22
a <- 10 + sin(k * 0.7) * 3
b <- a - (0.4 + 0.05 * k) * ifelse(k %% 4 == 0, -1, 1)
d <- a - b
n <- length(d)
timed <- function(label, expr) {
  t <- system.time(r <- expr)[["elapsed"]]
  cat(sprintf("%-28s %8.3f s   %s\n", label, t, format(r, digits = 6)))
  t
}
exactperm <- function(d) {
  n <- length(d); low <- 16; high <- n - low
  signs <- function(m) 1 - 2 * outer(0:(2^m - 1), 0:(m - 1), function(p, j) (p %/% 2^j) %% 2)
  lowsums <- signs(low) %*% d[1:low]
  highsums <- signs(high) %*% d[(low + 1):n]
  obs <- abs(sum(d)); count <- 0
  for (h in highsums) count <- count + sum(abs(lowsums + h) >= obs * (1 - 1e-12))
  count / 2^n
}
montecarlo <- function(d, rounds = 99999) {
  r <- rank(abs(d)); w <- min(sum(r[d > 0]), sum(r[d < 0])); total <- sum(r)
  flips <- matrix(runif(rounds * length(d)) > 0.5, nrow = rounds)
  plus <- (flips == rep(d > 0, each = rounds)) %*% r
  (sum(pmin(plus, total - plus) <= w) + 1) / (rounds + 1)
}
jzs <- function(d) {
  n <- length(d); nu <- n - 1; t <- mean(d) / (sd(d) / sqrt(n)); r <- sqrt(2) / 2
  f <- function(g) (1 + n * g * r^2)^(-1/2) * (1 + t^2 / ((1 + n * g * r^2) * nu))^(-(nu + 1) / 2) *
    (2 * pi)^(-1/2) * g^(-3/2) * exp(-1 / (2 * g))
  integrate(f, 0, Inf)$value / (1 + t^2 / nu)^(-(nu + 1) / 2)
}
total <- timed("exact Wilcoxon", wilcox.test(a, b, paired = TRUE, exact = TRUE)$p.value) +
  timed("exact permutation", exactperm(d)) +
  timed("Monte Carlo 99999", montecarlo(d)) +
  timed("Bayes factor", jzs(d))
cat(sprintf("%-28s %8.3f s\n", "sum", total))
i <- 1:19
x <- sapply(1:10, function(j) 10 + sin(i * 1.3 + j * j * 0.37) * 3 + 0.05 * j)
pairwise <- function(x) {
  p <- c()
  for (a in 2:ncol(x)) for (b in 1:(a - 1)) p <- c(p, wilcox.test(x[, a], x[, b], paired = TRUE, exact = TRUE)$p.value)
  p
}
invisible(timed("45 exact Wilcoxon pairs", min(pairwise(x))))
