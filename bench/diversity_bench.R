# The peer figure for diversity_bench: the same 10 samples of 300 taxa; per
# sample, B multinomial resamplings (rmultinom) with vegan's diversity
# (Shannon, Simpson), fisher.alpha and estimateR (Chao-1, ACE) on each, then
# the 2.5 % and 97.5 % quantiles. Prints the elapsed seconds for each B.
suppressMessages(library(vegan))
samples <- lapply(1:10, function(s) { j <- 1:300; floor(1 + 800 * exp(-j / 60) * (1 + 0.5 * sin(j + s))) })
run <- function(B) {
  set.seed(1)
  for (x in samples) {
    N <- sum(x)
    r <- replicate(B, {
      y <- rmultinom(1, N, x / N)[, 1]
      y <- y[y > 0]
      e <- estimateR(y)
      c(diversity(y), diversity(y, "simpson"), fisher.alpha(y), e["S.chao1"], e["S.ACE"])
    })
    apply(r, 1, quantile, c(0.025, 0.975))
  }
}
args <- commandArgs(trailingOnly = TRUE)
for (B in if (length(args)) as.integer(args) else c(9999, 99999))
  cat(sprintf("B = %6d: %8.1f s\n", B, system.time(run(B))[["elapsed"]]))
