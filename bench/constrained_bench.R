# The peer figures for constrained_bench: vegan's cca with anova.cca by axis
# (999 permutations) on 300 sites x 80 species and 6 environmental
# variables, and rda with anova (999 permutations) on 300 x 50 and 6; best
# of 3 each. vegan's permutation tests run on parallel = 2 cores.
suppressMessages(library(vegan))
set.seed(1)
make <- function(n, M, P, counts) {
  g1 <- rnorm(n); g2 <- rnorm(n)
  X <- sapply(1:M, function(k) (if (k %% 2) g1 else g2) * (1 + 0.1 * k) + 0.5 * rnorm(n) + 3)
  opt <- -2 + 4 * (1:P) / P
  V <- sapply(1:P, function(j) 10 * exp(-0.5 * (g1 - opt[j])^2) + abs(g2) * (j %% 3))
  Y <- if (counts) round(V + 1 + 2 * runif(n * P)) else V + matrix(rnorm(n * P), n, P)
  list(X = as.data.frame(X), Y = Y)
}
best <- function(f) min(replicate(3, system.time(f())[["elapsed"]])) * 1000
a <- make(300, 6, 80, TRUE)
b <- make(300, 6, 50, FALSE)
cat(sprintf("cca + anova.cca(by = \"axis\", 999), 2 cores: %8.0f ms\n",
            best(function() anova.cca(cca(a$Y ~ ., data = a$X), permutations = 999, by = "axis", parallel = 2))))
cat(sprintf("cca + anova.cca(999, overall), 2 cores:     %8.0f ms\n",
            best(function() anova.cca(cca(a$Y ~ ., data = a$X), permutations = 999, parallel = 2))))
cat(sprintf("rda + anova(999), 2 cores:                  %8.0f ms\n",
            best(function() anova(rda(b$Y ~ ., data = b$X), permutations = 999, parallel = 2))))
