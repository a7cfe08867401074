# The peer figures for rarefaction_bench: vegan's rarefy(se = TRUE) on the
# same counts and sizes, and specaccum(method = "exact") on the same
# incidence tables. Prints the elapsed seconds of each.
suppressMessages(library(vegan))
counts <- function(samples, scale) sapply(1:samples, function(s) { j <- 1:300; floor(1 + scale * exp(-j / 60) * (1 + 0.5 * sin(j + s))) })
x <- counts(10, 1640)
N <- max(colSums(x)); step <- if (N > 1e6) 1e4 else if (N > 1e5) 1e3 else if (N > 1e4) 100 else if (N > 1000) 10 else 1
nv <- seq(1, by = step, length.out = N %/% step)
# Each sample at its own sizes (those up to its size), as the window computes.
cat(sprintf("rarefy, 10 samples, N = %d, %d sizes: %8.1f s\n", N, length(nv), system.time(
  for (i in 1:10) rarefy(x[, i], sample = nv[nv <= sum(x[, i])], se = TRUE))[["elapsed"]]))
y <- counts(1, 330)
cat(sprintf("rarefy, step by one, N = %d: %8.1f s\n", sum(y),
            system.time(rarefy(t(y), sample = 1:sum(y), se = TRUE))[["elapsed"]]))
for (H in c(200, 1000)) {
  inc <- outer(1:300, 1:H, function(j, i) (i * j * 7919) %% 100 < 100 * exp(-j / 80))
  cat(sprintf("specaccum exact, H = %d: %8.1f s\n", H, system.time(specaccum(t(inc), method = "exact"))[["elapsed"]]))
}
