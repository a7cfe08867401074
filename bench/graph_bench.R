# The R peer of graph_bench's scatter workload: the same data drawn by pdf()
# on a 1200 x 900 point page (50,000 symbols in 5 groups, a 100,000-point
# polyline, 500 labels), best of 3: time and file size. Run by hand
# (Rscript bench/graph_bench.R); CI never runs it.
k <- rep(0:4, each = 10000)
i <- 0:49999
x <- (i * 7919 %% 10007) * 100 / 10007
y <- (i * 104729 %% 10009) * 100 / 10009
colors <- c("#1F77B4", "#FF7F0E", "#2CA02C", "#D62728", "#9467BD")
pch <- c(16, 0, 2, 1, 18)  # dot, square, triangle, circle, filled diamond
n <- 100000
px <- (0:(n - 1)) * 0.001
py <- 50 + 40 * sin((0:(n - 1)) * 0.0005) + 5 * sin((0:(n - 1)) * 0.05)
j <- 0:499
path <- file.path(Sys.getenv("TMPDIR", "/tmp"), "vemra_graph_bench_r.pdf")
draw <- function() {
  pdf(path, width = 1200 / 72, height = 900 / 72)
  plot(x, y, pch = pch[k + 1], col = colors[k + 1], cex = 0.5, xlim = c(0, 100), ylim = c(0, 100),
       xlab = "x", ylab = "y")
  lines(px, py)
  text((j * 31 %% 97) * 100 / 97, (j * 17 %% 89) * 100 / 89, paste0("L", j))
  invisible(dev.off())
}
times <- replicate(3, system.time(draw())[["elapsed"]])
cat(sprintf("R pdf(): %.0f ms (best of 3), %d bytes\n", 1000 * min(times), file.size(path)))
