# Peer of network_bench's drawing: the "Circular" network of 500 and 2,000
# rows of two normal columns (mean 10, sd 2), Euclidean similarity rescaled
# to 0..100, pairs at the cut-off 50 or above joined by lines as wide as the
# window's scaled edges, nodes and labels drawn with R's graphics into a
# 450 x 450 PNG (cairo). R draws straight lines where the window draws arcs.
# Run by hand: Rscript bench/network_bench.R
set.seed(1)
for (M in c(500, 2000)) {
  X <- matrix(rnorm(2 * M, 10, 2), M, 2)
  s <- -as.matrix(dist(X))
  s <- (s - min(s)) * 100 / (max(s) - min(s))
  idx <- which(lower.tri(s) & s >= 50, arr.ind = TRUE)
  w <- (s[idx] - 50) * 2 / 50 + 0.1
  a <- (0:(M - 1)) * 2 * pi / M
  x <- cos(a)
  y <- sin(a)
  t <- system.time({
    png(tempfile(fileext = ".png"), 450, 450, type = "cairo")
    par(mar = c(0, 0, 0, 0))
    plot.new()
    plot.window(c(-1.2, 1.2), c(-1.2, 1.2))
    segments(x[idx[, 1]], y[idx[, 1]], x[idx[, 2]], y[idx[, 2]], lwd = w)
    symbols(x, y, circles = rep(0.01, M), inches = FALSE, add = TRUE, bg = "black")
    text(x, y, paste0("r", 1:M), pos = 4, cex = 0.6)
    dev.off()
  })
  cat(sprintf("network drawing peer, %d rows, %d edges: %.0f ms\n", M, nrow(idx), 1000 * t[["elapsed"]]))
}
