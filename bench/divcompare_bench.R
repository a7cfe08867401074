# The peer figures for divcompare_bench, on the same tables:
# the permutation test: 9999 r2dtable tables of the two samples with vegan's
# diversity (Shannon, Simpson) and fisher.alpha of each column; distinctness:
# per sample 10,000 subsamples (sample without replacement from the pool) with
# Delta and Delta* from the path-length matrix; the profile bootstrap: 2000
# rmultinom resamplings with renyi at 100 orders and the quantiles.
suppressMessages(library(vegan))
tab <- function(taxa, samples, scale, decay)
  sapply(1:samples, function(s) { j <- 1:taxa; floor(1 + scale * exp(-j / decay) * (1 + 0.5 * sin(j + s))) })
set.seed(1)

x <- tab(500, 2, 500, 100)
perm <- function() {
  for (t in r2dtable(9999, rowSums(x), colSums(x)))
    for (c in 1:2) { y <- t[, c]; y <- y[y > 0]; diversity(y); diversity(y, "simpson"); fisher.alpha(y) }
}
cat(sprintf("permutation test: %8.1f s\n", system.time(perm())[["elapsed"]]))

d <- tab(200, 5, 45, 40)
j <- 1:200
tax <- data.frame(sp = factor(j), genus = factor((j - 1) %/% 4), family = factor((j - 1) %/% 20),
                  order = factor((j - 1) %/% 60))
w <- as.matrix(taxa2dist(tax, varstep = FALSE))
pool <- rep(j, rowSums(d))
dist <- function() {
  for (s in 1:5) {
    n <- sum(d[, s])
    r <- replicate(10000, {
      y <- tabulate(sample(pool, n), 200)
      W <- sum(w * outer(y, y)) / 2; Q <- (sum(y)^2 - sum(y^2)) / 2; R <- sum(y * (y - 1)) / 2
      c(W / (Q + R), W / Q)
    })
    apply(r, 1, quantile, c(0.025, 0.975))
  }
}
cat(sprintf("distinctness:     %8.1f s\n", system.time(dist())[["elapsed"]]))

p <- tab(300, 1, 1650, 60)[, 1]
prof <- function() {
  s <- t(rmultinom(2000, sum(p), p / sum(p)))
  apply(renyi(s, scales = (0:99) / 25, hill = TRUE), 2, quantile, c(0.025, 0.975))
}
cat(sprintf("profile bootstrap: %8.1f s\n", system.time(prof())[["elapsed"]]))
