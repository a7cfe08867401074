# The peer figures for lts_bench: MASS's ltsreg (least trimmed squares by
# random elemental subsets) once at 200, 2000 and 20,000 points and once per
# bootstrap replicate at 200 and 2000 points, and boot::boot with lm at
# 10,000 points (1999 replicates). Same model: y = 3 + 1.5 x + e, x ~ N(5, 2),
# e ~ N(0, 1), every fifth y shifted by 12. Median of 3 (single runs for the
# long loops; the ltsreg loop at 2000 points is timed over 100 replicates and
# scaled to 1999).
suppressMessages({ library(MASS); library(boot) })
make <- function(n) {
  set.seed(1)
  x <- rnorm(n, 5, 2)
  y <- 3 + 1.5 * x + rnorm(n) + ifelse(seq_len(n) %% 5 == 0, 12, 0)
  data.frame(x = x, y = y)
}
ms <- function(f, times = 3) median(replicate(times, system.time(f())[["elapsed"]])) * 1000
for (n in c(200, 2000, 20000)) {
  d <- make(n)
  cat(sprintf("ltsreg n = %5d:                 %9.0f ms\n", n, ms(function() ltsreg(d$x, d$y))))
}
robustboot <- function(d, R) boot(d, function(d, i) coef(ltsreg(d$x[i], d$y[i])), R = R)
d <- make(200)
cat(sprintf("ltsreg bootstrap n = 200:         %9.0f ms\n", ms(function() robustboot(d, 1999), 1)))
d <- make(2000)
cat(sprintf("ltsreg bootstrap n = 2000:        %9.0f ms (100 replicates, scaled)\n",
            ms(function() robustboot(d, 100), 1) * 1999 / 100))
d <- make(10000)
cat(sprintf("lm bootstrap n = 10000:           %9.0f ms\n",
            ms(function() boot(d, function(d, i) coef(lm(y ~ x, data = d[i, ])), R = 1999), 1)))
